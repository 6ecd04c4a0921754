#pragma once

#include "replay/edition.h"

#include <string>
#include <string_view>

namespace zandrel {

// The values of one run, all texts in the ANSI code page.
struct RunState {
  std::string FileName;                // first command-line argument
  std::string XmlVer;                  // client version from the replay, may be empty
  std::string FileDate;                // battle stamp YYYYMMDDHH, may be empty
  std::string ExeFile;                 // the file the chosen row names (see RowFile)
  std::string ExeVersion;              // its file version text
  bool HeaderRead = true;              // whether the replay's header was read whole
  Edition Recorded = Edition::Unknown; // the edition that recorded the replay
};

// The launcher's run: the banner, the report, the hand-off file and the
// client's start. Raises the error that ends it; HelpShown tells whether the
// help, started without a replay, has waited for Enter already.
void RunSequence(int Argc, char **Argv, bool &HelpShown);

// The end of a run that failed. In a console of the program's own the
// player reads the message until Enter, unless the help has just waited;
// with no terminal in a graphical session (a desktop entry's start) a
// dialog shows it, where a dialog tool is installed.
void EndRun(bool Failed, bool HelpShown, std::string_view Message);

} // namespace zandrel
