#pragma once

// A message shown in a dialog of the Linux desktop, for a program started
// by a desktop entry, whose console output goes nowhere a player looks.

#include <string_view>

namespace zandrel {

// True on Linux with no terminal (neither standard input nor standard
// output is one) in a graphical session (DISPLAY or WAYLAND_DISPLAY set).
bool NoOneSeesTheConsole();

enum class DialogKind { Information, Error };

// Shows the message in the first dialog tool on the PATH: zenity, kdialog,
// notify-send (critical for an error), xmessage; each given the text as it
// reads it (see dialog_texts.h). Does not wait for it. Where no tool is
// there, or it will not start, nothing is shown: false.
bool ShowInDialog(std::string_view Message, DialogKind Kind);

} // namespace zandrel
