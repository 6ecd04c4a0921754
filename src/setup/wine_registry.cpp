/*
 * Collects the install folders of games by two publishers from the text of a Wine registry file.
 * One pass cuts the text into lines; a section header closes the entry before it and decides
 * whether the next lines count. Within an uninstall entry, the publisher and location values are
 * decoded and held until the entry ends, so their order doesn't matter. Locations come back in
 * file order, repeats included.
 */
#include "setup/wine_registry.h"

#include "text/case_fold.h"
#include "text/utf8.h"

#include <optional>

namespace zandrel {
namespace {

// Backslashes are doubled once more than C++ needs, because section names in the file spell each
// one as two. The trailing separator lets only subkeys match, not the Uninstall key itself.
constexpr std::string_view UninstallKeys[] = {
    "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\",
    "Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\",
};

bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() &&
         EqualIgnoringCase1251(Text.substr(0, Prefix.size()), Prefix);
}

bool ContainsIgnoringCase(std::string_view Text, std::string_view Part) {
  for (std::size_t I = 0; I + Part.size() <= Text.size(); ++I)
    if (EqualIgnoringCase1251(Text.substr(I, Part.size()), Part))
      return true;
  return false;
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

// The value of a line "name"="value" (or "name"=str(2):"value") when its
// name is Name; Wine writes at most four hex digits after \x.
std::optional<std::string> StringValue(std::string_view Line, std::string_view Name) {
  // The 3 covers two quotes and the equals sign: for Publisher, 9 letters, the value starts at
  // byte 12.
  if (Line.size() < Name.size() + 3 || Line.front() != '"' ||
      !EqualIgnoringCase1251(Line.substr(1, Name.size()), Name) ||
      Line.substr(Name.size() + 1, 2) != "\"=")
    return std::nullopt;
  Line.remove_prefix(Name.size() + 3);
  if (Line.substr(0, 7) == "str(2):")
    Line.remove_prefix(7);
  if (Line.size() < 2 || Line.front() != '"')
    return std::nullopt;
  std::string Value;
  for (std::size_t I = 1; I < Line.size() && Line[I] != '"'; ++I) {
    // A backslash that ends the line has nothing to escape and is kept as it is.
    if (Line[I] != '\\' || I + 1 >= Line.size()) {
      Value += Line[I];
      continue;
    }
    char Escaped = Line[++I];
    if (Escaped != 'x') {
      Value += Escaped == 'n' ? '\n' : Escaped == 't' ? '\t' : Escaped;
      continue;
    }
    char32_t Code = 0;
    // Stops early at the first byte that is no hex digit, so \x41 followed by a space gives "A".
    for (int Digits = 0; Digits < 4 && I + 1 < Line.size() && HexDigit(Line[I + 1]) >= 0; ++Digits)
      Code = Code * 16 + static_cast<char32_t>(HexDigit(Line[++I]));
    AppendUtf8(Value, Code);
  }
  return Value;
}

bool IsUninstallSection(std::string_view Line) {
  if (Line.empty() || Line.front() != '[')
    return false;
  Line.remove_prefix(1);
  for (std::string_view Key : UninstallKeys)
    if (StartsWithIgnoringCase(Line, Key))
      return true;
  return false;
}

} // namespace

bool IsGamePublisher(std::string_view Publisher) {
  return ContainsIgnoringCase(Publisher, "Wargaming") || ContainsIgnoringCase(Publisher, "Lesta");
}

std::vector<std::string> UninstallLocationsInRegFile(std::string_view Text) {
  std::vector<std::string> Locations;
  bool InEntry = false;
  std::string Publisher, Location;
  auto Finish = [&] {
    if (InEntry && IsGamePublisher(Publisher) && !Location.empty())
      Locations.push_back(Location);
    Publisher.clear();
    Location.clear();
  };
  while (!Text.empty()) {
    std::size_t End = Text.find('\n');
    std::string_view Line = Text.substr(0, End);
    // The last line may lack a line end; npos must not reach remove_prefix.
    Text.remove_prefix(End == std::string_view::npos ? Text.size() : End + 1);
    if (!Line.empty() && Line.back() == '\r')
      Line.remove_suffix(1);
    if (!Line.empty() && Line.front() == '[') {
      // Must run before InEntry changes, since it judges the section just ended.
      Finish();
      InEntry = IsUninstallSection(Line);
    } else if (InEntry) {
      if (auto Value = StringValue(Line, "Publisher"))
        Publisher = *Value;
      else if (auto Folder = StringValue(Line, "InstallLocation"))
        Location = *Folder;
    }
  }
  // No header follows the last section, so it is closed here.
  Finish();
  return Locations;
}

} // namespace zandrel
