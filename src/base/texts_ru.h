/*
 * Holds one compile-time table, first in Catalogues and so the one every other language's texts
 * are checked against. A text changed here, in its placeholders for instance, may need the same
 * change in the other languages. The source is UTF-8 and is converted in texts.cpp on first use.
 * Where the system's code page has no Cyrillic, each text with Russian letters is replaced by its
 * English counterpart, while the texts in pure ASCII stay.
 */
#pragma once

// Russian, the program's own language, also for Belarusian and Kazakh
// players. The launcher's banner, its help for the file manager, the labels
// of its report and its three errors of a replay (ReplayNotFound,
// NoSuitableExe, ExeNotFound) are the words players have always seen: they
// stay byte for byte as they are, the misspelt "контестном" included.

#include "base/catalogue.h"

namespace zandrel::texts {

// "ru" must stay first in Names, as texts.cpp asserts it. The letters used, "ё" included, exist in
// Windows-1251, so new texts should keep to that set. Word order is free because values go by
// number: HintOlder is "ниже {1}" here and "{1} (older)" in English. The SetupRow texts are
// feminine to agree with "Строка", the heading of their column. Report labels are 18 characters
// wide, except the two EXE ones at 17, which fall under the byte-for-byte rule above. "Журнал:" is
// padded to the 12 of "Файл путей: ".
inline constexpr Catalogue RussianTexts{
    .Names = {"ru", "be", "kk"},
    .LangIds = {0x19, 0x23, 0x3F},
    .Spelling = Letters::Windows1251,
    .Texts = {
        // clang-format off
        {Banner,
         "                                                      \r\n"
         " ============================{ brenvoll & tarquist }===\r\n"
         "                                                      \r\n"
         "   Автоматически выбираем версию WorldOfTanks.exe     \r\n"
         "   совместимую с файлом реплея                        \r\n"
         "   на основе даты внутри файла реплея.                \r\n"
         "                                                      \r\n"
         "   С использованием TRegExp class library             \r\n"
         "   (c) Zandrel developers, 2026                       \r\n"
         "                                                      \r\n"
         " ======================================================\r\n"
         "                                                      \r\n"},
        // clang-format on
        // clang-format off
        {HelpTitle,
         "\r\n"
         " Справка:"},
        // clang-format on
        {HelpContextMenu, "     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ "},
        {HelpOpenWith, "     выберите  [Открыть с помощью...]  и укажите "},
        {HelpLinuxRunSetup,
         "     Один раз запустите zandrel-setup (или \"Настройка Zandrel\" в меню),"},
        {HelpLinuxDoubleClick, "     и двойной щелчок по ФАЙЛУ РЕПЛЕЯ откроет его программой "},
        {HelpPathsFile, "     Не забудьте поправить wot_paths.ini"},
        {ReportReplay, "- файла реплея  = "},
        {ReportXmlVersion, "- версия из xml = "},
        {ReportBattleDate, "- дата боя      = "},
        {ReportSameRelease, "- тот же выпуск = "},
        {ReportRowShadowed, "- строка {1} ({2}) не действует: решает строка {3}"},
        {ReportExeFile, "- EXE файл     = "},
        {ReportExeVersion, "- Версия EXE   = "},
        {EditionLesta, "Мир танков"},
        {EditionUnknown, "неизвестна"},
        {ReportEdition, "- редакция      = "},
        {ReportRowOtherEdition, "- строка {1} ({2}, {3}) другой редакции: решает строка {4}"},
        {ListVictory, "победа"},
        {ListDefeat, "поражение"},
        {ListDraw, "ничья"},
        {ListLesta, "МТ"},
        {ListNone, "нет"},
        {ListNoneNearest, "нет (ближ. {1})"},
        {ListUnreadable, "не прочитан: "},
        {ListPlayedBy, "Играет {1}: "},
        {ListUnplayable, "Не играет ни один клиент: {1}"},
        {ListNothing, "Реплеев не найдено."},
        {ListPathsFileUnread, "Файл путей не прочитан, клиенты не выбраны: "},
        {ReportPlayer, "- игрок         = "},
        {ReportTank, "- танк          = "},
        {ReportMap, "- карта         = "},
        {ReportBattleTime, "- время боя     = "},
        {ReportCommand, "- запуск        = "},
        {ReportWinePrefix, "- WINEPREFIX    = "},
        {ReportVariable, "- переменная    = "},
        {ReportHandOffFile, "- файл передачи = "},
        {DryRunDone, "Пробный запуск: клиент не запущен, файл передачи не записан."},
        // clang-format off
        {LauncherHelp,
         "zandrel запускает клиент World of Tanks той версии, которой записан реплей:\r\n"
         "клиента выбирает файл путей wot_paths.ini рядом с программой.\r\n"
         "\r\n"
         "Использование: zandrel [параметры] [--] РЕПЛЕЙ\r\n"
         "               zandrel --list [--json] [--playable|--unplayable] [ПАПКА]...\r\n"
         "  -h, --help   эта справка\r\n"
         "  --version    версия программы\r\n"
         "  --dry-run    показать, какой клиент и как был бы запущен, ничего\r\n"
         "               не запуская\r\n"
         "  --list       реплеи папок (или данные реплеи; без них: папок replays\r\n"
         "               клиентов), новые первыми: бой, его итог и клиент,\r\n"
         "               что его играет\r\n"
         "  --json       список строками JSON, для скриптов\r\n"
         "  --playable   только реплеи, которые играет установленный клиент\r\n"
         "  --unplayable только реплеи, которые не играет ни один клиент\r\n"
         "  --           конец параметров: дальше путь реплея, даже если он\r\n"
         "               начинается с -\r\n"
         "Без параметров: справка о том, как открывать реплеи, и ожидание <Enter>.\r\n"},
        // clang-format on
        {HelpLogFile, "Журнал:     "},
        {LauncherUsage, "Использование: zandrel [--dry-run] [--] РЕПЛЕЙ | --help | --version"},
        {NoReplayGiven, "Ошибка: не указан файл реплея"},
        {UnknownOption, "Ошибка: неизвестный параметр "},
        {ReplayNotFound, "Ошибка: REPLAY файл не найден!"},
        {NoSuitableExe, "Ошибка: не удалось найти подходящего EXE-файла!"},
        {ExeNotFound, "Ошибка: EXE-файл не найден!"},
        {HintVersion, "Нужна версия клиента: "},
        {HintNoVersion, "В реплее нет версии: клиента выбирает дата боя."},
        {HintHeaderUnread, "Заголовок реплея не прочитан: реплей, возможно, ещё записывается (бой "
                           "не окончен) или повреждён."},
        {HintPathsFile, "Файл путей: "},
        {HintNearest, "Ближайшие версии с клиентом: {1}, {2}"},
        {HintOlder, "ниже {1}"},
        {HintNoneOlder, "ниже нет"},
        {HintNewer, "выше {1}"},
        {HintNoneNewer, "выше нет"},
        {HintInstallOrSetup, "Установите клиент нужной версии или запустите zandrel-setup, чтобы "
                             "она нашла установленные клиенты."},
        {HintPathsLookedFor, "Файл путей wot_paths.ini ищется здесь:"},
        {HintRunSetup, "Его записывает zandrel-setup: запустите его один раз."},
        {HintUnpackZip,
         "Программа запущена из временной папки, видимо прямо из zip-архива: сначала распакуйте "
         "архив в папку и запускайте программы оттуда, первой zandrel-setup."},
        {PathNotInCodePage, "Ошибка: в пути есть буквы не из кодовой страницы Windows, а короткого "
                            "имени (8.3) у него нет:"},
        {PathTooLong, "Ошибка: путь длиннее 259 знаков, даже в коротком виде (8.3):"},
        {WineNotFound, "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"},
        {ProtonNotFound, "Ошибка: клиент установлен через Steam, а Proton не найден:"},
        {SteamFileDamaged, "Ошибка: файл Steam повреждён, клиент не запущен:"},
        {SteamFromFlathub, "Ошибка: клиент установлен через Steam из Flathub. Его Proton работает "
                           "только внутри песочницы Flatpak, и Zandrel его не запускает:"},
        {SteamPrefixMissing,
         "Ошибка: у игры ещё нет префикса Proton. Запустите её один раз из Steam:"},
        {RuntimeMissing,
         "Ошибка: Proton запускается в среде {1}, а она не установлена. Установите её в Steam:"},
        {ProtonOlder,
         "Ошибка: Proton {1} старше префикса игры ({2}): он удалил бы настройки префикса. "
         "Запустите игру один раз из Steam, чтобы Steam выбрал для неё Proton:"},
        {SettingsFileDamaged, "Ошибка: файл настроек не читается как YAML, клиент не запущен:"},
        {OthersFile, "Ошибка: файл или папку может менять другой пользователь, клиент не запущен:"},
        {EveryUser, "любой пользователь"},
        {UmuNotFound, "Ошибка: игра Lutris запускается через Proton и umu-run, а umu-run не "
                      "найден: установите umu-launcher."},
        {RunnerWineNotFound, "Ошибка: Wine игры не найден:"},
        {FlatpakNotFound, "Ошибка: бутылка - Bottles из Flathub, она запускается через flatpak, а "
                          "flatpak в PATH не найден:"},
        {PortProtonWineOlder, "Ошибка: сборка Wine {1} старше той, с которой PortProton в "
                              "последний раз запускал префикс игры ({2}): она переделала бы "
                              "префикс. Выберите для игры в PortProton сборку не старше этой:"},
        {PortProtonFlatpakMissing,
         "Ошибка: клиент установлен в PortProton из Flathub, а программа flatpak не найдена:"},
        {NotStartedClient, "Ошибка: не удалось запустить клиент:"},
        {NotStartedWine, "Ошибка: не удалось запустить Wine:"},
        {NotStartedProton, "Ошибка: не удалось запустить Proton:"},
        {NotStartedSteamRuntime, "Ошибка: не удалось запустить среду Steam Linux Runtime:"},
        {NotStartedUmu, "Ошибка: не удалось запустить umu-run:"},
        {NotStartedFlatpak, "Ошибка: не удалось запустить flatpak:"},
        {TempFolderRefused, "Ошибка: временная папка - ссылка, не папка или чужая папка:"},
        {ReplayPathLineBreak, "Ошибка: в пути к реплею есть перевод строки:"},
        {FileTooLarge, "Ошибка: файл слишком велик (больше 64 МБ):"},
        {WriteHintNoSpace, "Не хватает места на диске: освободите место и повторите."},
        {WriteHintNoRight,
         "Нет права на запись: дайте пользователю право писать в эту папку и повторите."},
        {WriteHintOther, "Проверьте, что файл не открыт другой программой и что в папку можно "
                         "писать, и повторите."},
        {SetupFound, "Найденные клиенты игры:"},
        {SetupColumnVersion, "Версия"},
        {SetupColumnRegion, "Регион"},
        {SetupColumnPath, "Путь"},
        {SetupColumnRow, "Строка в wot_paths.ini"},
        {SetupRowReplaced, "заменена"},
        {SetupRowAdded, "добавлена"},
        {SetupRowUnchanged, "уже верна"},
        {SetupRowKept, "оставлена, в ней указан "},
        {SetupRowDuplicate, "не записана: эта версия уже найдена"},
        {SetupRowUnwritable, "не записана: путь нельзя записать в кодировке файла"},
        {SetupRowFilled, "заполнена клиентом версии "},
        {SetupRowWouldReplace, "была бы заменена"},
        {SetupRowWouldAdd, "была бы добавлена"},
        {SetupRowWouldFill, "была бы заполнена клиентом версии "},
        {SetupRowOthers, "не записана: её может менять "},
        {SetupRowUnreadable, "не записана: версия клиента не прочитана"},
        {SetupFolderMissing, "Папка не найдена: "},
        {SetupSteamFileDamaged, "Файл Steam повреждён, пропущен: "},
        {SetupNothingFound, "Клиенты игры не найдены. Просмотрено:"},
        {SetupNameAFolder, "Укажите папку с игрой: zandrel-setup <папка> (можно несколько)"},
        {SetupPathsUpdated, "Файл обновлён: "},
        {SetupPathsBackup, "Прежний файл сохранён: "},
        {SetupPathsCreated, "Файл создан: "},
        {SetupPathsStartedFrom, "Он начат с копии файла: "},
        {SetupPathsCopyKept, "Копия исходного файла сохранена: "},
        {SetupPathsUnchanged, "Файл не изменился: "},
        {SetupDryRun, "Пробный запуск, файл не изменён: "},
        {SetupRegistered, "Реплеи .wotreplay и .mtreplay открываются программой "},
        {SetupConfirmOpenWith, "Если Windows спросит, чем открыть реплей, один раз выберите "
                               "Zandrel в окне \"Открыть с помощью\"."},
        {SetupRegisteredDesktop, "Реплеи открываются программой zandrel: "},
        {SetupRegisteredNotDefault, "Zandrel зарегистрирован для реплеев: "},
        {SetupDefaultStays, "Программой по умолчанию для {1} остаётся "},
        {SetupDefaultUnnamed, "Программа по умолчанию для {1} системой не названа"},
        // clang-format off
        {SetupChooseZandrel,
         "Чтобы реплеи открывал Zandrel: в контекстном меню реплея выберите\r\n"
         "\"Открыть с помощью\" -> \"Выбрать другое приложение\" -> Zandrel\r\n"
         "и отметьте \"Всегда использовать это приложение\"."},
        // clang-format on
        // clang-format off
        {SetupChooseZandrelDesktop,
         "Чтобы реплеи открывал Zandrel: выберите его в свойствах реплея\r\n"
         "(\"Открыть с помощью\") или выполните: xdg-mime default zandrel.desktop "},
        // clang-format on
        {SetupDesktopEntryMissing,
         "Ярлык zandrel.desktop не найден там, где его ищет рабочий стол: установите Zandrel "
         "(cmake --install) в ~/.local или /usr/local, затем повторите zandrel-setup --register"},
        {SetupToolFailed,
         "Не удалось выполнить xdg-mime: выберите Zandrel для реплеев в свойствах файла"},
        {SetupUnregistered, "Реплеи больше не связаны с программой "},
        {SetupSettingsUnwritable,
         "Ошибка: папку настроек рабочего стола нельзя записать, реплеи не связаны с zandrel:"},
        {SetupOtherCopyRegistered,
         "Реплеи связаны с другой копией Zandrel, эта связь оставлена (снимите её той копией): "},
        {SetupFolderNotMade, "Ошибка: не удалось создать папку "},
        {SetupLauncherMissing, "Ошибка: рядом с программой нет файла "},
        // clang-format off
        {SetupUsage,
         "Использование: zandrel-setup [--dry-run] [--] [папка...]\r\n"
         "               zandrel-setup --register | --unregister | --help | --version"},
        // clang-format on
        // clang-format off
        {SetupHelp,
         "zandrel-setup находит установленные клиенты World of Tanks, записывает их\r\n"
         "строки в файл путей wot_paths.ini рядом с программой и связывает реплеи\r\n"
         "с zandrel.\r\n"
         "\r\n"
         "Использование: zandrel-setup [параметры] [--] [папка...]\r\n"
         "  без параметров  найти клиенты, обновить wot_paths.ini и связать реплеи\r\n"
         "  папка...        искать клиенты в этих папках и обновить wot_paths.ini\r\n"
         "  --dry-run       показать найденное, ничего не записывая\r\n"
         "  --register      открывать реплеи .wotreplay и .mtreplay программой zandrel\r\n"
         "  --unregister    снять эту связь\r\n"
         "  -h, --help      эта справка\r\n"
         "  --version       версия программы\r\n"
         "  --              конец параметров: дальше только папки\r\n"},
        // clang-format on
        {SetupHelpBackup, "Прежний файл путей сохраняется в "},
        {SetupOptionsClash, "Ошибка: --register, --unregister и --dry-run не задаются вместе"},
        {SetupPressEnter, "Нажмите <Enter>"},
        {SetupFileTypeName, "Реплей World of Tanks (Zandrel)"},
    }};

} // namespace zandrel::texts
