#pragma once

// Reading an XML document with the system's parser: expat on Linux, XmlLite
// on Windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::platform {

// The character data directly inside one element, and where the element
// stands: the names of the elements from below the root down to it, joined
// by '/' ("meta/realm" in <version.xml><meta><realm>).
struct XmlText {
  std::string Path;
  std::string Text;
};

// Every element's text in document order (an element without text too),
// each attribute's value as the text of its element's path, '@' and its name
// ("@publisher" for <root publisher="x">), before the element's own, the
// document read in the encoding its declaration names (Windows-1251
// among them),
// in the platform's narrow encoding: UTF-8 on Linux; the ANSI code page on
// Windows, where a text the code page cannot spell that names an existing
// file is given in its short form. nullopt when the document is not
// well-formed.
std::optional<std::vector<XmlText>> ReadXmlTexts(std::string_view Document);

} // namespace zandrel::platform
