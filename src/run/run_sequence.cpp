#include "run/run_sequence.h"

#include "base/command_line.h"
#include "base/error.h"
#include "base/texts.h"
#include "installs/start_check.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "replay/header.h"
#include "run/desktop_dialog.h"
#include "run/handoff.h"
#include "run/log.h"
#include "run/missing_paths_file.h"
#include "run/replay_list.h"
#include "selection/client_choice.h"
#include "selection/client_edition.h"
#include "selection/clients_at_hand.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "selection/row_file.h"
#include "text/command_options.h"
#include "text/console_lines.h"
#include "text/json_text.h"
#include "text/trim.h"

namespace zandrel {
namespace {

// The launcher's command line: options, then the replay (its index among
// the arguments); what follows the replay is never taken as an option.
struct LauncherOptions {
  bool Help = false;
  bool Version = false;
  bool DryRun = false;
  bool List = false; // --list: every positional is a folder or a replay
  bool Json = false;
  ListFilter Filter = ListFilter::All;
  std::optional<std::size_t> Replay;
  std::vector<std::size_t> Places;
};

enum LauncherFlag : unsigned {
  HelpFlag = 1,
  VersionFlag = 2,
  DryRunFlag = 4,
  ListFlag = 8,
  JsonFlag = 16,
  PlayableFlag = 32,
  UnplayableFlag = 64
};

constexpr OptionName LauncherOptionNames[] = {
    {"--help", HelpFlag},         {"-h", HelpFlag},
    {"--version", VersionFlag},   {"--dry-run", DryRunFlag},
    {"--list", ListFlag},         {"--json", JsonFlag},
    {"--playable", PlayableFlag}, {"--unplayable", UnplayableFlag}};

// The arguments as text, to tell an option from a path before the path is
// taken.
std::vector<std::string> ArgumentTexts(int Argc, char **Argv) {
  std::vector<std::string> Texts;
  while (std::optional<std::string> Argument = platform::ArgumentTextAt(Argc, Argv, Texts.size()))
    Texts.push_back(std::move(*Argument));
  return Texts;
}

// Both filters, or neither, show every replay.
ListFilter FilterOf(const CommandOptions &Read) {
  if (Read.Has(PlayableFlag) == Read.Has(UnplayableFlag))
    return ListFilter::All;
  return Read.Has(PlayableFlag) ? ListFilter::Playable : ListFilter::Unplayable;
}

// A replay path never starts with "-" in practice; "--" ends the options
// for one that does. The replay itself is taken later, after the banner,
// as a path that may fail to convert.
LauncherOptions ParseOptions(int Argc, char **Argv) {
  std::vector<std::string> Arguments = ArgumentTexts(Argc, Argv);
  CommandOptions Read = ReadOptions(Arguments, {.Names = LauncherOptionNames,
                                                .Usage = Say(texts::LauncherUsage),
                                                .FirstPositionalEnds = true});
  LauncherOptions Result{.Help = Read.Has(HelpFlag),
                         .Version = Read.Has(VersionFlag),
                         .DryRun = Read.Has(DryRunFlag),
                         .List = Read.Has(ListFlag),
                         .Json = Read.Has(JsonFlag),
                         .Filter = FilterOf(Read),
                         .Replay = std::nullopt,
                         .Places = {}};
  if (Result.List) {
    Result.Places = Read.Positionals;
    return Result;
  }
  if (!Read.Positionals.empty())
    Result.Replay = Read.Positionals.front();
  // Only a run without any argument shows the help for the file manager.
  if (!Arguments.empty() && !Result.Replay && !Result.Help && !Result.Version)
    throw UsageError(Say(texts::NoReplayGiven), Say(texts::LauncherUsage));
  return Result;
}

// --help: the options, and where the paths file and the log are.
void ShowOptions() {
  ConsoleText(Say(texts::LauncherHelp));
  ConsoleLine(Str(texts::HintPathsFile) + WotPathsPath());
  ConsoleLine(Str(texts::HelpLogFile) + LogPath());
}

void ShowHelp() {
  Log(Say(texts::HelpTitle));
  if (platform::RunsWindowsPrograms) {
    Log(Say(texts::HelpContextMenu));
    Log(Say(texts::HelpOpenWith));
  } else {
    Log(Say(texts::HelpLinuxRunSetup));
    Log(Say(texts::HelpLinuxDoubleClick));
  }
  Log(std::string(texts::HelpIndent) + platform::GetExecutablePath());
  Log(texts::HelpIndent);
  Log(Say(texts::HelpPathsFile));
  Log(texts::HelpSpace);
  Log(texts::HelpEnter);
  platform::WaitForEnter();
}

void Report(std::string_view Literal, const std::string &Value) {
  Log(std::string(Literal) + Value);
}

// The nearest versions below and above the replay's whose client exists.
std::string NearestVersions(const VersionNeighbours &Near) {
  std::string Older =
      Near.Lower ? Fill(texts::HintOlder, {Near.Lower->Name}) : Str(texts::HintNoneOlder);
  std::string Newer =
      Near.Higher ? Fill(texts::HintNewer, {Near.Higher->Name}) : Str(texts::HintNoneNewer);
  return Fill(texts::HintNearest, {Older, Newer});
}

// What a no-client error goes on with: what the replay needs, where the
// rows were read, and which versions nearby have a client.
std::string NoClientFacts(const RunState &State, const std::string &PathsFile,
                          std::string_view PathsText, const RowFileRules &Rules,
                          std::optional<std::vector<VersionRow>> &Rows) {
  std::string Facts = "\r\n";
  if (!State.HeaderRead)
    Facts += Str(texts::HintHeaderUnread) + "\r\n";
  if (State.XmlVer.empty())
    return Facts + (State.HeaderRead ? Str(texts::HintNoVersion) + "\r\n" : "") +
           Str(texts::HintPathsFile) + PathsFile;
  Facts += Str(texts::HintVersion) + OneLineText(State.XmlVer) + "\r\n" +
           Str(texts::HintPathsFile) + PathsFile;
  if (SplitVersion(State.XmlVer).Numbers.empty())
    return Facts;
  if (!Rows)
    Rows = RowsWithClient(PathsText, Rules, platform::FileExists);
  return Facts + "\r\n" + NearestVersions(NeighboursOf(*Rows, State.XmlVer));
}

// The lines after a no-client error, in the dialog as on the console: the
// facts, then what the player can do.
std::string NoClientHint(const RunState &State, const std::string &PathsFile,
                         std::string_view PathsText, const RowFileRules &Rules,
                         std::optional<std::vector<VersionRow>> &Rows) {
  return NoClientFacts(State, PathsFile, PathsText, Rules, Rows) + "\r\n" +
         Str(texts::HintInstallOrSetup);
}

// A report line for each later row of the version whose row decided, but
// for a row whose client is of another edition than the deciding one's: a
// replay of that edition takes it.
void ReportShadowedRows(std::string_view PathsText, const std::string &XmlVer,
                        std::size_t VersionLine, const RowFileRules &Rules,
                        const std::string &ExeFile) {
  if (VersionLine == 0)
    return;
  std::vector<NumberedRow> Later =
      LaterRowsNamed(PathsText, VersionLine, XmlVer, platform::SameTextIgnoringCase);
  Edition Deciding = Later.empty() ? Edition::Unknown : EditionOfClient(ExeFile);
  std::vector<std::string_view> Lines =
      Later.empty() ? std::vector<std::string_view>() : SplitLines(PathsText);
  for (const NumberedRow &Row : Later) {
    Edition Other = EditionOfClient(
        RowFile(Trim(SplitRow(Lines[Row.Line - 1]).value_or(PathsRow{}).Value), Rules));
    if (Deciding == Edition::Unknown || Other == Edition::Unknown || Other == Deciding)
      Log(texts::ShadowedRowText(Row.Line, Row.Name, VersionLine));
  }
}

// The client from the paths file: the file the row for the version or the
// date names, else a row of the same release whose client exists. Raises
// the no-client errors with their hint.
void ChooseExeFile(RunState &State) {
  std::string PathsFile = WotPathsPath();
  std::string PathsText = platform::NarrowFromTextFile(ReadWotPaths(PathsFile));
  RowFileRules Rules = RowFileRulesFor(PathsFile);
  ClientChoice Choice =
      ChooseClientForReplay(PathsText, Rules, State.FileDate, State.XmlVer, State.Recorded);
  // The row of the other edition passed over for the replay's.
  if (Choice.OtherEdition)
    Log(texts::OtherEditionRowText(Choice.OtherEdition->Line, Choice.OtherEdition->Name,
                                   EditionName(Choice.OtherEdition->Of), Choice.VersionLine));
  State.ExeFile = Choice.Exe;
  ReportShadowedRows(PathsText, State.XmlVer, Choice.VersionLine, Rules, State.ExeFile);
  if (!Choice.SameRelease.empty())
    Report(Say(texts::ReportSameRelease), Choice.SameRelease);
  // The rows whose client exists, looked for only when no row fits.
  std::optional<std::vector<VersionRow>> &Rows = Choice.Rows;
  Report(Say(texts::ReportExeFile), State.ExeFile);
  if (State.ExeFile.empty())
    throw Error(Str(texts::NoSuitableExe) + NoClientHint(State, PathsFile, PathsText, Rules, Rows));
  if (!platform::FileExists(State.ExeFile))
    throw Error(Str(texts::ExeNotFound) + "\r\n" + State.ExeFile +
                NoClientHint(State, PathsFile, PathsText, Rules, Rows));
}

// What the header says of the battle, where it says it.
void ReportBattle(const BattleFacts &Battle) {
  const std::pair<std::string_view, const std::string &> Lines[] = {
      {Say(texts::ReportPlayer), Battle.Player},
      {Say(texts::ReportTank), Battle.Vehicle},
      {Say(texts::ReportMap), Battle.Map},
      {Say(texts::ReportBattleTime), Battle.DateTime}};
  for (const auto &[Literal, Value] : Lines)
    if (!Value.empty())
      Report(Literal, Value);
}

// A command as one line: each argument that needs it quoted as a Windows
// command line reads it back.
std::string CommandText(const platform::Command &Command) {
  std::string Text;
  for (const std::string &Argument : Command.Arguments) {
    bool Plain = !Argument.empty();
    for (char C : Argument)
      Plain = Plain && static_cast<unsigned char>(C) > ' ' && C != '"';
    Text += (Text.empty() ? "" : " ") + (Plain ? Argument : QuoteParameter(Argument));
  }
  return Text;
}

// The closing stage told, not done: where the hand-off file would go and
// what would be started (raising the errors a start would meet first).
void ReportDryRun(const ClientStart &Start) {
  Report(Say(texts::ReportHandOffFile), HandOffPath(Start));
  if (Start.Fault)
    throw *Start.Fault;
  Report(Say(texts::ReportCommand), CommandText(Start.Command));
  constexpr std::string_view Prefix = "WINEPREFIX=";
  for (const std::string &Variable : Start.Command.Environment)
    if (Variable.rfind(Prefix, 0) == 0)
      Report(Say(texts::ReportWinePrefix), Variable.substr(Prefix.size()));
    else
      Report(Say(texts::ReportVariable), Variable);
  CheckStartable(Start);
  Log(Say(texts::DryRunDone));
}

} // namespace

void RunSequence(int Argc, char **Argv, bool &HelpShown) {
  LauncherOptions Options = ParseOptions(Argc, Argv);
  if (Options.Help)
    return ShowOptions();
  if (Options.Version)
    return ConsoleLine(texts::VersionLine("zandrel"));
  if (Options.List) {
    std::vector<std::string> Places;
    for (std::size_t Index : Options.Places)
      Places.push_back(platform::ArgumentAt(Argc, Argv, Index).value_or(""));
    return ListReplays(Places, Options.Json, Options.Filter);
  }

  RunState State;
  RemoveOldLog();
  Log(Say(texts::Banner));

  if (!Options.Replay) {
    ShowHelp();
    HelpShown = true;
  }
  if (Options.Replay)
    State.FileName = platform::ArgumentAt(Argc, Argv, *Options.Replay).value_or("");
  if (!platform::FileExists(State.FileName))
    throw Error(Str(texts::ReplayNotFound) + "\r\n" + State.FileName);
  // The hand-off file gives the client the path as one of its lines.
  if (State.FileName.find_first_of("\r\n") != std::string::npos)
    throw Error(Str(texts::ReplayPathLineBreak) + "\r\n" + State.FileName);

  BattleFacts Battle;
  State.FileDate =
      GetDateFromHeader(State.FileName, State.XmlVer, Options.DryRun ? &Battle : nullptr,
                        &State.HeaderRead, &State.Recorded);
  Report(Say(texts::ReportReplay), State.FileName);
  if (!State.XmlVer.empty())
    Report(Say(texts::ReportXmlVersion), OneLineText(State.XmlVer));
  Report(Say(texts::ReportBattleDate), State.FileDate);
  ReportBattle(Battle);
  if (Options.DryRun)
    Report(Say(texts::ReportEdition), EditionName(State.Recorded));

  ChooseExeFile(State);

  State.ExeVersion = GetExeVersion(State.ExeFile);
  Report(Say(texts::ReportExeVersion), State.ExeVersion);
  ClientStart Start = StartOfClient(State.ExeFile, State.FileName);
  if (Options.DryRun)
    return ReportDryRun(Start);
  CheckStartable(Start);
  Start = ReplayForClient(Start, State.FileName);
  ReplayCopyOfRun Copy(Start);
  WriteHandOffFile(Start, State.ExeVersion);
  StartClient(Start);
  Copy.Keep();
}

void EndRun(bool Failed, bool HelpShown, std::string_view Message) {
  if (!Failed)
    return;
  // A console of its own closes with the program: let the player read,
  // unless the help has just waited (then nothing asks a second time). The
  // prompt concerns the player at the window, never the log.
  if (!HelpShown && platform::OwnsConsole()) {
    ConsoleLine(texts::HelpEnter);
    platform::WaitForEnter();
  } else if (NoOneSeesTheConsole()) {
    // The log keeps the message when no dialog can show it.
    ShowInDialog(Message, DialogKind::Error);
  }
}

} // namespace zandrel
