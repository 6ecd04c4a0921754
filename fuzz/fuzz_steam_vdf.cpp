// Steam's key-value files: whatever the bytes, a tree or an error value;
// a tree written back quoted and escaped reads as the same tree.

#include "installs/steam_vdf.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Only the backslash and the double quote get a backslash before them, since a bare one would be
// read as an escape or as the end of the string. Line feeds and other bytes go out raw.
void Quote(std::string &Out, const std::string &Text) {
  Out += '"';
  for (char C : Text) {
    if (C == '\\' || C == '"')
      Out += '\\';
    Out += C;
  }
  Out += '"';
}

// Writes the children of Block, not its own key, so the top node serves as a bare container.
// Recursion follows the depth of the tree.
void Write(std::string &Out, const zandrel::VdfNode &Block) {
  for (const zandrel::VdfNode &Node : Block.Children) {
    Quote(Out, Node.Key);
    if (Node.IsBlock) {
      Out += "\n{\n";
      Write(Out, Node);
      Out += "}\n";
    } else {
      Out += '\t';
      Quote(Out, Node.Value);
      Out += '\n';
    }
  }
}

// Order counts: children are compared pairwise, after the sizes are found equal, so that the index
// fits both.
bool Same(const zandrel::VdfNode &A, const zandrel::VdfNode &B) {
  if (A.Key != B.Key || A.Value != B.Value || A.IsBlock != B.IsBlock ||
      A.Children.size() != B.Children.size())
    return false;
  for (std::size_t I = 0; I < A.Children.size(); ++I)
    if (!Same(A.Children[I], B.Children[I]))
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  std::string_view Input(reinterpret_cast<const char *>(Data), Size);
  std::optional<zandrel::VdfNode> Top = zandrel::ParseVdf(Input);
  if (!Top)
    return 0;
  std::string Again;
  Write(Again, *Top);
  // Quotes and escapes can make the text longer than the input; a tree that outgrows the limit is
  // left out of the round trip.
  if (Again.size() > zandrel::MaxVdfSize)
    return 0;
  std::optional<zandrel::VdfNode> Reread = zandrel::ParseVdf(Again);
  if (!Reread || !Same(*Top, *Reread))
    std::abort();
  return 0;
}
