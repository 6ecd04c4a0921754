#pragma once

// Every user-visible text of the program: its own Russian texts (kept in
// Windows-1251 and UTF-8, read in the platform's narrow encoding, see
// Cp1251) and the English ones of the run-time services it reports through.

#include "base/cp1251.h"

#include <string>

namespace zandrel::texts {

// The launcher's Russian texts are kept byte for byte as players know them,
// the misspelt "контестном" included. Lines 2 and 11 of the banner are one
// column wider than the rest, as they always were.
// clang-format off
inline constexpr Cp1251 Banner{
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
    "                                                      \r\n"};
// clang-format on

inline constexpr Cp1251 HelpTitle{"\r\n Справка:"};
inline constexpr Cp1251 HelpContextMenu{"     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ "};
inline constexpr Cp1251 HelpOpenWith{"     выберите  [Открыть с помощью...]  и укажите "};
inline constexpr Cp1251 HelpIndent{"     "};
inline constexpr Cp1251 HelpPathsFile{"     Не забудьте поправить wot_paths.ini"};
// A line of one space, then "<Enter>": the help ends so.
inline constexpr Cp1251 HelpSpace{" "};
inline constexpr Cp1251 HelpEnter{"<Enter>"};

inline constexpr Cp1251 ReportReplay{"- файла реплея  = "};
inline constexpr Cp1251 ReportXmlVersion{"- версия из xml = "};
inline constexpr Cp1251 ReportBattleDate{"- дата боя      = "};
// Shown before the EXE line when the row of the replay's own version and
// the date rows gave nothing and a row of the same release served.
inline constexpr Cp1251 ReportSameRelease{"- тот же выпуск = "};
inline constexpr Cp1251 ReportExeFile{"- EXE файл     = "};
inline constexpr Cp1251 ReportExeVersion{"- Версия EXE   = "};

// zandrel --dry-run: what the replay's header says of the battle, shown
// when present, then what would be started and where the hand-off file
// would go.
inline constexpr Cp1251 ReportPlayer{"- игрок         = "};
inline constexpr Cp1251 ReportTank{"- танк          = "};
inline constexpr Cp1251 ReportMap{"- карта         = "};
inline constexpr Cp1251 ReportBattleTime{"- время боя     = "};
inline constexpr Cp1251 ReportCommand{"- запуск        = "};
inline constexpr Cp1251 ReportWinePrefix{"- WINEPREFIX    = "};
inline constexpr Cp1251 ReportHandOffFile{"- файл передачи = "};
inline constexpr Cp1251 DryRunDone{"Пробный запуск: клиент не запущен, файл передачи не записан."};

// zandrel --help; the paths file (HintPathsFile) and the log follow, each
// with its full path.
// clang-format off
inline constexpr Cp1251 LauncherHelp{
    "zandrel запускает клиент World of Tanks той версии, которой записан реплей:\r\n"
    "клиента выбирает файл путей wot_paths.ini рядом с программой.\r\n"
    "\r\n"
    "Использование: zandrel [параметры] [--] РЕПЛЕЙ\r\n"
    "  -h, --help   эта справка\r\n"
    "  --version    версия программы\r\n"
    "  --dry-run    показать, какой клиент и как был бы запущен, ничего не запуская\r\n"
    "  --           конец параметров: дальше путь реплея, даже если он начинается с -\r\n"
    "Без параметров: как открывать реплеи из проводника, и ожидание <Enter>.\r\n"};
// clang-format on
inline constexpr Cp1251 HelpLogFile{"Журнал:     "};
inline constexpr Cp1251 LauncherUsage{
    "Использование: zandrel [--dry-run] [--] РЕПЛЕЙ | --help | --version"};
// An option given, and no replay after it.
inline constexpr Cp1251 NoReplayGiven{"Ошибка: не указан файл реплея"};
// Either program, with the option after it.
inline constexpr Cp1251 UnknownOption{"Ошибка: неизвестный параметр "};

inline constexpr Cp1251 ReplayNotFound{"Ошибка: REPLAY файл не найден!"};
inline constexpr Cp1251 NoSuitableExe{"Ошибка: не удалось найти подходящего EXE-файла!"};
inline constexpr Cp1251 ExeNotFound{"Ошибка: EXE-файл не найден!"};
// The lines that follow NoSuitableExe or ExeNotFound: what the replay
// needs, the paths file read, and the versions nearest to the replay's
// whose client exists ("нет" where there is none).
inline constexpr Cp1251 HintVersion{"Нужна версия клиента: "};
inline constexpr Cp1251 HintNoVersion{"В реплее нет версии: клиента выбирает дата боя."};
inline constexpr Cp1251 HintPathsFile{"Файл путей: "};
inline constexpr Cp1251 HintNearestLower{"Ближайшие версии с клиентом: ниже "};
inline constexpr Cp1251 HintNearestHigher{", выше "};
inline constexpr Cp1251 HintNone{"нет"};
// A path the system gave (the replay's, the program's folder, the temporary
// folder) that the ANSI file functions cannot take; the path follows on a
// line of its own, with "?" for what the code page cannot spell.
inline constexpr Cp1251 PathNotInCodePage{"Ошибка: в пути есть буквы не из кодовой страницы "
                                          "Windows, а короткого имени (8.3) у него нет:"};
inline constexpr Cp1251 PathTooLong{"Ошибка: путь длиннее 259 знаков, даже в коротком виде (8.3):"};
std::string PathNotInCodePageText(const std::string &Path);
std::string PathTooLongText(const std::string &Path);

// Linux only: a Windows client needs wine.
inline constexpr Cp1251 WineNotFound{
    "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"};

// Linux only: the private temporary folder and the one in the user's cache
// that stands in for it, when neither serves (a link, no folder, another
// user's, or one that cannot be made); each path follows on a line of its own.
inline constexpr Cp1251 TempFolderRefused{
    "Ошибка: временная папка - ссылка, не папка или чужая папка:"};
// A replay whose path holds a line break, which the line-based hand-off
// file cannot carry; the path follows on a line of its own.
inline constexpr Cp1251 ReplayPathLineBreak{"Ошибка: в пути к реплею есть перевод строки:"};
// A file far larger than any real one (the paths file); its path follows.
inline constexpr Cp1251 FileTooLarge{"Ошибка: файл слишком велик (больше 64 МБ):"};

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
std::string CreateErrorText(const std::string &FullPath, const std::string &OsText);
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
inline constexpr Cp1251 SetupFound{"Найденные клиенты игры:"};
inline constexpr Cp1251 SetupColumnVersion{"Версия"};
inline constexpr Cp1251 SetupColumnRegion{"Регион"};
inline constexpr Cp1251 SetupColumnPath{"Путь"};
inline constexpr Cp1251 SetupColumnRow{"Строка в wot_paths.ini"};
inline constexpr Cp1251 SetupRowReplaced{"заменена"};
inline constexpr Cp1251 SetupRowAdded{"добавлена"};
inline constexpr Cp1251 SetupRowUnchanged{"уже верна"};
inline constexpr Cp1251 SetupRowKept{"оставлена, в ней указан "};
inline constexpr Cp1251 SetupRowDuplicate{"не записана: эта версия уже найдена"};
inline constexpr Cp1251 SetupRowUnwritable{"не записана: путь нельзя записать в кодировке файла"};
inline constexpr Cp1251 SetupRowFilled{"заполнена клиентом версии "};
inline constexpr Cp1251 SetupRowUnreadable{"не записана: версия клиента не прочитана"};
inline constexpr Cp1251 SetupFolderMissing{"Папка не найдена: "};
inline constexpr Cp1251 SetupNothingFound{"Клиенты игры не найдены. Просмотрено:"};
inline constexpr Cp1251 SetupNameAFolder{
    "Укажите папку с игрой: zandrel-setup <папка> (можно несколько)"};
inline constexpr Cp1251 SetupPathsUpdated{"Файл обновлён: "};
inline constexpr Cp1251 SetupPathsBackup{"Прежний файл сохранён: "};
inline constexpr Cp1251 SetupPathsUnchanged{"Файл не изменился: "};
inline constexpr Cp1251 SetupDryRun{"Пробный запуск, файл не изменён: "};
inline constexpr Cp1251 SetupRegistered{"Реплеи .wotreplay и .mtreplay открываются программой "};
inline constexpr Cp1251 SetupConfirmOpenWith{
    "Если Windows спросит, чем открыть реплей, один раз выберите Zandrel в окне \"Открыть с "
    "помощью\"."};
inline constexpr Cp1251 SetupRegisteredDesktop{"Реплеи открываются программой zandrel: "};
inline constexpr Cp1251 SetupDesktopEntryMissing{
    "Ярлык zandrel.desktop не найден там, где его ищет рабочий стол: установите Zandrel "
    "(cmake --install) в ~/.local или /usr/local, затем повторите zandrel-setup --register"};
inline constexpr Cp1251 SetupToolFailed{
    "Не удалось выполнить xdg-mime: выберите Zandrel для реплеев в свойствах файла"};
inline constexpr Cp1251 SetupUnregistered{"Реплеи больше не связаны с программой "};
inline constexpr Cp1251 SetupUnregisterDesktop{
    "Программу для реплеев выберите в свойствах файла реплея (Открыть с помощью)"};
// The folder of the player's own paths file could not be made; it follows.
inline constexpr Cp1251 SetupFolderNotMade{"Ошибка: не удалось создать папку "};
inline constexpr Cp1251 SetupLauncherMissing{"Ошибка: рядом с программой нет файла "};
inline constexpr Cp1251 SetupUsage{"Использование: zandrel-setup [--dry-run] [--] [папка...] | "
                                   "--register | --unregister | --help | --version"};
// zandrel-setup --help; the paths file (HintPathsFile) and its backup
// follow, each with its full path.
// clang-format off
inline constexpr Cp1251 SetupHelp{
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
    "  --              конец параметров: дальше только папки\r\n"};
// clang-format on
inline constexpr Cp1251 SetupHelpBackup{"Прежний файл путей сохраняется в "};
inline constexpr Cp1251 SetupOptionsClash{
    "Ошибка: --register, --unregister и --dry-run не задаются вместе"};
inline constexpr Cp1251 SetupPressEnter{"Нажмите <Enter>"};
inline constexpr Cp1251 SetupFileTypeName{"Реплей World of Tanks (Zandrel)"};

} // namespace zandrel::texts
