/*
 * Looks up settings in a flat list of YAML scalars, each carrying its full path of keys.
 * ReadYamlFile turns a file into that list; FindYamlValue and YamlEntries then scan it, both
 * comparing paths through Below. When a key is repeated, both give its last value.
 */
#include "installs/yaml_keys.h"

#include "platform/platform.h"

#include <algorithm>

namespace zandrel {
namespace {

bool Below(const YamlValue &Value, std::initializer_list<std::string_view> Keys,
           std::size_t Extra) {
  // The sizes are compared first, so std::equal cannot run past Value.Keys. With Keys {"game"},
  // Extra 0 takes game itself; Extra 1 takes game/exe, but neither game nor game/wine/version.
  return Value.Keys.size() == Keys.size() + Extra &&
         std::equal(Keys.begin(), Keys.end(), Value.Keys.begin());
}

} // namespace

std::optional<std::vector<YamlValue>> ReadYamlValues(std::string_view Text) {
  return platform::ReadYamlScalars(Text);
}

YamlFile ReadYamlFile(const std::string &Path) {
  if (!platform::FileExists(Path))
    return {};
  // One byte over the reader's limit, so that a larger file reads as
  // damaged rather than as missing.
  std::optional<std::string> Text = platform::ReadFileIfPossible(Path, platform::MaxYamlSize + 1);
  std::optional<std::vector<YamlValue>> Values = Text ? ReadYamlValues(*Text) : std::nullopt;
  if (!Values)
    return {{}, true};
  return {std::move(*Values), false};
}

std::optional<std::string> FindYamlValue(const std::vector<YamlValue> &Values,
                                         std::initializer_list<std::string_view> Keys) {
  for (auto Value = Values.rbegin(); Value != Values.rend(); ++Value)
    if (Below(*Value, Keys, 0))
      return Value->Value;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>>
YamlEntries(const std::vector<YamlValue> &Values, std::initializer_list<std::string_view> Keys) {
  std::vector<std::pair<std::string, std::string>> Entries;
  for (const YamlValue &Value : Values) {
    if (!Below(Value, Keys, 1))
      continue;
    auto Known = std::find_if(Entries.begin(), Entries.end(),
                              [&](const auto &Entry) { return Entry.first == Value.Keys.back(); });
    // Overwriting in place keeps the position of the first appearance: a=1, b=2, a=3 gives a=3,
    // b=2.
    if (Known == Entries.end())
      Entries.emplace_back(Value.Keys.back(), Value.Value);
    else
      Known->second = Value.Value;
  }
  return Entries;
}

} // namespace zandrel
