/*
 * Shows a message by starting the first desktop dialog tool found, as a separate process. The
 * message is made into lines fit for a dialog, a command is built with those lines escaped the way
 * that tool reads them, and the command is started. Without a tool, or when the start fails, the
 * caller gets false.
 */
#include "run/desktop_dialog.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "run/dialog_texts.h"

#include <optional>
#include <string>

namespace zandrel {
namespace {

std::optional<platform::Command> DialogCommand(const std::string &Lines, DialogKind Kind) {
  std::string Title(texts::DialogTitle);
  bool Failed = Kind == DialogKind::Error;
  // The first tool found is the only one started: if it fails, the next is not tried.
  if (auto Tool = platform::FindOnPath("zenity"))
    return platform::Command{{*Tool, Failed ? "--error" : "--info", "--no-markup",
                              "--title=" + Title, "--text=" + Lines},
                             {}};
  if (auto Tool = platform::FindOnPath("kdialog"))
    return platform::Command{
        {*Tool, "--title", Title, Failed ? "--error" : "--msgbox", KdialogText(Lines)}, {}};
  if (auto Tool = platform::FindOnPath("notify-send"))
    return platform::Command{{*Tool, Failed ? "--urgency=critical" : "--urgency=normal",
                              "--app-name=" + Title, Title, NotificationBody(Lines)},
                             {}};
  // xmessage gets neither the title nor the kind, so an error looks like any other message.
  if (auto Tool = platform::FindOnPath("xmessage"))
    return platform::Command{{*Tool, "-center", XmessageText(Lines)}, {}};
  return std::nullopt;
}

} // namespace

bool NoOneSeesTheConsole() {
  return !platform::RunsWindowsPrograms && !platform::HasTerminal() &&
         (platform::GetEnvironment("DISPLAY") || platform::GetEnvironment("WAYLAND_DISPLAY"));
}

bool ShowInDialog(std::string_view Message, DialogKind Kind) {
  try {
    if (std::optional<platform::Command> Dialog = DialogCommand(DialogLines(Message), Kind)) {
      // True tells that the tool was started, not that the message was read.
      platform::StartDetached(*Dialog);
      return true;
    }
  } catch (const Error &) {
    // The tool would not start.
  }
  return false;
}

} // namespace zandrel
