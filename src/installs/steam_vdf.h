#pragma once

// Steam's text files of keys and values (libraryfolders.vdf, the app
// manifests, config.vdf): "key" "value" pairs and "key" { ... } blocks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// A key with either a text or a block of nodes.
struct VdfNode {
  std::string Key;
  std::string Value; // empty for a block
  std::vector<VdfNode> Children;
  bool IsBlock = false;

  // The first child whose key equals Name, ASCII letters in either case
  // (Steam's keys differ in case from one file to another); nullptr when
  // there is none.
  const VdfNode *Find(std::string_view Name) const;
  // The text of the child Name; nullopt when it is missing or a block.
  std::optional<std::string> Text(std::string_view Name) const;
};

// Far above any real file of Steam's (config.vdf reaches a few hundred KB).
inline constexpr std::size_t MaxVdfSize = 8 * 1024 * 1024;
inline constexpr int MaxVdfDepth = 32;
inline constexpr std::size_t MaxVdfNodes = 256 * 1024;

// The nodes of a text, as one block named after nothing. Keys and values
// are quoted, with the escapes \\ \" \n \t (any other backslash stays as
// it is), or unquoted tokens ended by a blank, a quote or a brace; "//"
// starts a comment to the line's end. nullopt for a damaged text: an open
// quote or block at the end, a stray "}", a key without a value, a zero
// byte outside quotes, or a text over MaxVdfSize, deeper than MaxVdfDepth
// or of more than MaxVdfNodes nodes.
std::optional<VdfNode> ParseVdf(std::string_view Text);

} // namespace zandrel
