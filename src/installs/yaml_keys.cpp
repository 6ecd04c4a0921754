#include "installs/yaml_keys.h"

#include "base/utf8.h"
#include "platform/platform.h"

#include <algorithm>
#include <utility>

namespace zandrel {
namespace {

using Scalar = std::pair<std::string, std::string_view>; // the value, the text after it

bool IsSpace(char C) { return C == ' ' || C == '\t'; }

std::string_view TrimSpaces(std::string_view Text) {
  while (!Text.empty() && IsSpace(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && IsSpace(Text.back()))
    Text.remove_suffix(1);
  return Text;
}

// Nothing but spaces and a comment after a scalar.
bool EndsTheLine(std::string_view Rest) {
  Rest = TrimSpaces(Rest);
  return Rest.empty() || Rest.front() == '#';
}

std::optional<char32_t> HexCode(std::string_view Body, std::size_t &Pos, std::size_t Digits) {
  if (Body.size() - Pos < Digits)
    return std::nullopt;
  std::optional<char32_t> Number = HexNumber(Body.substr(Pos, Digits));
  if (!Number)
    return std::nullopt;
  Pos += Digits;
  char32_t Code = *Number;
  // A zero would cut a path short; a surrogate is no character.
  if (Code == 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
    return std::nullopt;
  return Code;
}

// One escape after a backslash at Pos, appended to Out; false for one we do
// not know, and for the line break that continues the scalar on the next
// line.
bool Unescape(std::string_view Body, std::size_t &Pos, std::string &Out) {
  static constexpr std::string_view Simple = "abtnvfre \"/\\\t";
  static constexpr std::string_view Meaning = "\a\b\t\n\v\f\r\x1b \"/\\\t";
  if (Pos >= Body.size())
    return false;
  char C = Body[Pos++];
  if (std::size_t At = Simple.find(C); At != std::string_view::npos) {
    Out += Meaning[At];
    return true;
  }
  static constexpr std::pair<char, char32_t> Named[] = {
      {'N', 0x85}, {'_', 0xA0}, {'L', 0x2028}, {'P', 0x2029}};
  for (auto [Name, Code] : Named)
    if (C == Name) {
      AppendUtf8(Out, Code);
      return true;
    }
  std::size_t Digits = C == 'x' ? 2 : C == 'u' ? 4 : C == 'U' ? 8 : 0;
  std::optional<char32_t> Code = Digits ? HexCode(Body, Pos, Digits) : std::nullopt;
  if (Code)
    AppendUtf8(Out, *Code);
  return Code.has_value();
}

// A quoted scalar that closes on its line; nullopt otherwise.
std::optional<Scalar> Quoted(std::string_view Body) {
  char Quote = Body.front();
  std::string Value;
  for (std::size_t Pos = 1; Pos < Body.size();) {
    char C = Body[Pos++];
    if (C == Quote && Quote == '\'' && Pos < Body.size() && Body[Pos] == '\'') {
      Value += '\'';
      ++Pos;
    } else if (C == Quote) {
      return Scalar{Value, Body.substr(Pos)};
    } else if (C == '\\' && Quote == '"') {
      if (!Unescape(Body, Pos, Value))
        return std::nullopt;
    } else {
      Value += C;
    }
  }
  return std::nullopt;
}

// A plain scalar cannot start with an indicator, nor with "- ", "? " or ": ".
bool StartsPlain(std::string_view Body) {
  static constexpr std::string_view Indicators = ",[]{}#&*!|>'\"%@`";
  if (Body.empty() || Indicators.find(Body.front()) != std::string_view::npos)
    return false;
  bool Lone = Body.size() == 1 || IsSpace(Body[1]);
  return !(Lone && (Body.front() == '-' || Body.front() == '?' || Body.front() == ':'));
}

// The key of a "key:" or "key: value" line, and the text after the colon.
std::optional<Scalar> KeyOf(std::string_view Body) {
  if (Body.front() == '"' || Body.front() == '\'') {
    std::optional<Scalar> Key = Quoted(Body);
    if (!Key)
      return std::nullopt;
    std::string_view Rest = TrimSpaces(Key->second);
    if (Rest.empty() || Rest.front() != ':' || (Rest.size() > 1 && !IsSpace(Rest[1])))
      return std::nullopt;
    return Scalar{Key->first, Rest.substr(1)};
  }
  if (!StartsPlain(Body))
    return std::nullopt;
  for (std::size_t Pos = 0; Pos < Body.size(); ++Pos) {
    if (Body[Pos] == '#' && IsSpace(Body[Pos - 1]))
      return std::nullopt;
    if (Body[Pos] == ':' && (Pos + 1 == Body.size() || IsSpace(Body[Pos + 1])))
      return Scalar{std::string(TrimSpaces(Body.substr(0, Pos))), Body.substr(Pos + 1)};
  }
  return std::nullopt;
}

// What follows "key:": nothing (a mapping opens below), a value, or what we
// do not read.
enum class Shape { Opens, Value, Null, Unknown };

Shape ValueOf(std::string_view Rest, std::string &Value) {
  Rest = TrimSpaces(Rest);
  if (Rest.empty() || Rest.front() == '#')
    return Shape::Opens;
  if (Rest.front() == '"' || Rest.front() == '\'') {
    std::optional<Scalar> Read = Quoted(Rest);
    if (!Read || !EndsTheLine(Read->second))
      return Shape::Unknown;
    Value = std::move(Read->first);
    return Shape::Value;
  }
  if (!StartsPlain(Rest))
    return Shape::Unknown;
  for (std::size_t Pos = 1; Pos < Rest.size(); ++Pos)
    if (Rest[Pos] == '#' && IsSpace(Rest[Pos - 1]))
      Rest = Rest.substr(0, Pos);
  Rest = TrimSpaces(Rest);
  if (Rest == "~" || Rest == "null" || Rest == "Null" || Rest == "NULL")
    return Shape::Null;
  Value = std::string(Rest);
  return Shape::Value;
}

class Reader {
public:
  std::vector<YamlValue> Read(std::string_view Text) {
    if (Text.size() > MaxYamlSize) // whole lines only: a value cut short would be wrong
      Text = Text.substr(0, Text.rfind('\n', MaxYamlSize - 1) + 1);
    if (Text.substr(0, 3) == "\xEF\xBB\xBF")
      Text.remove_prefix(3);
    for (std::size_t Pos = 0; Pos < Text.size();) {
      std::size_t End = std::min(Text.find('\n', Pos), Text.size());
      std::string_view Line = Text.substr(Pos, End - Pos);
      Pos = End + 1;
      if (!Line.empty() && Line.back() == '\r')
        Line.remove_suffix(1);
      if (!ReadLine(Line))
        break;
    }
    Commit();
    return std::move(Values);
  }

private:
  // False at the end of the first document.
  bool ReadLine(std::string_view Line) {
    std::size_t Indent = std::min(Line.find_first_not_of(' '), Line.size());
    std::string_view Body = Line.substr(Indent);
    if (TrimSpaces(Body).empty() || Body.front() == '#')
      return true;
    if (Indent == 0 && IsMarker(Body))
      return !Started && Body.substr(0, 3) == "---";
    Started = true;
    if (SkipBelow && Indent > *SkipBelow) {
      HasPending = false; // the value goes on below: a multi-line scalar
      return true;
    }
    SkipBelow.reset();
    Commit();
    while (!Parents.empty() && Parents.back().first >= Indent)
      Parents.pop_back();
    if (!ReadPair(Body, Indent, Line.size()))
      SkipBelow = Indent;
    return true;
  }

  static bool IsMarker(std::string_view Body) {
    return (Body.substr(0, 3) == "---" || Body.substr(0, 3) == "...") &&
           (Body.size() == 3 || IsSpace(Body[3]));
  }

  bool ReadPair(std::string_view Body, std::size_t Indent, std::size_t Length) {
    std::optional<Scalar> Key =
        Body.front() == '\t' || Length > MaxYamlLine ? std::nullopt : KeyOf(Body);
    if (!Key || Parents.size() >= MaxYamlDepth)
      return false;
    std::string Value;
    switch (ValueOf(Key->second, Value)) {
    case Shape::Opens:
      Parents.emplace_back(Indent, Key->first);
      return true;
    case Shape::Value:
      Pending = YamlValue{KeysTo(Key->first), std::move(Value)};
      HasPending = true;
      [[fallthrough]];
    case Shape::Null:
      // A line nested below a value makes it a multi-line one.
      SkipBelow = Indent;
      return true;
    case Shape::Unknown:
      break;
    }
    return false;
  }

  std::vector<std::string> KeysTo(const std::string &Key) const {
    std::vector<std::string> Keys;
    for (const auto &Parent : Parents)
      Keys.push_back(Parent.second);
    Keys.push_back(Key);
    return Keys;
  }

  void Commit() {
    if (HasPending)
      Values.push_back(std::move(Pending));
    HasPending = false;
  }

  std::vector<YamlValue> Values;
  std::vector<std::pair<std::size_t, std::string>> Parents; // indent, key
  YamlValue Pending; // kept until a line shows that nothing goes on below it
  bool HasPending = false;
  std::optional<std::size_t> SkipBelow; // lines indented more are passed
  bool Started = false;
};

} // namespace

std::vector<YamlValue> ReadYamlValues(std::string_view Text) { return Reader().Read(Text); }

std::optional<std::string> FindYamlValue(const std::vector<YamlValue> &Values,
                                         std::initializer_list<std::string_view> Keys) {
  for (auto Value = Values.rbegin(); Value != Values.rend(); ++Value)
    if (std::equal(Value->Keys.begin(), Value->Keys.end(), Keys.begin(), Keys.end()))
      return Value->Value;
  return std::nullopt;
}

std::vector<YamlValue> ReadYamlFile(const std::string &Path) {
  std::optional<std::string> Text = platform::ReadFileIfPossible(Path, MaxYamlSize);
  return Text ? ReadYamlValues(*Text) : std::vector<YamlValue>{};
}

} // namespace zandrel
