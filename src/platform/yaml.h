#pragma once

// Reading a YAML document with a YAML library: libyaml on Linux. Windows
// has none, and needs none: the tools whose files are YAML (Lutris,
// Bottles) are Linux's.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::platform {

// Far above the tools' own files (a few KB), and deeper than their nesting;
// the scalars an alias may repeat are counted too.
inline constexpr std::size_t MaxYamlSize = 1024 * 1024;
inline constexpr std::size_t MaxYamlDepth = 32;
inline constexpr std::size_t MaxYamlScalars = 64 * 1024;

// A scalar of the document and where it stands: the keys of the mappings
// down to it (a sequence's items keyed by their index, "0", "1"...).
struct YamlScalar {
  std::vector<std::string> Keys;
  std::string Value;
};

// The scalars of the first document, in document order, aliases replaced
// by what their anchors hold. Skipped: a null (a plain ~, null or nothing,
// as PyYAML reads it) and what stands under a key that is no scalar.
// nullopt when the text is no valid YAML (as libyaml reads it), is over
// MaxYamlSize, deeper than MaxYamlDepth or of more than MaxYamlScalars
// scalars; and always on Windows.
std::optional<std::vector<YamlScalar>> ReadYamlScalars(std::string_view Text);

} // namespace zandrel::platform
