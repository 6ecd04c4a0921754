#pragma once

// English, for every language that has no texts of its own.

#include "base/catalogue.h"

namespace zandrel::texts {

inline constexpr Catalogue EnglishTexts{
    .Names = {"en"},
    .LangIds = {0x09},
    .Spelling = Letters::Ascii,
    .Texts = {
        // clang-format off
        {Banner,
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
         "                                                      \r\n"},
        // clang-format on
        {HelpTitle, "\r\n Help:"},
        {HelpContextMenu, "     In Explorer's context menu of a REPLAY FILE "},
        {HelpOpenWith, "     choose  [Open with...]  and point it to "},
        {HelpLinuxRunSetup, "     Run zandrel-setup once (or \"Zandrel set-up\" in the menu),"},
        {HelpLinuxDoubleClick, "     and a double click on a REPLAY FILE opens it with "},
        {HelpPathsFile, "     Remember to edit wot_paths.ini"},
        {ReportReplay, "- replay file   = "},
        {ReportXmlVersion, "- xml version   = "},
        {ReportBattleDate, "- battle date   = "},
        {ReportSameRelease, "- same release  = "},
        {ReportRowShadowed, "- line {1} ({2}) has no effect: line {3} decides"},
        {ReportExeFile, "- EXE file     = "},
        {ReportExeVersion, "- EXE version  = "},
        {EditionLesta, "Mir Tankov"},
        {EditionUnknown, "unknown"},
        {ReportEdition, "- edition       = "},
        {ReportRowOtherEdition, "- line {1} ({2}, {3}) is of the other edition: line {4} decides"},
        {ListVictory, "victory"},
        {ListDefeat, "defeat"},
        {ListDraw, "draw"},
        {ListLesta, "MT"},
        {ListNone, "none"},
        {ListNoneNearest, "none (nearest {1})"},
        {ListUnreadable, "cannot be read: "},
        {ListPlayedBy, "Played by {1}: "},
        {ListUnplayable, "Played by no client: {1}"},
        {ListNothing, "No replays found."},
        {ListPathsFileUnread, "The paths file could not be read, no clients chosen: "},
        {ReportPlayer, "- player        = "},
        {ReportTank, "- tank          = "},
        {ReportMap, "- map           = "},
        {ReportBattleTime, "- battle time   = "},
        {ReportCommand, "- command       = "},
        {ReportWinePrefix, "- WINEPREFIX    = "},
        {ReportVariable, "- variable      = "},
        {ReportHandOffFile, "- hand-off file = "},
        {DryRunDone, "Dry run: no client started, no hand-off file written."},
        // clang-format off
        {LauncherHelp,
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
         "Without arguments: how to open replays from the file manager, then a wait for <Enter>.\r\n"},
        // clang-format on
        {HelpLogFile, "Log:        "},
        {LauncherUsage, "Usage: zandrel [--dry-run] [--] REPLAY | --help | --version"},
        {NoReplayGiven, "Error: no replay file given"},
        {UnknownOption, "Error: unknown option "},
        {ReplayNotFound, "Error: the replay file was not found."},
        {NoSuitableExe, "Error: no suitable EXE file was found."},
        {ExeNotFound, "Error: the EXE file was not found."},
        {HintVersion, "Client version needed: "},
        {HintNoVersion, "The replay has no version: the battle date chooses the client."},
        {HintHeaderUnread, "The replay's header could not be read: the replay may be incomplete (a "
                           "battle still being "
                           "recorded) or damaged."},
        {HintPathsFile, "Paths file: "},
        {HintNearest, "Nearest versions with a client: lower {1}, higher {2}"},
        {HintNone, "none"},
        {HintPathsLookedFor, "The paths file wot_paths.ini is looked for here:"},
        {HintRunSetup, "zandrel-setup writes it: run it once."},
        {HintUnpackZip,
         "The program was started from the temporary folder, most likely straight from a zip file: "
         "unpack the zip into a folder first and start the programs from there, zandrel-setup "
         "first."},
        {PathNotInCodePage,
         "Error: the path has letters the Windows code page lacks, and no short (8.3) name:"},
        {PathTooLong,
         "Error: the path is longer than 259 characters, even in its short (8.3) form:"},
        {WineNotFound,
         "Error: the EXE file is a Windows program, and wine was not found on the PATH."},
        {ProtonNotFound, "Error: the client is installed through Steam, and Proton was not found:"},
        {SteamFileDamaged, "Error: a Steam file is damaged; the client was not started:"},
        {SteamFromFlathub, "Error: the client is installed through Steam from Flathub. Its Proton "
                           "runs only inside the "
                           "Flatpak sandbox, so Zandrel does not start it:"},
        {SteamPrefixMissing, "Error: the game has no Proton prefix yet. Start it once from Steam:"},
        {RuntimeMissing,
         "Error: Proton runs inside {1}, which is not installed. Install it in Steam:"},
        {ProtonOlder,
         "Error: Proton {1} is older than the game's prefix ({2}): it would remove the prefix's "
         "settings. Start the game once from Steam, so that Steam chooses its Proton:"},
        {SettingsFileDamaged,
         "Error: a settings file cannot be read as YAML; the client was not started:"},
        {OthersFile,
         "Error: another user may change a file or folder, so the client was not started:"},
        {EveryUser, "any user"},
        {UmuNotFound, "Error: the Lutris game starts through Proton and umu-run, and umu-run was "
                      "not found: install "
                      "umu-launcher."},
        {RunnerWineNotFound, "Error: the game's own Wine was not found:"},
        {FlatpakNotFound, "Error: the bottle is of Bottles from Flathub, which starts it through "
                          "flatpak, and flatpak "
                          "was not found on the PATH:"},
        {PortProtonWineOlder, "Error: the Wine build {1} is older than the one PortProton last ran "
                              "the game's prefix with ({2}): it would set the prefix back. Choose "
                              "a build no older than that for the game in PortProton:"},
        {PortProtonFlatpakMissing,
         "Error: the client is installed in PortProton from Flathub, and the flatpak program was "
         "not found:"},
        {NotStartedClient, "Error: could not start the client:"},
        {NotStartedWine, "Error: could not start Wine:"},
        {NotStartedProton, "Error: could not start Proton:"},
        {NotStartedSteamRuntime, "Error: could not start the Steam Linux Runtime:"},
        {NotStartedUmu, "Error: could not start umu-run:"},
        {NotStartedFlatpak, "Error: could not start flatpak:"},
        {TempFolderRefused,
         "Error: the temporary folder is a link, not a folder, or another user's folder:"},
        {ReplayPathLineBreak, "Error: the replay's path holds a line break:"},
        {FileTooLarge, "Error: the file is too large (over 64 MB):"},
        {WriteHintNoSpace, "There is no room left on the disk: free some space and try again."},
        {WriteHintNoRight,
         "No right to write there: give the user the right to write in that folder and try again."},
        {WriteHintOther, "Check that no other program has the file open and that the folder can be "
                         "written to, then try "
                         "again."},
        {SetupFound, "Game clients found:"},
        {SetupColumnVersion, "Version"},
        {SetupColumnRegion, "Region"},
        {SetupColumnPath, "Path"},
        {SetupColumnRow, "Row in wot_paths.ini"},
        {SetupRowReplaced, "replaced"},
        {SetupRowAdded, "added"},
        {SetupRowUnchanged, "already right"},
        {SetupRowKept, "kept, it names "},
        {SetupRowDuplicate, "not written: this version was found already"},
        {SetupRowUnwritable, "not written: the path cannot be written in the file's encoding"},
        {SetupRowFilled, "filled in with the client of version "},
        {SetupRowOthers, "not written: it may be changed by "},
        {SetupRowUnreadable, "not written: the client's version could not be read"},
        {SetupFolderMissing, "Folder not found: "},
        {SetupSteamFileDamaged, "Steam file damaged, skipped: "},
        {SetupNothingFound, "No game clients found. Looked in:"},
        {SetupNameAFolder, "Name the game's folder: zandrel-setup <folder> (one or more)"},
        {SetupPathsUpdated, "File updated: "},
        {SetupPathsBackup, "Previous file kept as: "},
        {SetupPathsCreated, "File created: "},
        {SetupPathsStartedFrom, "It was started from a copy of: "},
        {SetupPathsCopyKept, "A copy of the original is kept as: "},
        {SetupPathsUnchanged, "File unchanged: "},
        {SetupDryRun, "Dry run, file not changed: "},
        {SetupRegistered, "Replays (.wotreplay, .mtreplay) open with "},
        {SetupConfirmOpenWith,
         "If Windows asks how to open a replay, choose Zandrel once in the \"Open with\" window."},
        {SetupRegisteredDesktop, "Replays open with zandrel: "},
        {SetupRegisteredNotDefault, "Zandrel is registered for replays: "},
        {SetupDefaultStays, "The default program for {1} is still "},
        {SetupDefaultUnnamed, "The system names no default program for {1}"},
        // clang-format off
        {SetupChooseZandrel,
         "To open replays with Zandrel: in a replay's context menu choose\r\n"
         "\"Open with\" -> \"Choose another app\" -> Zandrel\r\n"
         "and tick \"Always use this app\"."},
        // clang-format on
        // clang-format off
        {SetupChooseZandrelDesktop,
         "To open replays with Zandrel: choose it in a replay's properties (\"Open With\")\r\n"
         "or run: xdg-mime default zandrel.desktop "},
        // clang-format on
        {SetupDesktopEntryMissing,
         "zandrel.desktop is not where the desktop looks for it: install Zandrel "
         "(cmake --install) into ~/.local or /usr/local, then run zandrel-setup --register again"},
        {SetupToolFailed,
         "xdg-mime could not be run: choose Zandrel for replays in a replay file's properties"},
        {SetupUnregistered, "Replays no longer open with "},
        {SetupSettingsUnwritable,
         "Error: the desktop's settings folder cannot be written, so replays were not linked to "
         "zandrel:"},
        {SetupOtherCopyRegistered, "Replays are linked to another copy of Zandrel; that link is "
                                   "left as it is (remove it with "
                                   "that copy): "},
        {SetupFolderNotMade, "Error: could not create the folder "},
        {SetupLauncherMissing, "Error: this file is missing beside the program: "},
        {SetupUsage, "Usage: zandrel-setup [--dry-run] [--] [folder...] | "
                     "--register | --unregister | --help | --version"},
        // clang-format off
        {SetupHelp,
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
         "  --              end of options: only folders follow\r\n"},
        // clang-format on
        {SetupHelpBackup, "The previous paths file is kept in "},
        {SetupOptionsClash,
         "Error: --register, --unregister and --dry-run cannot be given together"},
        {SetupPressEnter, "Press <Enter>"},
        {SetupFileTypeName, "World of Tanks replay (Zandrel)"},
    }};

} // namespace zandrel::texts
