#include "platform/dirs.h"
#include "platform/platform.h"
#include "run/desktop_dialog.h"
#include "run/trap.h"
#include "setup/setup_run.h"
#include "text/console_lines.h"

#include <string>

int main(int Argc, char **Argv) {
  using namespace zandrel;
  platform::RestrictDllSearch();
  // Started from the menu, with no terminal: what it says, its closing
  // lines or its error, is shown in a dialog at the end; where no dialog
  // can show it, standard output has it after all.
  bool Unseen = NoOneSeesTheConsole();
  platform::OutputCapture Capture;
  auto End = [&](bool Failed, std::string_view Message) {
    EndSetup(Failed, Message);
    if (!Unseen)
      return;
    std::string Said = platform::EndOutputCapture(Capture);
    if (Said.empty())
      Said = Message;
    std::string_view Shown = Said;
    while (!Shown.empty() && (Shown.back() == '\n' || Shown.back() == '\r'))
      Shown.remove_suffix(1);
    if (!Shown.empty() &&
        !ShowInDialog(Shown, Failed ? DialogKind::Error : DialogKind::Information))
      platform::WriteStdout(Said);
  };
  // The set-up keeps no log: its messages go to the console alone.
  return RunTrapped({[&] {
                       if (Unseen)
                         Capture = platform::CaptureStdout();
                       RunSetup(platform::Arguments(Argc, Argv));
                     },
                     ConsoleLine, End});
}
