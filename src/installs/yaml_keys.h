#pragma once

// The settings read from the YAML files of the tools that keep Wine
// prefixes (Lutris, Bottles), by their keys, as a YAML library reads them
// (see platform/yaml.h).

#include "platform/yaml.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrel {

using YamlValue = platform::YamlScalar;

// The values of the first document of a YAML text, in file order; nullopt
// when it is no YAML (see ReadYamlScalars).
std::optional<std::vector<YamlValue>> ReadYamlValues(std::string_view Text);

// A tool's YAML file: its values, none when it is missing; Damaged when it
// is there and cannot be read, is larger than MaxYamlSize or is no YAML.
struct YamlFile {
  std::vector<YamlValue> Values;
  bool Damaged = false;
};
YamlFile ReadYamlFile(const std::string &Path);

// The value at the path of keys, the last one when a key is repeated (as
// the tools' own reader takes it); nullopt when there is none.
std::optional<std::string> FindYamlValue(const std::vector<YamlValue> &Values,
                                         std::initializer_list<std::string_view> Keys);

// The scalars directly below the path of keys, each key once with its last
// value, in the order of their first appearance.
std::vector<std::pair<std::string, std::string>>
YamlEntries(const std::vector<YamlValue> &Values, std::initializer_list<std::string_view> Keys);

} // namespace zandrel
