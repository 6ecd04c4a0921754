#include "setup/setup_run.h"

#include "base/error.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "selection/client_edition.h"
#include "selection/paths_file.h"
#include "selection/row_file.h"
#include "setup/discovery.h"
#include "setup/paths_update.h"
#include "setup/setup_report.h"
#include "text/command_options.h"
#include "text/console_lines.h"

namespace zandrel {
namespace {

struct Options {
  bool Help = false;
  bool Version = false;
  bool DryRun = false;
  bool Register = false;
  bool Unregister = false;
  bool Everything = false;
  std::vector<std::string> Folders;
};

enum SetupFlag : unsigned {
  HelpFlag = 1,
  VersionFlag = 2,
  DryRunFlag = 4,
  RegisterFlag = 8,
  UnregisterFlag = 16
};

constexpr OptionName SetupOptionNames[] = {
    {"--help", HelpFlag},         {"-h", HelpFlag},
    {"--version", VersionFlag},   {"--dry-run", DryRunFlag},
    {"--register", RegisterFlag}, {"--unregister", UnregisterFlag}};

Options ParseOptions(const std::vector<std::string> &Arguments) {
  CommandOptions Read =
      ReadOptions(Arguments, {.Names = SetupOptionNames, .Usage = Say(texts::SetupUsage)});
  Options Result{.Help = Read.Has(HelpFlag),
                 .Version = Read.Has(VersionFlag),
                 .DryRun = Read.Has(DryRunFlag),
                 .Register = Read.Has(RegisterFlag),
                 .Unregister = Read.Has(UnregisterFlag),
                 .Everything = Arguments.empty(),
                 .Folders = {}};
  // An empty argument names no folder.
  for (std::size_t Index : Read.Positionals)
    if (!Arguments[Index].empty())
      Result.Folders.push_back(Arguments[Index]);
  // A dry run writes nothing, the registry included.
  if ((Result.Register && Result.Unregister) ||
      (Result.DryRun && (Result.Register || Result.Unregister)))
    throw UsageError(Say(texts::SetupOptionsClash), Say(texts::SetupUsage));
  return Result;
}

std::string ProgramFolderFile(std::string_view Name) {
  return GetCurrApplicationPath() + std::string(Name);
}

// How the paths file spells text, as the launcher reads it: UTF-8 on Linux
// when it is valid UTF-8, and on Windows when it starts with the UTF-8 mark;
// otherwise the system's ANSI code page on Windows, and on Linux the
// Windows-1251 of a file from a Russian Windows. New rows are written in the
// file's own encoding.
class FileSpelling {
public:
  explicit FileSpelling(std::string_view FileBytes)
      : Utf8(platform::NarrowTextIsUtf8 ? IsValidUtf8(FileBytes)
                                        : FileBytes.substr(0, Utf8Mark.size()) == Utf8Mark) {}

  // A text of the file as the launcher reads it.
  std::string AsRead(std::string_view FileText) const {
    if (Narrow())
      return std::string(FileText);
    bool Exact = false;
    return Utf8 ? platform::NarrowFromUtf8(FileText, Exact) : Cp1251ToUtf8(FileText);
  }

  // A text of ours as the file spells it; nullopt when it cannot.
  std::optional<std::string> AsFile(const std::string &Text) const {
    if (Narrow())
      return Text;
    std::string Bytes = Utf8 ? platform::Utf8FromNarrow(Text) : Utf8ToCp1251(Text);
    if (AsRead(Bytes) != Text)
      return std::nullopt;
    return Bytes;
  }

private:
  bool Narrow() const { return Utf8 == platform::NarrowTextIsUtf8; }
  bool Utf8;
};

bool Writable(const std::string &Path) {
  try {
    platform::CheckWritable(Path);
    return true;
  } catch (const Error &) {
    return false;
  }
}

// The paths file the launcher reads, unless it is the one of an install the
// player cannot write: then the player's own, started from that one.
std::string PathsFileToFill(const std::string &Read, bool DryRun) {
  std::optional<std::string> Own = PlayersPathsPath();
  if (!Own || Read == *Own || !platform::FileExists(Read) || Writable(Read))
    return Read;
  std::string Folder = Own->substr(0, Own->rfind('/'));
  if (!DryRun && !platform::MakeFolders(Folder))
    throw Error(Str(texts::SetupFolderNotMade) + Folder);
  return *Own;
}

void UpdatePathsFile(const Options &Run) {
  std::string ReadFrom = WotPathsPath();
  std::string PathsFile = PathsFileToFill(ReadFrom, Run.DryRun);
  Discovery Found = FindClients(SearchSettings::FromEnvironment(Run.Folders));
  // Two set-ups at once (a double click twice, a login script) take turns
  // from reading to replacing: the second reads what the first wrote. A dry
  // run makes no lock file, and goes on without one.
  platform::FileLock Turn(PathsFile + ".lock", !Run.DryRun);
  // The player's own file another set-up made while this one looked for
  // clients is the one to read, or its rows would be lost.
  if (ReadFrom != PathsFile && platform::FileExists(PathsFile))
    ReadFrom = PathsFile;
  std::string Old = ReadPathsFile(ReadFrom);
  FileSpelling Spelling(Old);
  // A row's file as the launcher names it, never from the current folder.
  RowFileRules Rules = RowFileRulesFor(PathsFile);
  PathsUpdate Update = UpdatePathsText(
      Old, Found.Clients,
      [&](const std::string &Value) {
        return platform::FileExists(RowFile(Spelling.AsRead(Value), Rules));
      },
      platform::SameTextIgnoringCase,
      [&](const std::string &Text) { return Spelling.AsFile(Text); },
      [&](const std::string &Value) {
        return EditionOfClient(RowFile(Spelling.AsRead(Value), Rules));
      });
  for (RowOutcome &Outcome : Update.Outcomes) {
    Outcome.RowName = Spelling.AsRead(Outcome.RowName);
    Outcome.RowValue = Spelling.AsRead(Outcome.RowValue);
  }
  for (const std::string &Line : ReportLines(Found, Update, Run.DryRun))
    ConsoleBytesLine(Line);
  if (Run.DryRun)
    return ConsolePathLine(Say(texts::SetupDryRun), PathsFile);
  if (!Update.Changed)
    return ConsolePathLine(Say(texts::SetupPathsUnchanged), ReadFrom);
  // A paths file that cannot be written is named first, whatever its lock;
  // the player's own is new on its first run.
  bool Created = !platform::FileExists(PathsFile);
  if (!Created)
    platform::CheckWritable(PathsFile);
  Turn.Require();
  std::string Backup = PathsFile + ".bak";
  platform::ReplaceFileAtomically(Backup, Old, PathsFile);
  platform::ReplaceFileAtomically(PathsFile, Update.Text, PathsFile);
  if (!Created) {
    ConsolePathLine(Say(texts::SetupPathsUpdated), PathsFile);
    return ConsolePathLine(Say(texts::SetupPathsBackup), Backup);
  }
  ConsolePathLine(Say(texts::SetupPathsCreated), PathsFile);
  ConsolePathLine(Say(texts::SetupPathsStartedFrom), ReadFrom);
  ConsolePathLine(Say(texts::SetupPathsCopyKept), Backup);
}

platform::FileAssociation ReplayTypes() {
  std::string Own = platform::GetExecutablePath();
  bool Windows =
      Own.size() > 4 && platform::SameTextIgnoringCase(Own.substr(Own.size() - 4), ".exe");
  platform::FileAssociation Types;
  Types.Launcher = ProgramFolderFile(Windows ? "zandrel.exe" : "zandrel");
  Types.ProgId = "Zandrel.Replay";
  Types.FriendlyName = Str(texts::SetupFileTypeName);
  Types.Extensions = {".wotreplay", ".mtreplay"};
  Types.DesktopEntry = "zandrel.desktop";
  return Types;
}

// A text whose {1} stands for the value given, for the console.
std::string Filled(texts::Id Which, const std::string &Value) {
  return texts::FillText(platform::StrToOem(Say(Which)), {platform::PathForConsole(Value)});
}

// Registered, and yet not the default for every type: which program stays
// the default of each, and how the player chooses Zandrel.
void SayOtherDefaults(const platform::FileAssociation &Types,
                      const std::vector<platform::OtherDefault> &Others, bool Windows) {
  ConsolePathLine(Say(texts::SetupRegisteredNotDefault), Types.Launcher);
  std::string Listed;
  for (const platform::OtherDefault &Other : Others) {
    if (Other.Program.empty())
      ConsoleBytesLine(Filled(texts::SetupDefaultUnnamed, Other.Type));
    else
      ConsoleBytesLine(Filled(texts::SetupDefaultStays, Other.Type) +
                       platform::PathForConsole(Other.Program));
    Listed += (Listed.empty() ? "" : " ") + Other.Type;
  }
  if (Windows)
    return ConsoleLine(Say(texts::SetupChooseZandrel));
  ConsolePathLine(Say(texts::SetupChooseZandrelDesktop), Listed);
}

void Register() {
  platform::FileAssociation Types = ReplayTypes();
  if (!platform::FileExists(Types.Launcher))
    throw Error(Str(texts::SetupLauncherMissing) + Types.Launcher);
  platform::AssociationOutcome Outcome = platform::RegisterFileTypes(Types);
  bool Windows = Outcome == platform::AssociationOutcome::ProgIdRegistered;
  if (Windows || Outcome == platform::AssociationOutcome::DesktopDefaultSet) {
    std::vector<platform::OtherDefault> Others = platform::OtherDefaults(Types);
    if (!Others.empty())
      return SayOtherDefaults(Types, Others, Windows);
  }
  switch (Outcome) {
  case platform::AssociationOutcome::ProgIdRegistered:
    ConsolePathLine(Say(texts::SetupRegistered), Types.Launcher);
    return ConsoleLine(Say(texts::SetupConfirmOpenWith));
  case platform::AssociationOutcome::DesktopDefaultSet:
    return ConsolePathLine(Say(texts::SetupRegisteredDesktop), Types.Launcher);
  case platform::AssociationOutcome::DesktopEntryMissing:
    return ConsoleLine(Say(texts::SetupDesktopEntryMissing));
  case platform::AssociationOutcome::ToolFailed:
    throw Error(Str(texts::SetupToolFailed));
  default:
    return ConsoleLine(Say(texts::SetupToolFailed));
  }
}

// Another copy's registration is the one replays open with: it stays, and
// the player is told whose it is.
void Unregister() {
  platform::FileAssociation Types = ReplayTypes();
  if (std::optional<std::string> Other = platform::OtherCopyRegistered(Types))
    return ConsolePathLine(Say(texts::SetupOtherCopyRegistered), *Other);
  platform::UnregisterFileTypes(Types);
  ConsolePathLine(Say(texts::SetupUnregistered), Types.Launcher);
}

void ShowHelp() {
  std::string PathsFile = WotPathsPath();
  ConsoleText(Say(texts::SetupHelp));
  ConsolePathLine(Say(texts::HintPathsFile), PathsFile);
  ConsolePathLine(Say(texts::SetupHelpBackup), PathsFile + ".bak");
}

void RunOptions(const Options &Run) {
  if (Run.Help)
    return ShowHelp();
  if (Run.Version)
    return ConsoleLine(texts::VersionLine("zandrel-setup"));
  if (Run.Unregister)
    return Unregister();
  if (!Run.Register || Run.Everything || Run.DryRun || !Run.Folders.empty())
    UpdatePathsFile(Run);
  if (Run.Register || Run.Everything)
    Register();
}

} // namespace

void RunSetup(const std::vector<std::string> &Arguments) { RunOptions(ParseOptions(Arguments)); }

void EndSetup(bool, std::string_view) {
  // Started from the file manager (a double click, a folder dropped on it),
  // the program has a console of its own that closes when it ends: the
  // window stays until the player has read it, whatever happened.
  if (platform::OwnsConsole()) {
    ConsoleLine(Say(texts::SetupPressEnter));
    platform::WaitForEnter();
  }
}

} // namespace zandrel
