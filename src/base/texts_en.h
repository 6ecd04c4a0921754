/*
 * Holds one compile-time table of UTF-8 texts and no logic. The table is second in Catalogues, is
 * checked text by text against the Russian one, and is converted to the narrow encoding in
 * texts.cpp on first use. It also stands in for single texts of another language that the system's
 * code page cannot spell, and for a language number without a catalogue. It therefore keeps to
 * ASCII, down to "(c)" and straight quotes: a letter outside it could be lost with no further text
 * to fall back on.
 */
#pragma once

// English, for every language that has no texts of its own.

#include "base/catalogue.h"

namespace zandrel::texts {

// Rows stand in the order of the Ids, since texts.cpp finds a text by position and does not read
// the row's Id. A text that ends in a space or colon is a label whose value follows it, so that
// ending belongs to the text. Report labels are padded to 19 characters to line up their "=", and
// "Log:" to the 12 of "Paths file: ". Numbers in braces follow the argument order in texts.cpp:
// {1}, {2} and {3} of ReportRowShadowed are Line, Name and Decides. They may be moved or repeated,
// but not renumbered.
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
         "   Picks the WorldOfTanks.exe version a replay needs, \r\n"
         "   going by the version and the date                  \r\n"
         "   recorded inside the replay file.                   \r\n"
         "                                                      \r\n"
         "   Opens every replay in the client it needs          \r\n"
         "   (c) Zandrel developers, 2026                       \r\n"
         "                                                      \r\n"
         " ======================================================\r\n"
         "                                                      \r\n"},
        // clang-format on
        // clang-format off
        {HelpTitle,
         "\r\n"
         " Help:"},
        // clang-format on
        {HelpContextMenu, "     In Explorer, right-click a REPLAY FILE, "},
        {HelpOpenWith, "     choose  [Open with...]  and select "},
        {HelpLinuxRunSetup, "     Run zandrel-setup once (or \"Zandrel set-up\" from the menu),"},
        {HelpLinuxDoubleClick, "     then double-click a REPLAY FILE to open it with "},
        {HelpPathsFile, "     Don't forget to set up wot_paths.ini"},
        {ReportReplay, "- replay         = "},
        {ReportXmlVersion, "- recorded with  = "},
        {ReportBattleDate, "- battle date    = "},
        {ReportSameRelease, "- same release   = "},
        {ReportRowShadowed, "- line {1} ({2}) is ignored: line {3} already sets this version"},
        {ReportExeFile, "- client         = "},
        {ReportExeVersion, "- client version = "},
        {EditionLesta, "Mir Tankov"},
        {EditionUnknown, "unknown"},
        {ReportEdition, "- edition        = "},
        {ReportRowOtherEdition,
         "- line {1} ({2}, {3}) is for the other edition: line {4} is used instead"},
        {ListVictory, "victory"},
        {ListDefeat, "defeat"},
        {ListDraw, "draw"},
        {ListLesta, "MT"},
        {ListNone, "none"},
        {ListNoneNearest, "none (nearest: {1})"},
        {ListUnreadable, "unreadable: "},
        {ListPlayedBy, "Replays this client plays ({1}): "},
        {ListUnplayable, "Replays no client plays: {1}"},
        {ListNothing, "No replays found."},
        {ListPathsFileUnread, "Could not read the paths file, so no clients were matched: "},
        {ReportPlayer, "- player         = "},
        {ReportTank, "- tank           = "},
        {ReportMap, "- map            = "},
        {ReportBattleTime, "- battle time    = "},
        {ReportCommand, "- command        = "},
        {ReportWinePrefix, "- WINEPREFIX     = "},
        {ReportVariable, "- variable       = "},
        {ReportHandOffFile, "- hand-off file  = "},
        {DryRunDone, "Dry run: no client was started and no hand-off file was written."},
        // clang-format off
        {LauncherHelp,
         "zandrel plays a replay in the World of Tanks client of the version that\r\n"
         "recorded it; wot_paths.ini, the paths file beside the program, names the\r\n"
         "clients.\r\n"
         "\r\n"
         "Usage: zandrel [options] [--] REPLAY\r\n"
         "       zandrel --list [--json] [--playable|--unplayable] [FOLDER]...\r\n"
         "  -h, --help   show this help\r\n"
         "  --version    show the program's version\r\n"
         "  --dry-run    show which client would be started, and how, without\r\n"
         "               starting anything\r\n"
         "  --list       list the replays in the folders (or the replays) given, or\r\n"
         "               in the clients' replays folders, newest first: each battle,\r\n"
         "               how it ended and the client that plays it\r\n"
         "  --json       print the list as JSON lines, for scripts\r\n"
         "  --playable   list only the replays an installed client plays\r\n"
         "  --unplayable list only the replays no installed client plays\r\n"
         "  --           end of options: what follows is the replay's path, even if\r\n"
         "               it starts with -\r\n"
         "Without arguments: how to open replays from the file manager, then a wait\r\n"
         "for <Enter>.\r\n"},
        // clang-format on
        {HelpLogFile, "Log:        "},
        {LauncherUsage, "Usage: zandrel [--dry-run] [--] REPLAY | --help | --version"},
        {NoReplayGiven, "Error: no replay was given"},
        {UnknownOption, "Error: unknown option "},
        {ReplayNotFound, "Error: the replay file was not found:"},
        {NoSuitableExe, "Error: wot_paths.ini names no client for this replay."},
        {ExeNotFound, "Error: the game client was not found:"},
        {HintVersion, "Client version needed: "},
        {HintNoVersion, "The replay records no version, so its battle date chooses the client."},
        {HintHeaderUnread, "Could not read the replay's header: the replay may still be being "
                           "recorded (the battle is not over yet), or it is damaged."},
        {HintPathsFile, "Paths file: "},
        {HintNearest, "Nearest installed versions: {1}; {2}."},
        {HintOlder, "{1} (older)"},
        {HintNoneOlder, "none older"},
        {HintNewer, "{1} (newer)"},
        {HintNoneNewer, "none newer"},
        {HintInstallOrSetup,
         "Install a client of the version the replay needs, or run zandrel-setup to find the "
         "clients you have."},
        {HintPathsLookedFor, "Looked for the paths file wot_paths.ini here:"},
        {HintRunSetup, "Run zandrel-setup once to write it."},
        {HintUnpackZip, "The program was started from the temporary folder, most likely straight "
                        "from a zip file: extract the zip into a folder first and start the "
                        "programs from there, zandrel-setup first."},
        {PathNotInCodePage, "Error: the path has letters the Windows code page cannot spell, and "
                            "no short (8.3) name:"},
        {PathTooLong,
         "Error: the path is longer than 259 characters, even in its short (8.3) form:"},
        {WineNotFound,
         "Error: the client is a Windows program, but wine was not found on the PATH."},
        {ProtonNotFound,
         "Error: the client was installed through Steam, but Proton was not found:"},
        {SteamFileDamaged, "Error: a Steam file is damaged, so the client was not started:"},
        {SteamFromFlathub, "Error: the client was installed through Steam from Flathub. Its Proton "
                           "runs only inside the Flatpak sandbox, so Zandrel cannot start it:"},
        {SteamPrefixMissing, "Error: the game has no Proton prefix yet. Start it once from Steam:"},
        {RuntimeMissing,
         "Error: Proton runs inside {1}, which is not installed. Install it in Steam:"},
        {ProtonOlder,
         "Error: Proton {1} is older than the game's prefix ({2}) and would remove the prefix's "
         "settings. Start the game once from Steam so that Steam picks its Proton:"},
        {SettingsFileDamaged,
         "Error: a settings file is not valid YAML, so the client was not started:"},
        {OthersFile,
         "Error: another user can change this file or folder, so the client was not started:"},
        {EveryUser, "any user"},
        {UmuNotFound, "Error: the Lutris game runs through Proton and umu-run, but umu-run was not "
                      "found: install umu-launcher."},
        {RunnerWineNotFound, "Error: the game's own Wine was not found:"},
        {FlatpakNotFound, "Error: the bottle is from Bottles installed from Flathub, which starts "
                          "it through flatpak, but flatpak was not found on the PATH:"},
        {PortProtonWineOlder,
         "Error: the Wine build {1} is older than {2}, the one PortProton last ran the game's "
         "prefix with, and would set the prefix back. In PortProton, choose a build no older "
         "than {2} for the game:"},
        {PortProtonFlatpakMissing, "Error: the client was installed in PortProton from Flathub, "
                                   "but the flatpak program was not found:"},
        {NotStartedClient, "Error: could not start the client:"},
        {NotStartedWine, "Error: could not start Wine:"},
        {NotStartedProton, "Error: could not start Proton:"},
        {NotStartedSteamRuntime, "Error: could not start the Steam Linux Runtime:"},
        {NotStartedUmu, "Error: could not start umu-run:"},
        {NotStartedFlatpak, "Error: could not start flatpak:"},
        {TempFolderRefused,
         "Error: the temporary folder is a link, is not a folder, or belongs to another user:"},
        {ReplayPathLineBreak, "Error: the replay's path contains a line break:"},
        {FileTooLarge, "Error: the file is too large (over 64 MB):"},
        {WriteHintNoSpace, "The disk is full: free some space and try again."},
        {WriteHintNoRight, "Permission denied: you need write access to that folder."},
        {WriteHintOther, "Make sure no other program has the file open and that the folder is "
                         "writable, then try again."},
        {SetupFound, "Game clients found:"},
        {SetupColumnVersion, "Version"},
        {SetupColumnRegion, "Region"},
        {SetupColumnPath, "Path"},
        {SetupColumnRow, "Row in wot_paths.ini"},
        {SetupRowReplaced, "replaced"},
        {SetupRowAdded, "added"},
        {SetupRowUnchanged, "already correct"},
        {SetupRowKept, "kept; it points to "},
        {SetupRowDuplicate, "skipped: another client of this version was found first"},
        {SetupRowUnwritable, "skipped: the path cannot be written in the file's encoding"},
        {SetupRowFilled, "filled in with the client of version "},
        {SetupRowWouldReplace, "would be replaced"},
        {SetupRowWouldAdd, "would be added"},
        {SetupRowWouldFill, "would be filled in with the client of version "},
        {SetupRowOthers, "skipped: it can be changed by "},
        {SetupRowUnreadable, "skipped: could not read the client's version"},
        {SetupFolderMissing, "Folder not found: "},
        {SetupSteamFileDamaged, "Skipped a damaged Steam file: "},
        {SetupNothingFound, "No game clients found. Looked in:"},
        {SetupNameAFolder,
         "Tell zandrel-setup where the game is: zandrel-setup <folder> [<folder>...]"},
        {SetupPathsUpdated, "File updated: "},
        {SetupPathsBackup, "Previous file saved as: "},
        {SetupPathsCreated, "File created: "},
        {SetupPathsStartedFrom, "It started as a copy of: "},
        {SetupPathsCopyKept, "A copy of the original was saved as: "},
        {SetupPathsUnchanged, "File unchanged: "},
        {SetupDryRun, "Dry run; the file was not changed: "},
        {SetupRegistered, "Replays (.wotreplay, .mtreplay) now open with "},
        {SetupConfirmOpenWith,
         "If Windows asks how to open a replay, choose Zandrel once in the \"Open with\" window."},
        {SetupRegisteredDesktop, "Replays now open with zandrel: "},
        {SetupRegisteredNotDefault, "Zandrel is registered for replays: "},
        {SetupDefaultStays, "The default program for {1} is still "},
        {SetupDefaultUnnamed, "The system names no default program for {1}"},
        // clang-format off
        {SetupChooseZandrel,
         "To open replays with Zandrel, right-click a replay, choose\r\n"
         "\"Open with\" -> \"Choose another app\" -> Zandrel\r\n"
         "and tick \"Always use this app\"."},
        // clang-format on
        // clang-format off
        {SetupChooseZandrelDesktop,
         "To open replays with Zandrel, choose it in a replay's properties (\"Open With\")\r\n"
         "or run: xdg-mime default zandrel.desktop "},
        // clang-format on
        {SetupDesktopEntryMissing,
         "zandrel.desktop is not where the desktop looks for it: install Zandrel (cmake --install) "
         "into ~/.local or /usr/local, then run zandrel-setup --register again"},
        {SetupToolFailed,
         "Could not run xdg-mime: choose Zandrel for replays in a replay file's properties"},
        {SetupUnregistered, "Replays no longer open with "},
        {SetupSettingsUnwritable, "Error: the desktop's settings folder cannot be written, so "
                                  "replays were not linked to zandrel:"},
        {SetupOtherCopyRegistered, "Replays open with another copy of Zandrel; that link stays as "
                                   "it is (remove it with that copy): "},
        {SetupFolderNotMade, "Error: could not create the folder "},
        {SetupLauncherMissing, "Error: this file is missing beside the program: "},
        // clang-format off
        {SetupUsage,
         "Usage: zandrel-setup [--dry-run] [--] [folder...]\r\n"
         "       zandrel-setup --register | --unregister | --help | --version"},
        // clang-format on
        // clang-format off
        {SetupHelp,
         "zandrel-setup finds the World of Tanks clients installed here, writes a row\r\n"
         "for each into the paths file wot_paths.ini beside the program, and makes\r\n"
         "replays open with zandrel.\r\n"
         "\r\n"
         "Usage: zandrel-setup [options] [--] [folder...]\r\n"
         "  no arguments    find the clients, update wot_paths.ini and link replays\r\n"
         "  folder...       look for clients in these folders, update wot_paths.ini\r\n"
         "  --dry-run       show what was found, writing nothing\r\n"
         "  --register      make .wotreplay and .mtreplay replays open with zandrel\r\n"
         "  --unregister    undo that\r\n"
         "  -h, --help      show this help\r\n"
         "  --version       show the program's version\r\n"
         "  --              end of options: only folders follow\r\n"},
        // clang-format on
        {SetupHelpBackup, "The previous paths file is saved as "},
        {SetupOptionsClash, "Error: --register, --unregister and --dry-run cannot be combined"},
        {SetupPressEnter, "Press <Enter>"},
        {SetupFileTypeName, "World of Tanks replay (Zandrel)"},
    }};

} // namespace zandrel::texts
