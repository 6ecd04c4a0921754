#pragma once

// The few settings read from the YAML files of the tools that keep Wine
// prefixes (Lutris, Bottles): the one-line scalar values of block
// mappings, by their keys. Not a YAML reader: no YAML library is needed
// for a handful of keys.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// Far above the tools' own files (a few KB), and deeper than their nesting.
inline constexpr std::size_t MaxYamlSize = 1024 * 1024;
inline constexpr std::size_t MaxYamlLine = 4096;
inline constexpr std::size_t MaxYamlDepth = 16;

struct YamlValue {
  std::vector<std::string> Keys; // the path of keys down to the value
  std::string Value;
};

// The values of the first document of a YAML text, in file order. Read are
// block mappings nested by their indentation in spaces, each line a "key:"
// opening a mapping or a "key: value" whose key and value are plain,
// 'single-quoted' or "double-quoted" scalars ending on that line (escapes
// undone, \u and \x as UTF-8), and comments and blank lines. Everything
// else is passed over together with the lines nested below it, and never
// fails the read: sequences, flow collections, anchors, aliases, tags,
// block and multi-line scalars, a line indented with a tab or longer than
// MaxYamlLine, a key deeper than MaxYamlDepth, and what follows the first
// MaxYamlSize bytes. A null (~, null) is no value.
std::vector<YamlValue> ReadYamlValues(std::string_view Text);

// The values of a YAML file (see ReadYamlValues); none when it cannot be
// read or is over MaxYamlSize.
std::vector<YamlValue> ReadYamlFile(const std::string &Path);

// The value at the path of keys, the last one when a key is repeated (as
// the tools' own reader takes it); nullopt when there is none.
std::optional<std::string> FindYamlValue(const std::vector<YamlValue> &Values,
                                         std::initializer_list<std::string_view> Keys);

} // namespace zandrel
