#include "run/run_sequence.h"

#include "handoff/handoff.h"
#include "platform/platform.h"
#include "replay/header.h"
#include "run/error.h"
#include "run/log.h"
#include "run/texts.h"
#include "selection/paths_file.h"
#include "text/trim.h"

#include <exception>
#include <new>

namespace zandrel {
namespace {

void ShowHelp() {
  Log(texts::HelpTitle);
  Log(texts::HelpContextMenu);
  Log(texts::HelpOpenWith);
  Log(std::string(texts::HelpIndent) + platform::GetExecutablePath());
  Log(texts::HelpIndent);
  Log(texts::HelpPathsFile);
  Log(texts::HelpSpace);
  Log(texts::HelpEnter);
  platform::WaitForEnter();
}

void Report(std::string_view Literal, const std::string &Value) {
  Log(std::string(Literal) + Value);
}

// Best effort: nothing is left to report a failure here to.
void ReportEscapedError(const std::exception &E) noexcept {
  try {
    std::string Module = "zandrel";
    try {
      std::string Path = platform::GetExecutablePath();
      Module = Path.substr(Path.find_last_of(platform::PathSeparators) + 1);
    } catch (const std::exception &) {
    }
    std::string Class = dynamic_cast<const Error *>(&E) ? "Error" : "Exception";
    platform::WriteStderr(platform::StrToOem(texts::EscapedErrorText(Class, Module, E.what())));
  } catch (const std::bad_alloc &) {
  }
}

void RunSequence(int Argc, char **Argv) {
  RunState State;
  std::string OldLog = LogPath();
  if (platform::FileExists(OldLog))
    platform::RemoveFile(OldLog);
  Log(texts::Banner);

  std::optional<std::string> Argument = platform::FirstArgument(Argc, Argv);
  if (!Argument)
    ShowHelp();
  State.FileName = Argument.value_or("");
  if (!platform::FileExists(State.FileName))
    throw Error(texts::ReplayNotFound.str() + "\r\n" + State.FileName);

  State.FileDate = GetDateFromHeader(State.FileName, State.XmlVer);
  Report(texts::ReportReplay, State.FileName);
  if (!State.XmlVer.empty())
    Report(texts::ReportXmlVersion, State.XmlVer);
  Report(texts::ReportBattleDate, State.FileDate);

  State.ExeFile = Trim(GetBestWotEXE(State.FileDate, State.XmlVer));
  Report(texts::ReportExeFile, State.ExeFile);
  if (State.ExeFile.empty())
    throw Error(texts::NoSuitableExe.str());
  if (!platform::FileExists(State.ExeFile))
    throw Error(texts::ExeNotFound.str());

  State.ExeVersion = GetExeVersion(State.ExeFile);
  Report(texts::ReportExeVersion, State.ExeVersion);
  WriteHandOffFile(State.ExeVersion, State.FileName);
  LaunchClient(State.ExeFile, State.FileName);
}

} // namespace

int RunZandrel(int Argc, char **Argv) noexcept {
  // The one trap. Every error ends the run with its message through the log;
  // when even that fails, standard error gets what escaped.
  try {
    try {
      RunSequence(Argc, Argv);
      return 0;
    } catch (const std::bad_alloc &) {
      Log(texts::OutOfMemory);
    } catch (const std::exception &E) {
      Log(E.what());
    }
  } catch (const std::exception &E) {
    ReportEscapedError(E);
  }
  return 1;
}

} // namespace zandrel
