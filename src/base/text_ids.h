#pragma once

// The name of every text of ours. Each language's file (texts_ru.h and its
// neighbours) gives a text for each name, in this order; {1}, {2}... in a
// text stand for the values the program puts there, the same ones in
// every language, in whatever order its sentence needs them.

namespace zandrel::texts {

enum Id : unsigned short {
  // The launcher's banner: twelve lines, each ending with CR LF. Lines 2 and
  // 11 are one column wider than the rest, as they always were, in every
  // language.
  Banner,
  // The help for the file manager, line by line: the program's own path
  // follows HelpOpenWith on a line of its own.
  HelpTitle,
  HelpContextMenu,
  HelpOpenWith,
  // On Linux the help speaks of the file manager and of zandrel-setup in
  // place of Explorer's context menu (HelpContextMenu and HelpOpenWith); the
  // program's own path follows as on Windows.
  HelpLinuxRunSetup,
  HelpLinuxDoubleClick,
  HelpPathsFile,
  // The report's labels, each followed by its value; every label of the
  // launcher's report is as wide as the others of its language.
  ReportReplay,
  ReportXmlVersion,
  ReportBattleDate,
  // Shown before the EXE line when the row of the replay's own version and
  // the date rows gave nothing and a row of the same release served.
  ReportSameRelease,
  // Before the EXE line, for each later row of the version whose row decided:
  // {1} its line, {2} its version, {3} the deciding row's line, counted from 1.
  ReportRowShadowed,
  ReportExeFile,
  ReportExeVersion,
  // zandrel --dry-run: what the replay's header says of the battle, shown
  // when present, then what would be started and where the hand-off file
  // would go.
  // The edition of the other realm by the name its game gives itself (the
  // first is "World of Tanks" everywhere), and a report line of the
  // replay's; the row of the other edition passed over for the replay's:
  // {1} its line, {2} its version, {3} its edition, {4} the deciding line.
  EditionLesta,
  EditionUnknown,
  ReportEdition,
  ReportRowOtherEdition,
  // zandrel --list: a replay's result, its client, and the footer.
  ListVictory,
  ListDefeat,
  ListDraw,
  ListLesta,
  // No client for a replay; with {1}, the nearest version that has one.
  ListNone,
  ListNoneNearest,
  ListUnreadable,
  // The footer: {1} the number of replays a client plays, its path
  // following; {1} the number no client plays.
  ListPlayedBy,
  ListUnplayable,
  ListNothing,
  ListPathsFileUnread,
  ReportPlayer,
  ReportTank,
  ReportMap,
  ReportBattleTime,
  ReportCommand,
  ReportWinePrefix,
  // A variable the client's start sets, other than WINEPREFIX: "NAME=value".
  ReportVariable,
  ReportHandOffFile,
  DryRunDone,
  // zandrel --help; the paths file (HintPathsFile) and the log follow, each
  // with its full path.
  LauncherHelp,
  HelpLogFile,
  LauncherUsage,
  // An option given, and no replay after it.
  NoReplayGiven,
  // Either program, with the option after it.
  UnknownOption,
  ReplayNotFound,
  NoSuitableExe,
  // The client a row names that is not there follows on a line of its own.
  ExeNotFound,
  // The lines that follow NoSuitableExe or ExeNotFound: what the replay
  // needs, the paths file read, the versions nearest to the replay's whose
  // client exists (HintNearest: {1} the older, HintOlder or HintNoneOlder;
  // {2} the newer, HintNewer or HintNoneNewer), and what to do.
  HintVersion,
  HintNoVersion,
  // Shown in HintNoVersion's place, or before HintVersion, when the replay's
  // header could not be read whole (see GetDateFromHeader).
  HintHeaderUnread,
  HintPathsFile,
  HintNearest,
  HintOlder,
  HintNoneOlder,
  HintNewer,
  HintNoneNewer,
  HintInstallOrSetup,
  // After the open error of a paths file that is not there: where it was
  // looked for, each path on a line of its own, and what writes it.
  HintPathsLookedFor,
  HintRunSetup,
  // Windows, for a program started from the temporary folder, as Explorer
  // starts a program opened inside a zip file; in HintRunSetup's place.
  HintUnpackZip,
  // A path the system gave (the replay's, the program's folder, the temporary
  // folder) that the ANSI file functions cannot take; the path follows on a
  // line of its own, with "?" for what the code page cannot spell.
  PathNotInCodePage,
  PathTooLong,
  // Linux only: a Windows client needs wine.
  WineNotFound,
  // Linux only: a client in a Steam library is started through Proton; the
  // library follows on a line of its own.
  ProtonNotFound,
  // Linux only: what stops a Steam client's start before anything is
  // started; the file, folder or Proton follows on a line of its own.
  SteamFileDamaged,
  SteamFromFlathub,
  SteamPrefixMissing,
  // {1} the runtime that is missing.
  RuntimeMissing,
  // {1} the Proton's version, {2} the prefix's.
  ProtonOlder,
  // Linux only: a Lutris or Bottles file that could say which Wine starts the
  // client cannot be read as YAML; the file follows on a line of its own.
  SettingsFileDamaged,
  // Linux only: what would start the client (the client, a Wine, a Proton,
  // its runtime, umu) or its prefix may be changed by another user, who
  // could make it run anything as the player; the path and who follow.
  OthersFile,
  EveryUser,
  // Linux only: a Lutris game whose Wine is a Proton build starts through
  // umu, which is not installed.
  UmuNotFound,
  // Linux only: the Wine a client's prefix is kept with (a Lutris game's, a
  // bottle's) is missing; another would upgrade the prefix and could break it,
  // so none is started. The missing wine follows on a line of its own.
  RunnerWineNotFound,
  // Linux only: a bottle of Bottles from Flathub, whose runners run only
  // inside its sandbox, is started through flatpak, which is not on the PATH;
  // nothing is started. The bottle follows on a line of its own.
  FlatpakNotFound,
  // Linux only, PortProton: the Wine build its settings choose for a client is
  // older than the one its prefix last ran with (the prefix's .wine_ver),
  // which would set the prefix back; nothing is started. The build's folder
  // follows on a line of its own.
  // {1} the build chosen, {2} the prefix's last.
  PortProtonWineOlder,
  // Linux only: a client of PortProton from Flathub is started inside its
  // sandbox by the flatpak program, which is not on the PATH. PortProton's
  // folder follows on a line of its own.
  PortProtonFlatpakMissing,
  // A program that cannot be started (the client, or what starts it), found
  // before the start or by it: this line with what it is, the path it is
  // started from on a line of its own, then the system's error
  // (SystemErrorText). A dry run that finds it says the same.
  NotStartedClient,
  NotStartedWine,
  NotStartedProton,
  NotStartedSteamRuntime,
  NotStartedUmu,
  NotStartedFlatpak,
  // Linux only: the private temporary folder and the one in the user's cache
  // that stands in for it, when neither serves (a link, no folder, another
  // user's, or one that cannot be made); each path follows on a line of its own.
  TempFolderRefused,
  // A replay whose path holds a line break, which the line-based hand-off
  // file cannot carry; the path follows on a line of its own.
  ReplayPathLineBreak,
  // A file far larger than any real one (the paths file); its path follows.
  FileTooLarge,
  // What to do about a file that could not be written, by what the system
  // said: make room, give the right to write, or see what holds it.
  WriteHintNoSpace,
  WriteHintNoRight,
  WriteHintOther,
  // zandrel-setup.
  SetupFound,
  SetupColumnVersion,
  SetupColumnRegion,
  SetupColumnPath,
  SetupColumnRow,
  SetupRowReplaced,
  SetupRowAdded,
  SetupRowUnchanged,
  SetupRowKept,
  SetupRowDuplicate,
  SetupRowUnwritable,
  SetupRowFilled,
  // What a dry run would do to a row.
  SetupRowWouldReplace,
  SetupRowWouldAdd,
  SetupRowWouldFill,
  SetupRowOthers,
  SetupRowUnreadable,
  SetupFolderMissing,
  // A Steam file (a library list, an app manifest) that is not what Steam
  // writes: its path follows.
  SetupSteamFileDamaged,
  SetupNothingFound,
  SetupNameAFolder,
  SetupPathsUpdated,
  SetupPathsBackup,
  // The player's own paths file, made on its first run from a copy of the
  // one beside the program: the paths of the new file, of the one copied and
  // of the copy kept as the backup follow.
  SetupPathsCreated,
  SetupPathsStartedFrom,
  SetupPathsCopyKept,
  SetupPathsUnchanged,
  SetupDryRun,
  SetupRegistered,
  SetupConfirmOpenWith,
  SetupRegisteredDesktop,
  // Registered, but another program stays the default for some replay types:
  // this line with the launcher's path, then one per such type ({1}: an
  // extension on Windows, a MIME type on Linux) with that program's name
  // after it, then how to choose Zandrel.
  SetupRegisteredNotDefault,
  SetupDefaultStays,
  SetupDefaultUnnamed,
  SetupChooseZandrel,
  // The MIME types that stay another's follow, separated by spaces.
  SetupChooseZandrelDesktop,
  SetupDesktopEntryMissing,
  SetupToolFailed,
  SetupUnregistered,
  // Linux: the user's configuration folder, where the desktop keeps which
  // program opens a file type (mimeapps.list), cannot be made or written;
  // nothing is registered. The folder follows on a line of its own.
  SetupSettingsUnwritable,
  // Windows, --unregister: replays open with another copy of Zandrel, whose
  // registration stays; its launcher's path follows.
  SetupOtherCopyRegistered,
  // The folder of the player's own paths file could not be made; it follows.
  SetupFolderNotMade,
  SetupLauncherMissing,
  SetupUsage,
  // zandrel-setup --help; the paths file (HintPathsFile) and its backup
  // follow, each with its full path.
  SetupHelp,
  SetupHelpBackup,
  SetupOptionsClash,
  SetupPressEnter,
  SetupFileTypeName,
  Count
};

} // namespace zandrel::texts
