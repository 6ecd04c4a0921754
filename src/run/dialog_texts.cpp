/*
 * Turns one message into the text each dialog tool needs. DialogLines comes first: it cuts the
 * message into words, shortens the long ones and drops carriage returns. The other functions take
 * those lines and escape them or put them into ASCII.
 */
#include "run/dialog_texts.h"

#include "base/ascii_text.h"
#include "text/letters.h"

#include <algorithm>

namespace zandrel {
namespace {

// & < > as the entities of XML and of Qt's rich text.
std::string MarkupEscaped(std::string_view Text) {
  std::string Escaped;
  for (char C : Text)
    if (C == '&')
      Escaped += "&amp;";
    else if (C == '<')
      Escaped += "&lt;";
    else if (C == '>')
      Escaped += "&gt;";
    else
      Escaped += C;
  return Escaped;
}

// A backslash for each that the tool's escapes turn back into one.
std::string BackslashesDoubled(std::string_view Text) {
  std::string Doubled;
  for (char C : Text) {
    if (C == '\\')
      Doubled += '\\';
    Doubled += C;
  }
  return Doubled;
}

} // namespace

std::string DialogLines(std::string_view Message) {
  std::string Lines;
  for (std::size_t Start = 0; Start < Message.size();) {
    // After the last separator the end is the message's size, so the last word is taken whole and
    // the step past it ends the loop.
    std::size_t End = std::min(Message.find_first_of(" \r\n", Start), Message.size());
    Lines += ShortenedPath(Message.substr(Start, End - Start), DialogWordWidth);
    // The separator itself is kept, so spaces in a row stay as many as they were.
    if (End < Message.size() && Message[End] != '\r')
      Lines += Message[End];
    Start = End + 1;
  }
  return Lines;
}

std::string KdialogText(std::string_view Lines) {
  return "<p style=\"white-space:pre-wrap\">" + BackslashesDoubled(MarkupEscaped(Lines)) + "</p>";
}

std::string NotificationBody(std::string_view Lines) {
  return BackslashesDoubled(MarkupEscaped(Lines));
}

std::string XmessageText(std::string_view Lines) { return AsciiTransliteration(Lines); }

} // namespace zandrel
