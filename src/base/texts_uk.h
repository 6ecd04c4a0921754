/*
 * Holds the Ukrainian wording of the messages that both the launcher and zandrel-setup print, as
 * one constant table that pairs a text id with a string. The ids are language-neutral, so code
 * elsewhere names a message by id and the wording can change here without touching it. Error code
 * builds on these strings: BottleStart, for example, takes SettingsFileDamaged, adds a CR LF and
 * then the path, which is why that text ends in a colon and carries no line break. Nothing here
 * runs or changes at run time.
 */
#pragma once

// Ukrainian.

#include "base/catalogue.h"

namespace zandrel::texts {

// Numbered marks such as {1} are places for values, so a translation may reorder or repeat them
// but must keep each number's meaning; PortProtonWineOlder uses {2} twice. A trailing space or
// colon is part of a text, because the value follows it. The labels from ReportReplay to
// ReportHandOffFile that end in "= " are padded so that the sign falls in one column, 17
// characters in. Where a long text is split into adjacent literals, the space before the split
// belongs to the sentence. Letters should stay within Windows-1251, since Utf8ToCp1251 turns
// others into '?'. Option names and file names stay untranslated.
inline constexpr Catalogue UkrainianTexts{
    .Names = {"uk"},
    .LangIds = {0x22},
    .Spelling = Letters::Windows1251,
    .Texts = {
        // clang-format off
        {Banner,
         "                                                      \r\n"
         " ============================{ brenvoll & tarquist }===\r\n"
         "                                                      \r\n"
         "   Автоматично вибираємо версію WorldOfTanks.exe,     \r\n"
         "   сумісну з файлом реплею,                           \r\n"
         "   за датою всередині файлу реплею.                   \r\n"
         "                                                      \r\n"
         "   Кожен реплей - у клієнті, що його записав          \r\n"
         "   (c) Zandrel developers, 2026                       \r\n"
         "                                                      \r\n"
         " ======================================================\r\n"
         "                                                      \r\n"},
        // clang-format on
        // clang-format off
        {HelpTitle,
         "\r\n"
         " Довідка:"},
        // clang-format on
        {HelpContextMenu, "     У контекстному меню провідника для ФАЙЛУ РЕПЛЕЮ "},
        {HelpOpenWith, "     виберіть  [Відкрити за допомогою...]  і вкажіть "},
        {HelpLinuxRunSetup,
         "     Один раз запустіть zandrel-setup (або \"Налаштування Zandrel\" у меню),"},
        {HelpLinuxDoubleClick, "     і подвійне клацання по ФАЙЛУ РЕПЛЕЮ відкриє його програмою "},
        {HelpPathsFile, "     Не забудьте налаштувати wot_paths.ini"},
        {ReportReplay, "- файл реплею    = "},
        {ReportXmlVersion, "- версія з xml   = "},
        {ReportBattleDate, "- дата бою       = "},
        {ReportSameRelease, "- той же випуск  = "},
        {ReportRowShadowed, "- рядок {1} ({2}) не діє: цю версію вже задає рядок {3}"},
        {ReportExeFile, "- файл EXE       = "},
        {ReportExeVersion, "- версія EXE     = "},
        {EditionLesta, "Мир танков"},
        {EditionUnknown, "невідома"},
        {ReportEdition, "- редакція       = "},
        {ReportRowOtherEdition, "- рядок {1} ({2}, {3}) іншої редакції: цю версію задає рядок {4}"},
        {ListVictory, "перемога"},
        {ListDefeat, "поразка"},
        {ListDraw, "нічия"},
        {ListLesta, "МТ"},
        {ListNone, "немає"},
        {ListNoneNearest, "немає (найближча {1})"},
        {ListUnreadable, "не прочитано: "},
        {ListPlayedBy, "Грає {1}: "},
        {ListUnplayable, "Не грає жоден клієнт: {1}"},
        {ListNothing, "Реплеїв не знайдено."},
        {ListPathsFileUnread, "Файл шляхів не прочитано, клієнтів не вибрано: "},
        {ReportPlayer, "- гравець        = "},
        {ReportTank, "- танк           = "},
        {ReportMap, "- мапа           = "},
        {ReportBattleTime, "- час бою        = "},
        {ReportCommand, "- запуск         = "},
        {ReportWinePrefix, "- WINEPREFIX     = "},
        {ReportVariable, "- змінна         = "},
        {ReportHandOffFile, "- файл передачі  = "},
        {DryRunDone, "Пробний запуск: клієнт не запущено, файл передачі не записано."},
        // clang-format off
        {LauncherHelp,
         "zandrel запускає клієнт World of Tanks тієї версії, якою записано реплей;\r\n"
         "клієнта вибирає файл шляхів wot_paths.ini поруч із програмою.\r\n"
         "\r\n"
         "Використання: zandrel [параметри] [--] РЕПЛЕЙ\r\n"
         "              zandrel --list [--json] [--playable|--unplayable] [ТЕКА]...\r\n"
         "  -h, --help   ця довідка\r\n"
         "  --version    версія програми\r\n"
         "  --dry-run    показати, який клієнт і як було б запущено, нічого\r\n"
         "               не запускаючи\r\n"
         "  --list       реплеї тек (або вказані реплеї; без них - тек replays\r\n"
         "               клієнтів), новіші першими: бій, його результат і клієнт,\r\n"
         "               що його відтворює\r\n"
         "  --json       список рядками JSON, для скриптів\r\n"
         "  --playable   лише реплеї, які відтворює встановлений клієнт\r\n"
         "  --unplayable лише реплеї, яких не відтворює жоден клієнт\r\n"
         "  --           кінець параметрів: далі шлях до реплею, навіть якщо він\r\n"
         "               починається з -\r\n"
         "Без параметрів: довідка про те, як відкривати реплеї, і очікування <Enter>.\r\n"},
        // clang-format on
        {HelpLogFile, "Журнал:     "},
        {LauncherUsage, "Використання: zandrel [--dry-run] [--] РЕПЛЕЙ | --help | --version"},
        {NoReplayGiven, "Помилка: не вказано файл реплею"},
        {UnknownOption, "Помилка: невідомий параметр "},
        {ReplayNotFound, "Помилка: файл реплею не знайдено:"},
        {NoSuitableExe, "Помилка: у wot_paths.ini немає клієнта для цього реплею!"},
        {ExeNotFound, "Помилка: клієнт гри не знайдено:"},
        {HintVersion, "Потрібна версія клієнта: "},
        {HintNoVersion, "У реплеї немає версії: клієнта вибирає дата бою."},
        {HintHeaderUnread, "Заголовок реплею не прочитано: можливо, реплей ще записується (бій не "
                           "закінчено) або пошкоджений."},
        {HintPathsFile, "Файл шляхів: "},
        {HintNearest, "Найближчі встановлені версії: {1}, {2}"},
        {HintOlder, "нижча {1}"},
        {HintNoneOlder, "нижчої немає"},
        {HintNewer, "вища {1}"},
        {HintNoneNewer, "вищої немає"},
        {HintInstallOrSetup, "Встановіть клієнт потрібної версії або запустіть zandrel-setup, щоб "
                             "вона знайшла встановлені клієнти."},
        {HintPathsLookedFor, "Файл шляхів wot_paths.ini шукали тут:"},
        {HintRunSetup, "Його записує zandrel-setup: запустіть її один раз."},
        {HintUnpackZip,
         "Програму запущено з тимчасової теки, мабуть, просто з zip-архіву: спершу розпакуйте "
         "архів у теку й запускайте програми звідти, першою - zandrel-setup."},
        {PathNotInCodePage, "Помилка: у шляху є літери, яких немає в кодовій сторінці Windows, а "
                            "короткого імені (8.3) він не має:"},
        {PathTooLong, "Помилка: шлях довший за 259 знаків навіть у короткому вигляді (8.3):"},
        {WineNotFound, "Помилка: клієнт - програма Windows, а wine у PATH не знайдено!"},
        {ProtonNotFound, "Помилка: клієнт встановлено через Steam, а Proton не знайдено:"},
        {SteamFileDamaged, "Помилка: файл Steam пошкоджено, клієнт не запущено:"},
        {SteamFromFlathub, "Помилка: клієнт встановлено через Steam із Flathub. Його Proton працює "
                           "лише всередині пісочниці Flatpak, тож Zandrel його не запускає:"},
        {SteamPrefixMissing,
         "Помилка: у гри ще немає префікса Proton. Запустіть її один раз зі Steam:"},
        {RuntimeMissing, "Помилка: Proton працює в середовищі {1}, а його не встановлено. "
                         "Встановіть його в Steam:"},
        {ProtonOlder,
         "Помилка: Proton {1} старіший за префікс гри ({2}): він видалив би налаштування префікса. "
         "Запустіть гру один раз зі Steam, щоб Steam вибрав для неї Proton:"},
        {SettingsFileDamaged,
         "Помилка: файл налаштувань не читається як YAML, клієнт не запущено:"},
        {OthersFile, "Помилка: файл або теку може змінювати інший користувач, клієнт не запущено:"},
        {EveryUser, "будь-який користувач"},
        {UmuNotFound, "Помилка: гра Lutris запускається через Proton і umu-run, а umu-run не "
                      "знайдено: встановіть umu-launcher."},
        {RunnerWineNotFound, "Помилка: власний Wine гри не знайдено:"},
        {FlatpakNotFound, "Помилка: пляшка належить Bottles із Flathub, яка запускає її через "
                          "flatpak, а flatpak у PATH не знайдено:"},
        {PortProtonWineOlder, "Помилка: збірка Wine {1} старіша за ту, з якою PortProton востаннє "
                              "запускав префікс гри ({2}): вона переробила б префікс. Виберіть для "
                              "гри в PortProton збірку, не старішу за {2}:"},
        {PortProtonFlatpakMissing,
         "Помилка: клієнт встановлено в PortProton із Flathub, а програму flatpak не знайдено:"},
        {NotStartedClient, "Помилка: не вдалося запустити клієнт:"},
        {NotStartedWine, "Помилка: не вдалося запустити Wine:"},
        {NotStartedProton, "Помилка: не вдалося запустити Proton:"},
        {NotStartedSteamRuntime, "Помилка: не вдалося запустити середовище Steam Linux Runtime:"},
        {NotStartedUmu, "Помилка: не вдалося запустити umu-run:"},
        {NotStartedFlatpak, "Помилка: не вдалося запустити flatpak:"},
        {TempFolderRefused, "Помилка: тимчасова тека - посилання, не тека або чужа тека:"},
        {ReplayPathLineBreak, "Помилка: у шляху до реплею є перенесення рядка:"},
        {FileTooLarge, "Помилка: файл завеликий (понад 64 МБ):"},
        {WriteHintNoSpace, "На диску бракує місця: звільніть місце й повторіть."},
        {WriteHintNoRight,
         "Немає дозволу на запис: дайте користувачеві право писати в цю теку й повторіть."},
        {WriteHintOther,
         "Перевірте, що файл не відкрито іншою програмою і що в теку можна писати, і повторіть."},
        {SetupFound, "Знайдені клієнти гри:"},
        {SetupColumnVersion, "Версія"},
        {SetupColumnRegion, "Регіон"},
        {SetupColumnPath, "Шлях"},
        {SetupColumnRow, "Рядок у wot_paths.ini"},
        {SetupRowReplaced, "замінено"},
        {SetupRowAdded, "додано"},
        {SetupRowUnchanged, "уже правильний"},
        {SetupRowKept, "залишено, у ньому вказано "},
        {SetupRowDuplicate, "не записано: інший клієнт цієї версії знайдено раніше"},
        {SetupRowUnwritable, "не записано: шлях не можна записати в кодуванні файлу"},
        {SetupRowFilled, "заповнено клієнтом версії "},
        {SetupRowWouldReplace, "було б замінено"},
        {SetupRowWouldAdd, "було б додано"},
        {SetupRowWouldFill, "було б заповнено клієнтом версії "},
        {SetupRowOthers, "не записано: його може змінювати "},
        {SetupRowUnreadable, "не записано: версію клієнта не прочитано"},
        {SetupFolderMissing, "Теку не знайдено: "},
        {SetupSteamFileDamaged, "Пропущено пошкоджений файл Steam: "},
        {SetupNothingFound, "Клієнтів гри не знайдено. Переглянуто:"},
        {SetupNameAFolder, "Вкажіть теку з грою: zandrel-setup <тека> (можна кілька)"},
        {SetupPathsUpdated, "Файл оновлено: "},
        {SetupPathsBackup, "Попередній файл збережено: "},
        {SetupPathsCreated, "Файл створено: "},
        {SetupPathsStartedFrom, "Його почато з копії файлу: "},
        {SetupPathsCopyKept, "Копію початкового файлу збережено: "},
        {SetupPathsUnchanged, "Файл не змінився: "},
        {SetupDryRun, "Пробний запуск, файл не змінено: "},
        {SetupRegistered, "Реплеї .wotreplay і .mtreplay відкриває програма "},
        {SetupConfirmOpenWith, "Якщо Windows спитає, чим відкрити реплей, один раз виберіть "
                               "Zandrel у вікні \"Відкрити за допомогою\"."},
        {SetupRegisteredDesktop, "Реплеї відкриває програма zandrel: "},
        {SetupRegisteredNotDefault, "Zandrel зареєстровано для реплеїв: "},
        {SetupDefaultStays, "Програмою за замовчуванням для {1} залишається "},
        {SetupDefaultUnnamed, "Система не називає програму за замовчуванням для {1}"},
        // clang-format off
        {SetupChooseZandrel,
         "Щоб реплеї відкривав Zandrel: у контекстному меню реплею виберіть\r\n"
         "\"Відкрити за допомогою\" -> \"Вибрати іншу програму\" -> Zandrel\r\n"
         "і позначте \"Завжди використовувати цю програму\"."},
        // clang-format on
        // clang-format off
        {SetupChooseZandrelDesktop,
         "Щоб реплеї відкривав Zandrel: виберіть його у властивостях реплею\r\n"
         "(\"Відкрити за допомогою\") або виконайте: xdg-mime default zandrel.desktop "},
        // clang-format on
        {SetupDesktopEntryMissing,
         "Ярлик zandrel.desktop не знайдено там, де його шукає робочий стіл: встановіть Zandrel "
         "(cmake --install) у ~/.local або /usr/local, потім повторіть zandrel-setup --register"},
        {SetupToolFailed,
         "Не вдалося виконати xdg-mime: виберіть Zandrel для реплеїв у властивостях файлу"},
        {SetupUnregistered, "Реплеї більше не пов'язані з програмою "},
        {SetupSettingsUnwritable, "Помилка: у теку налаштувань робочого столу не можна писати, "
                                  "реплеї не пов'язано з zandrel:"},
        {SetupOtherCopyRegistered, "Реплеї пов'язані з іншою копією Zandrel; цей зв'язок залишено "
                                   "(зніміть його тією копією): "},
        {SetupFolderNotMade, "Помилка: не вдалося створити теку "},
        {SetupLauncherMissing, "Помилка: поруч із програмою немає файлу "},
        // clang-format off
        {SetupUsage,
         "Використання: zandrel-setup [--dry-run] [--] [тека...]\r\n"
         "              zandrel-setup --register | --unregister | --help | --version"},
        // clang-format on
        // clang-format off
        {SetupHelp,
         "zandrel-setup знаходить встановлені клієнти World of Tanks, записує їхні\r\n"
         "рядки у файл шляхів wot_paths.ini поруч із програмою і пов'язує реплеї\r\n"
         "з zandrel.\r\n"
         "\r\n"
         "Використання: zandrel-setup [параметри] [--] [тека...]\r\n"
         "  без параметрів  знайти клієнти, оновити wot_paths.ini і пов'язати реплеї\r\n"
         "  тека...         шукати клієнти в цих теках і оновити wot_paths.ini\r\n"
         "  --dry-run       показати знайдене, нічого не записуючи\r\n"
         "  --register      відкривати реплеї .wotreplay і .mtreplay програмою zandrel\r\n"
         "  --unregister    зняти цей зв'язок\r\n"
         "  -h, --help      ця довідка\r\n"
         "  --version       версія програми\r\n"
         "  --              кінець параметрів: далі лише теки\r\n"},
        // clang-format on
        {SetupHelpBackup, "Попередній файл шляхів зберігається в "},
        {SetupOptionsClash, "Помилка: --register, --unregister і --dry-run не задаються разом"},
        {SetupPressEnter, "Натисніть <Enter>"},
        {SetupFileTypeName, "Реплей World of Tanks (Zandrel)"},
    }};

} // namespace zandrel::texts
