#pragma once

// Every user-visible text of the program: its own texts in Russian (kept in
// Windows-1251 and UTF-8, read in the platform's narrow encoding, see
// Cp1251) and in English, shown in the run's language (see Text), and the
// English ones of the run-time services it reports through. A new text of
// ours is one Text with both: Name{"по-русски", "in English"}.

#include "base/cp1251.h"
#include "base/error.h"
#include "base/language.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel::texts {

// A text of ours in both languages: the Russian as Cp1251 keeps it, the
// English in ASCII alone (anything else fails to compile). It reads as the
// text in the user's language (platform::UserLanguage), in the platform's
// narrow encoding.
template <std::size_t N, std::size_t M> struct Text {
  Cp1251<N> Russian;
  char EnglishBytes[M] = {};

  consteval Text(const char (&RussianUtf8)[N], const char (&EnglishAscii)[M])
      : Russian(RussianUtf8) {
    for (std::size_t I = 0; I < M; ++I) {
      if (static_cast<unsigned char>(EnglishAscii[I]) >= 0x80)
        throw "not ASCII";
      EnglishBytes[I] = EnglishAscii[I];
    }
  }

  constexpr std::string_view English() const { return {EnglishBytes, M - 1}; }
  std::string_view In(Language Which) const {
    return Which == Language::English ? English() : std::string_view(Russian);
  }
  operator std::string_view() const { return In(platform::UserLanguage()); }
  std::string str() const { return std::string(std::string_view(*this)); }
};

// The launcher's Russian texts are kept byte for byte as players know them,
// the misspelt "контестном" included. Lines 2 and 11 of the banner are one
// column wider than the rest, as they always were; the English banner has
// the same shape.
// clang-format off
inline constexpr Text Banner{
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
    "                                                      \r\n",

    "                                                      \r\n"
    " ============================{ brenvoll & tarquist }===\r\n"
    "                                                      \r\n"
    "   Automatically picks the WorldOfTanks.exe version   \r\n"
    "   compatible with the replay file,                   \r\n"
    "   by the date inside the replay file.                \r\n"
    "                                                      \r\n"
    "   Uses the TRegExp class library                     \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    "                                                      \r\n"
    " ======================================================\r\n"
    "                                                      \r\n"};
// clang-format on

inline constexpr Text HelpTitle{"\r\n Справка:", "\r\n Help:"};
inline constexpr Text HelpContextMenu{"     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ ",
                                      "     In Explorer's context menu of a REPLAY FILE "};
inline constexpr Text HelpOpenWith{"     выберите  [Открыть с помощью...]  и укажите ",
                                   "     choose  [Open with...]  and point it to "};
inline constexpr Cp1251 HelpIndent{"     "};
inline constexpr Text HelpPathsFile{"     Не забудьте поправить wot_paths.ini",
                                    "     Remember to edit wot_paths.ini"};
// On Linux the help speaks of the file manager and of zandrel-setup in
// place of Explorer's context menu (its lines 2 and 3); the program's own
// path follows as on Windows.
inline constexpr Text HelpLinuxRunSetup{
    "     Один раз запустите zandrel-setup (или \"Настройка Zandrel\" в меню),",
    "     Run zandrel-setup once (or \"Zandrel set-up\" in the menu),"};
inline constexpr Text HelpLinuxDoubleClick{
    "     и двойной щелчок по ФАЙЛУ РЕПЛЕЯ откроет его программой ",
    "     and a double click on a REPLAY FILE opens it with "};
// A line of one space, then "<Enter>": the help ends so, in both languages.
inline constexpr Cp1251 HelpSpace{" "};
inline constexpr Cp1251 HelpEnter{"<Enter>"};

// The English labels keep the Russian ones' widths.
inline constexpr Text ReportReplay{"- файла реплея  = ", "- replay file   = "};
inline constexpr Text ReportXmlVersion{"- версия из xml = ", "- xml version   = "};
inline constexpr Text ReportBattleDate{"- дата боя      = ", "- battle date   = "};
// Shown before the EXE line when the row of the replay's own version and
// the date rows gave nothing and a row of the same release served.
inline constexpr Text ReportSameRelease{"- тот же выпуск = ", "- same release  = "};
// Before the EXE line, for each later row of the version whose row decided:
// "- строка 9 (0.9.14) не действует: решает строка 3", lines counted from 1.
inline constexpr Text ReportRowLine{"- строка ", "- line "};
inline constexpr Text ReportRowIgnored{" не действует: решает строка ", " has no effect: line "};
inline constexpr Text ReportRowDecides{"", " decides"};
std::string ShadowedRowText(std::size_t Line, std::string_view Name, std::size_t Decides);
inline constexpr Text ReportExeFile{"- EXE файл     = ", "- EXE file     = "};
inline constexpr Text ReportExeVersion{"- Версия EXE   = ", "- EXE version  = "};

// zandrel --dry-run: what the replay's header says of the battle, shown
// when present, then what would be started and where the hand-off file
// would go.
// The editions by the names the games give themselves, and a report line
// of the replay's; the row of the other edition passed over for the
// replay's, with its line, its version and the line that decides.
inline constexpr Cp1251 EditionWargaming{"World of Tanks"};
inline constexpr Cp1251 EditionLesta{"Мир танков"};
inline constexpr Text EditionUnknown{"неизвестна", "unknown"};
inline constexpr Text ReportEdition{"- редакция      = ", "- edition       = "};
inline constexpr Text ReportRowOtherEdition{" другой редакции: решает строка ",
                                            " is of the other edition: line "};
std::string OtherEditionRowText(std::size_t Line, std::string_view Name, std::string_view Edition,
                                std::size_t Decides);
// zandrel --list: a replay's result, its client, and the footer.
inline constexpr Text ListVictory{"победа", "victory"};
inline constexpr Text ListDefeat{"поражение", "defeat"};
inline constexpr Text ListDraw{"ничья", "draw"};
inline constexpr Cp1251 ListNoResult{"-"};
inline constexpr Cp1251 ListWargaming{"WoT"};
inline constexpr Cp1251 ListLesta{"МТ"};
inline constexpr Text ListNone{"нет", "none"};
inline constexpr Text ListNearest{" (ближ. ", " (nearest "};
inline constexpr Text ListUnreadable{"не прочитан: ", "cannot be read: "};
inline constexpr Text ListPlayedBy{"Играет ", "Played by "};
inline constexpr Text ListUnplayable{"Не играет ни один клиент: ", "Played by no client: "};
inline constexpr Text ListNothing{"Реплеев не найдено.", "No replays found."};
inline constexpr Text ListPathsFileUnread{"Файл путей не прочитан, клиенты не выбраны: ",
                                          "The paths file could not be read, no clients chosen: "};
inline constexpr Text ReportPlayer{"- игрок         = ", "- player        = "};
inline constexpr Text ReportTank{"- танк          = ", "- tank          = "};
inline constexpr Text ReportMap{"- карта         = ", "- map           = "};
inline constexpr Text ReportBattleTime{"- время боя     = ", "- battle time   = "};
inline constexpr Text ReportCommand{"- запуск        = ", "- command       = "};
inline constexpr Text ReportWinePrefix{"- WINEPREFIX    = ", "- WINEPREFIX    = "};
// A variable the client's start sets, other than WINEPREFIX: "NAME=value".
inline constexpr Text ReportVariable{"- переменная    = ", "- variable      = "};
inline constexpr Text ReportHandOffFile{"- файл передачи = ", "- hand-off file = "};
inline constexpr Text DryRunDone{"Пробный запуск: клиент не запущен, файл передачи не записан.",
                                 "Dry run: no client started, no hand-off file written."};

// zandrel --help; the paths file (HintPathsFile) and the log follow, each
// with its full path.
// clang-format off
inline constexpr Text LauncherHelp{
    "zandrel запускает клиент World of Tanks той версии, которой записан реплей:\r\n"
    "клиента выбирает файл путей wot_paths.ini рядом с программой.\r\n"
    "\r\n"
    "Использование: zandrel [параметры] [--] РЕПЛЕЙ\r\n"
    "               zandrel --list [--json] [--playable|--unplayable] [ПАПКА]...\r\n"
    "  -h, --help   эта справка\r\n"
    "  --version    версия программы\r\n"
    "  --dry-run    показать, какой клиент и как был бы запущен, ничего не запуская\r\n"
    "  --list       реплеи папок (или данные реплеи; без них: папок replays\r\n"
    "               клиентов), новые первыми: бой, его итог и клиент, что его играет\r\n"
    "  --json       список строками JSON, для скриптов\r\n"
    "  --playable   только реплеи, которые играет установленный клиент\r\n"
    "  --unplayable только реплеи, которые не играет ни один клиент\r\n"
    "  --           конец параметров: дальше путь реплея, даже если он начинается с -\r\n"
    "Без параметров: как открывать реплеи из проводника, и ожидание <Enter>.\r\n",
    "zandrel starts the World of Tanks client of the version a replay was recorded with:\r\n"
    "the paths file wot_paths.ini beside the program chooses the client.\r\n"
    "\r\n"
    "Usage: zandrel [options] [--] REPLAY\r\n"
    "       zandrel --list [--json] [--playable|--unplayable] [FOLDER]...\r\n"
    "  -h, --help   this help\r\n"
    "  --version    the program's version\r\n"
    "  --dry-run    show which client would be started and how, starting nothing\r\n"
    "  --list       list the replays in the folders (or the replays) given, or in\r\n"
    "               the clients' replays folders, newest first: each battle, how\r\n"
    "               it ended and the client that plays it\r\n"
    "  --json       the list as JSON lines, for scripts\r\n"
    "  --playable   only the replays an installed client plays\r\n"
    "  --unplayable only the replays no installed client plays\r\n"
    "  --           end of options: the replay path follows, even if it starts with -\r\n"
    "Without arguments: how to open replays from the file manager, then a wait for <Enter>.\r\n"};
// clang-format on
inline constexpr Text HelpLogFile{"Журнал:     ", "Log:        "};
inline constexpr Text LauncherUsage{
    "Использование: zandrel [--dry-run] [--] РЕПЛЕЙ | --help | --version",
    "Usage: zandrel [--dry-run] [--] REPLAY | --help | --version"};
// An option given, and no replay after it.
inline constexpr Text NoReplayGiven{"Ошибка: не указан файл реплея", "Error: no replay file given"};
// Either program, with the option after it.
inline constexpr Text UnknownOption{"Ошибка: неизвестный параметр ", "Error: unknown option "};

inline constexpr Text ReplayNotFound{"Ошибка: REPLAY файл не найден!",
                                     "Error: the replay file was not found."};
inline constexpr Text NoSuitableExe{"Ошибка: не удалось найти подходящего EXE-файла!",
                                    "Error: no suitable EXE file was found."};
inline constexpr Text ExeNotFound{"Ошибка: EXE-файл не найден!",
                                  "Error: the EXE file was not found."};
// The lines that follow NoSuitableExe or ExeNotFound: what the replay
// needs, the paths file read, and the versions nearest to the replay's
// whose client exists (HintNone where there is none).
inline constexpr Text HintVersion{"Нужна версия клиента: ", "Client version needed: "};
inline constexpr Text HintNoVersion{
    "В реплее нет версии: клиента выбирает дата боя.",
    "The replay has no version: the battle date chooses the client."};
// Shown in HintNoVersion's place, or before HintVersion, when the replay's
// header could not be read whole (see GetDateFromHeader).
inline constexpr Text HintHeaderUnread{
    "Заголовок реплея не прочитан: реплей, возможно, ещё записывается (бой не окончен) или "
    "повреждён.",
    "The replay's header could not be read: the replay may be incomplete (a battle still being "
    "recorded) or damaged."};
inline constexpr Text HintPathsFile{"Файл путей: ", "Paths file: "};
inline constexpr Text HintNearestLower{"Ближайшие версии с клиентом: ниже ",
                                       "Nearest versions with a client: lower "};
inline constexpr Text HintNearestHigher{", выше ", ", higher "};
inline constexpr Text HintNone{"нет", "none"};
// After the open error of a paths file that is not there: where it was
// looked for, each path on a line of its own, and what writes it.
inline constexpr Text HintPathsLookedFor{"Файл путей wot_paths.ini ищется здесь:",
                                         "The paths file wot_paths.ini is looked for here:"};
inline constexpr Text HintRunSetup{"Его записывает zandrel-setup: запустите его один раз.",
                                   "zandrel-setup writes it: run it once."};
// Windows, for a program started from the temporary folder, as Explorer
// starts a program opened inside a zip file; in HintRunSetup's place.
inline constexpr Text HintUnpackZip{
    "Программа запущена из временной папки, видимо прямо из zip-архива: сначала распакуйте архив "
    "в папку и запускайте программы оттуда, первой zandrel-setup.",
    "The program was started from the temporary folder, most likely straight from a zip file: "
    "unpack the zip into a folder first and start the programs from there, zandrel-setup first."};
// A path the system gave (the replay's, the program's folder, the temporary
// folder) that the ANSI file functions cannot take; the path follows on a
// line of its own, with "?" for what the code page cannot spell.
inline constexpr Text PathNotInCodePage{
    "Ошибка: в пути есть буквы не из кодовой страницы Windows, а короткого имени (8.3) у него нет:",
    "Error: the path has letters the Windows code page lacks, and no short (8.3) name:"};
inline constexpr Text PathTooLong{
    "Ошибка: путь длиннее 259 знаков, даже в коротком виде (8.3):",
    "Error: the path is longer than 259 characters, even in its short (8.3) form:"};
std::string PathNotInCodePageText(const std::string &Path);
std::string PathTooLongText(const std::string &Path);

// Linux only: a Windows client needs wine.
inline constexpr Text WineNotFound{
    "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!",
    "Error: the EXE file is a Windows program, and wine was not found on the PATH."};
// Linux only: a client in a Steam library is started through Proton; the
// library follows on a line of its own.
inline constexpr Text ProtonNotFound{
    "Ошибка: клиент установлен через Steam, а Proton не найден:",
    "Error: the client is installed through Steam, and Proton was not found:"};
// Linux only: what stops a Steam client's start before anything is
// started; the file, folder or Proton follows on a line of its own.
inline constexpr Text SteamFileDamaged{
    "Ошибка: файл Steam повреждён, клиент не запущен:",
    "Error: a Steam file is damaged; the client was not started:"};
inline constexpr Text SteamFromFlathub{
    "Ошибка: клиент установлен через Steam из Flathub. Его Proton работает только внутри "
    "песочницы Flatpak, и Zandrel его не запускает:",
    "Error: the client is installed through Steam from Flathub. Its Proton runs only inside the "
    "Flatpak sandbox, so Zandrel does not start it:"};
inline constexpr Text SteamPrefixMissing{
    "Ошибка: у игры ещё нет префикса Proton. Запустите её один раз из Steam:",
    "Error: the game has no Proton prefix yet. Start it once from Steam:"};
inline constexpr Text RuntimeMissing{"Ошибка: Proton запускается в среде ",
                                     "Error: Proton runs inside "};
inline constexpr Text RuntimeMissingEnd{", а она не установлена. Установите её в Steam:",
                                        ", which is not installed. Install it in Steam:"};
std::string RuntimeMissingText(const std::string &Runtime, const std::string &Proton);
inline constexpr Text ProtonOlder{"Ошибка: Proton ", "Error: Proton "};
inline constexpr Text ProtonOlderThan{" старше префикса игры (",
                                      " is older than the game's prefix ("};
inline constexpr Text ProtonOlderEnd{
    "): он удалил бы настройки префикса. Запустите игру один раз из Steam, чтобы Steam выбрал "
    "для неё Proton:",
    "): it would remove the prefix's settings. Start the game once from Steam, so that Steam "
    "chooses its Proton:"};
std::string ProtonOlderText(const std::string &ProtonVersion, const std::string &PrefixVersion,
                            const std::string &Proton);
// Linux only: a Lutris or Bottles file that could say which Wine starts the
// client cannot be read as YAML; the file follows on a line of its own.
inline constexpr Text SettingsFileDamaged{
    "Ошибка: файл настроек не читается как YAML, клиент не запущен:",
    "Error: a settings file cannot be read as YAML; the client was not started:"};
// Linux only: what would start the client (the client, a Wine, a Proton,
// its runtime, umu) or its prefix may be changed by another user, who
// could make it run anything as the player; the path and who follow.
inline constexpr Text OthersFile{
    "Ошибка: файл или папку может менять другой пользователь, клиент не запущен:",
    "Error: another user may change a file or folder, so the client was not started:"};
inline constexpr Text EveryUser{"любой пользователь", "any user"};
std::string OthersFileText(const std::string &Path, const std::string &Who);
// Linux only: a Lutris game whose Wine is a Proton build starts through
// umu, which is not installed.
inline constexpr Text UmuNotFound{
    "Ошибка: игра Lutris запускается через Proton и umu-run, а umu-run не найден: установите "
    "umu-launcher.",
    "Error: the Lutris game starts through Proton and umu-run, and umu-run was not found: install "
    "umu-launcher."};
// Linux only: the Wine a client's prefix is kept with (a Lutris game's, a
// bottle's) is missing; another would upgrade the prefix and could break it,
// so none is started. The missing wine follows on a line of its own.
inline constexpr Text RunnerWineNotFound{"Ошибка: Wine игры не найден:",
                                         "Error: the game's own Wine was not found:"};
std::string RunnerWineNotFoundText(const std::string &Wine);
// Linux only: a bottle of Bottles from Flathub, whose runners run only
// inside its sandbox, is started through flatpak, which is not on the PATH;
// nothing is started. The bottle follows on a line of its own.
inline constexpr Text FlatpakNotFound{
    "Ошибка: бутылка - Bottles из Flathub, она запускается через flatpak, а flatpak в PATH не "
    "найден:",
    "Error: the bottle is of Bottles from Flathub, which starts it through flatpak, and flatpak "
    "was not found on the PATH:"};
std::string FlatpakNotFoundText(const std::string &Bottle);

// Linux only, PortProton: the Wine build its settings choose for a client is
// older than the one its prefix last ran with (the prefix's .wine_ver),
// which would set the prefix back; nothing is started. The build's folder
// follows on a line of its own.
inline constexpr Text PortProtonWineOlder{"Ошибка: сборка Wine ", "Error: the Wine build "};
inline constexpr Text PortProtonWineOlderThan{
    " старше той, с которой PortProton в последний раз запускал префикс игры (",
    " is older than the one PortProton last ran the game's prefix with ("};
inline constexpr Text PortProtonWineOlderEnd{
    "): она переделала бы префикс. Выберите для игры в PortProton сборку не старше этой:",
    "): it would set the prefix back. Choose a build no older than that for the game in "
    "PortProton:"};
std::string PortProtonWineOlderText(const std::string &Build, const std::string &PrefixBuild,
                                    const std::string &Folder);
// Linux only: a client of PortProton from Flathub is started inside its
// sandbox by the flatpak program, which is not on the PATH. PortProton's
// folder follows on a line of its own.
inline constexpr Text PortProtonFlatpakMissing{
    "Ошибка: клиент установлен в PortProton из Flathub, а программа flatpak не найдена:",
    "Error: the client is installed in PortProton from Flathub, and the flatpak program was "
    "not found:"};

// A program that cannot be started (the client, or what starts it), found
// before the start or by it: this line with what it is, the path it is
// started from on a line of its own, then the system's error
// (SystemErrorText). A dry run that finds it says the same.
inline constexpr Text NotStarted{"Ошибка: не удалось запустить ", "Error: could not start "};
inline constexpr Text StartedClient{"клиент", "the client"};
inline constexpr Text StartedWine{"Wine", "Wine"};
inline constexpr Text StartedProton{"Proton", "Proton"};
inline constexpr Text StartedSteamRuntime{"среду Steam Linux Runtime", "the Steam Linux Runtime"};
inline constexpr Text StartedUmu{"umu-run", "umu-run"};
inline constexpr Text StartedFlatpak{"flatpak", "flatpak"};
std::string NotStartedText(std::string_view What, const std::string &Path,
                           const std::string &SystemError);

// Linux only: the private temporary folder and the one in the user's cache
// that stands in for it, when neither serves (a link, no folder, another
// user's, or one that cannot be made); each path follows on a line of its own.
inline constexpr Text TempFolderRefused{
    "Ошибка: временная папка - ссылка, не папка или чужая папка:",
    "Error: the temporary folder is a link, not a folder, or another user's folder:"};
// A replay whose path holds a line break, which the line-based hand-off
// file cannot carry; the path follows on a line of its own.
inline constexpr Text ReplayPathLineBreak{"Ошибка: в пути к реплею есть перевод строки:",
                                          "Error: the replay's path holds a line break:"};
// A file far larger than any real one (the paths file); its path follows.
inline constexpr Text FileTooLarge{"Ошибка: файл слишком велик (больше 64 МБ):",
                                   "Error: the file is too large (over 64 MB):"};

// The title of the launcher's error dialog on a Linux desktop.
inline constexpr const char *DialogTitle = "Zandrel";

// The run-time services' texts are English, as the system's own are.
inline constexpr const char *StreamWriteError = "Stream write error";
inline constexpr const char *OutOfMemory = "Out of memory";
// Linux only: the reasons a name that opens is no file of ours, where the
// system has no message: a device or a FIFO to read, anything but a regular
// file of the user's own to write.
inline constexpr const char *NotARegularFile = "Not a regular file";
inline constexpr const char *NotOwnRegularFile = "Not a regular file of the user's own";

// A text file's error (the console's) by its code: the run-time library's
// own message for the codes that have one (2, 3, 4, 5, 100, 101, 106), else
// "I/O error N". The codes the platform gives by name follow; a write that
// wrote nothing counts as a full disk.
inline constexpr unsigned long IoFileNotFound = 2;
inline constexpr unsigned long IoTooManyOpenFiles = 4;
inline constexpr unsigned long IoAccessDenied = 5;
inline constexpr unsigned long IoDiskFull = 101;
inline constexpr unsigned long IoNotOpenForOutput = 105;
std::string IoErrorText(unsigned long Code);

// A message from the operating system as the program shows it: at most 256
// characters, then every trailing byte <= 32 and every trailing full stop
// removed.
std::string TrimOsMessage(std::string Text);

// OsText is the system's message, already trimmed (see TrimOsMessage). A
// code of 0 means the system gave no reason.
std::string OpenErrorText(const std::string &FullPath, const std::string &OsText);
// The create error, then on a line of its own what to do (WriteHint).
std::string CreateErrorText(const std::string &FullPath, const std::string &OsText,
                            FileFault Fault);
// A write that stopped short: StreamWriteError, the file's full path and
// WriteHint, each on a line of its own.
std::string StreamWriteErrorText(const std::string &FullPath, FileFault Fault);

// What to do about a file that could not be written, by what the system
// said: make room, give the right to write, or see what holds it.
inline constexpr Text WriteHintNoSpace{
    "Не хватает места на диске: освободите место и повторите.",
    "There is no room left on the disk: free some space and try again."};
inline constexpr Text WriteHintNoRight{
    "Нет права на запись: дайте пользователю право писать в эту папку и повторите.",
    "No right to write there: give the user the right to write in that folder and try again."};
inline constexpr Text WriteHintOther{
    "Проверьте, что файл не открыт другой программой и что в папку можно писать, и повторите.",
    "Check that no other program has the file open and that the folder can be written to, then try "
    "again."};
std::string_view WriteHint(FileFault Fault, Language Which);
std::string SystemErrorText(unsigned long Code, const std::string &OsText);
// When the system has no message of its own for a code.
std::string UnknownSystemError(unsigned long Code);

// An error that escaped the run's trap, on standard error. Class is "Error"
// for the program's own errors, else "Exception"; the address is always 0
// (the program has none worth showing). Message gains a final full stop.
std::string EscapedErrorText(const std::string &Class, const std::string &Module,
                             std::string Message);

// --version of either program: its name and the project's version, as
// "zandrel 1.0.0".
std::string VersionLine(std::string_view Program);

// zandrel-setup.
inline constexpr Text SetupFound{"Найденные клиенты игры:", "Game clients found:"};
inline constexpr Text SetupColumnVersion{"Версия", "Version"};
inline constexpr Text SetupColumnRegion{"Регион", "Region"};
inline constexpr Text SetupColumnPath{"Путь", "Path"};
inline constexpr Text SetupColumnRow{"Строка в wot_paths.ini", "Row in wot_paths.ini"};
inline constexpr Text SetupRowReplaced{"заменена", "replaced"};
inline constexpr Text SetupRowAdded{"добавлена", "added"};
inline constexpr Text SetupRowUnchanged{"уже верна", "already right"};
inline constexpr Text SetupRowKept{"оставлена, в ней указан ", "kept, it names "};
inline constexpr Text SetupRowDuplicate{"не записана: эта версия уже найдена",
                                        "not written: this version was found already"};
inline constexpr Text SetupRowUnwritable{
    "не записана: путь нельзя записать в кодировке файла",
    "not written: the path cannot be written in the file's encoding"};
inline constexpr Text SetupRowFilled{"заполнена клиентом версии ",
                                     "filled in with the client of version "};
inline constexpr Text SetupRowOthers{"не записана: её может менять ",
                                     "not written: it may be changed by "};
inline constexpr Text SetupRowUnreadable{"не записана: версия клиента не прочитана",
                                         "not written: the client's version could not be read"};
inline constexpr Text SetupFolderMissing{"Папка не найдена: ", "Folder not found: "};
// A Steam file (a library list, an app manifest) that is not what Steam
// writes: its path follows.
inline constexpr Text SetupSteamFileDamaged{"Файл Steam повреждён, пропущен: ",
                                            "Steam file damaged, skipped: "};
inline constexpr Text SetupNothingFound{"Клиенты игры не найдены. Просмотрено:",
                                        "No game clients found. Looked in:"};
inline constexpr Text SetupNameAFolder{
    "Укажите папку с игрой: zandrel-setup <папка> (можно несколько)",
    "Name the game's folder: zandrel-setup <folder> (one or more)"};
inline constexpr Text SetupPathsUpdated{"Файл обновлён: ", "File updated: "};
inline constexpr Text SetupPathsBackup{"Прежний файл сохранён: ", "Previous file kept as: "};
// The player's own paths file, made on its first run from a copy of the
// one beside the program: the paths of the new file, of the one copied and
// of the copy kept as the backup follow.
inline constexpr Text SetupPathsCreated{"Файл создан: ", "File created: "};
inline constexpr Text SetupPathsStartedFrom{"Он начат с копии файла: ",
                                            "It was started from a copy of: "};
inline constexpr Text SetupPathsCopyKept{"Копия исходного файла сохранена: ",
                                         "A copy of the original is kept as: "};
inline constexpr Text SetupPathsUnchanged{"Файл не изменился: ", "File unchanged: "};
inline constexpr Text SetupDryRun{"Пробный запуск, файл не изменён: ",
                                  "Dry run, file not changed: "};
inline constexpr Text SetupRegistered{"Реплеи .wotreplay и .mtreplay открываются программой ",
                                      "Replays (.wotreplay, .mtreplay) open with "};
inline constexpr Text SetupConfirmOpenWith{
    "Если Windows спросит, чем открыть реплей, один раз выберите Zandrel в окне \"Открыть с "
    "помощью\".",
    "If Windows asks how to open a replay, choose Zandrel once in the \"Open with\" window."};
inline constexpr Text SetupRegisteredDesktop{"Реплеи открываются программой zandrel: ",
                                             "Replays open with zandrel: "};
// Registered, but another program stays the default for some replay types:
// this line with the launcher's path, then one per such type ({} stands for
// it: an extension on Windows, a MIME type on Linux) with that program's
// name, then how to choose Zandrel.
inline constexpr Text SetupRegisteredNotDefault{"Zandrel зарегистрирован для реплеев: ",
                                                "Zandrel is registered for replays: "};
inline constexpr Text SetupDefaultStays{"Программой по умолчанию для {} остаётся ",
                                        "The default program for {} is still "};
inline constexpr Text SetupDefaultUnnamed{"Программа по умолчанию для {} системой не названа",
                                          "The system names no default program for {}"};
inline constexpr Text SetupChooseZandrel{
    "Чтобы реплеи открывал Zandrel: в контекстном меню реплея выберите\r\n"
    "\"Открыть с помощью\" -> \"Выбрать другое приложение\" -> Zandrel\r\n"
    "и отметьте \"Всегда использовать это приложение\".",
    "To open replays with Zandrel: in a replay's context menu choose\r\n"
    "\"Open with\" -> \"Choose another app\" -> Zandrel\r\n"
    "and tick \"Always use this app\"."};
// The MIME types that stay another's follow, separated by spaces.
inline constexpr Text SetupChooseZandrelDesktop{
    "Чтобы реплеи открывал Zandrel: выберите его в свойствах реплея (\"Открыть с помощью\")\r\n"
    "или выполните: xdg-mime default zandrel.desktop ",
    "To open replays with Zandrel: choose it in a replay's properties (\"Open With\")\r\n"
    "or run: xdg-mime default zandrel.desktop "};
inline constexpr Text SetupDesktopEntryMissing{
    "Ярлык zandrel.desktop не найден там, где его ищет рабочий стол: установите Zandrel "
    "(cmake --install) в ~/.local или /usr/local, затем повторите zandrel-setup --register",
    "zandrel.desktop is not where the desktop looks for it: install Zandrel "
    "(cmake --install) into ~/.local or /usr/local, then run zandrel-setup --register again"};
inline constexpr Text SetupToolFailed{
    "Не удалось выполнить xdg-mime: выберите Zandrel для реплеев в свойствах файла",
    "xdg-mime could not be run: choose Zandrel for replays in a replay file's properties"};
inline constexpr Text SetupUnregistered{"Реплеи больше не связаны с программой ",
                                        "Replays no longer open with "};
// Linux: the user's configuration folder, where the desktop keeps which
// program opens a file type (mimeapps.list), cannot be made or written;
// nothing is registered. The folder follows on a line of its own.
inline constexpr Text SetupSettingsUnwritable{
    "Ошибка: папку настроек рабочего стола нельзя записать, реплеи не связаны с zandrel:",
    "Error: the desktop's settings folder cannot be written, so replays were not linked to "
    "zandrel:"};

// Windows, --unregister: replays open with another copy of Zandrel, whose
// registration stays; its launcher's path follows.
inline constexpr Text SetupOtherCopyRegistered{
    "Реплеи связаны с другой копией Zandrel, эта связь оставлена (снимите её той копией): ",
    "Replays are linked to another copy of Zandrel; that link is left as it is (remove it with "
    "that copy): "};

// The folder of the player's own paths file could not be made; it follows.
inline constexpr Text SetupFolderNotMade{"Ошибка: не удалось создать папку ",
                                         "Error: could not create the folder "};
inline constexpr Text SetupLauncherMissing{"Ошибка: рядом с программой нет файла ",
                                           "Error: this file is missing beside the program: "};
inline constexpr Text SetupUsage{"Использование: zandrel-setup [--dry-run] [--] [папка...] | "
                                 "--register | --unregister | --help | --version",
                                 "Usage: zandrel-setup [--dry-run] [--] [folder...] | "
                                 "--register | --unregister | --help | --version"};
// zandrel-setup --help; the paths file (HintPathsFile) and its backup
// follow, each with its full path.
// clang-format off
inline constexpr Text SetupHelp{
    "zandrel-setup находит установленные клиенты World of Tanks, записывает их\r\n"
    "строки в файл путей wot_paths.ini рядом с программой и связывает реплеи с zandrel.\r\n"
    "\r\n"
    "Использование: zandrel-setup [параметры] [--] [папка...]\r\n"
    "  без параметров  найти клиенты, обновить wot_paths.ini и связать реплеи\r\n"
    "  папка...        искать клиенты в этих папках и обновить wot_paths.ini\r\n"
    "  --dry-run       показать найденное, ничего не записывая\r\n"
    "  --register      открывать реплеи .wotreplay и .mtreplay программой zandrel\r\n"
    "  --unregister    снять эту связь\r\n"
    "  -h, --help      эта справка\r\n"
    "  --version       версия программы\r\n"
    "  --              конец параметров: дальше только папки\r\n",
    "zandrel-setup finds the installed World of Tanks clients, writes their\r\n"
    "rows into the paths file wot_paths.ini beside the program and links replays to zandrel.\r\n"
    "\r\n"
    "Usage: zandrel-setup [options] [--] [folder...]\r\n"
    "  no arguments    find clients, update wot_paths.ini and link replays\r\n"
    "  folder...       search these folders for clients and update wot_paths.ini\r\n"
    "  --dry-run       show what was found, writing nothing\r\n"
    "  --register      open .wotreplay and .mtreplay replays with zandrel\r\n"
    "  --unregister    remove that link\r\n"
    "  -h, --help      this help\r\n"
    "  --version       the program's version\r\n"
    "  --              end of options: only folders follow\r\n"};
// clang-format on
inline constexpr Text SetupHelpBackup{"Прежний файл путей сохраняется в ",
                                      "The previous paths file is kept in "};
inline constexpr Text SetupOptionsClash{
    "Ошибка: --register, --unregister и --dry-run не задаются вместе",
    "Error: --register, --unregister and --dry-run cannot be given together"};
inline constexpr Text SetupPressEnter{"Нажмите <Enter>", "Press <Enter>"};
inline constexpr Text SetupFileTypeName{"Реплей World of Tanks (Zandrel)",
                                        "World of Tanks replay (Zandrel)"};

} // namespace zandrel::texts
