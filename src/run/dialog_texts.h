#pragma once

// The launcher's error message as each desktop dialog tool reads the text
// it is given (see DialogCommand in desktop_dialog.cpp).

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

// A dialog is no wider than this many letters where the message would
// make it so: a word (the letters between spaces and line ends) longer than
// that is a path that no dialog breaks, and it is shortened in the middle
// (ShortenedPath).
inline constexpr std::size_t DialogWordWidth = 80;

// The message (narrow text, UTF-8) as the dialog shows it: its lines
// without carriage returns, each word longer than DialogWordWidth
// shortened. zenity --no-markup shows it as it is.
std::string DialogLines(std::string_view Message);

// kdialog reads "\\" as a backslash and "\n" as a line break, then shows
// the text as Qt's rich text when it looks like markup: the lines escaped
// (& < > as entities, every backslash doubled) inside a paragraph that
// keeps spaces and line breaks as they are.
std::string KdialogText(std::string_view Lines);

// notify-send reads its body's backslash escapes, and the notification
// server its markup: & < > as entities, every backslash doubled.
std::string NotificationBody(std::string_view Lines);

// xmessage draws with a core X font, which has no Cyrillic: the lines in
// ASCII (AsciiTransliteration).
std::string XmessageText(std::string_view Lines);

} // namespace zandrel
