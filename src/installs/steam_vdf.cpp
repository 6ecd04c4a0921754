/*
 * Turns Steam's key and value text into a tree of VdfNode and looks up children in it. ParseVdf
 * checks the size and starts VdfReader, whose ReadBlock takes tokens from Next in pairs and calls
 * itself for each nested block. Position and node count are shared by all levels of that
 * recursion. One error at any level discards the whole tree.
 */
#include "installs/steam_vdf.h"

#include "base/case_fold.h"

#include <algorithm>

namespace zandrel {
namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
}

enum class Kind { Word, Open, Close, End, Bad };

struct Token {
  Kind What;
  std::string Text;
};

class VdfReader {
public:
  // Left in place, the mark would be read as an unquoted first key, with the real first key as its
  // value.
  explicit VdfReader(std::string_view AText) : Text(AText) {
    // Files saved by an editor may start with the UTF-8 mark.
    if (Text.substr(0, 3) == "\xEF\xBB\xBF")
      Pos = 3;
  }

  // Reads nodes into Block up to its "}", or for the top to the end.
  bool ReadBlock(VdfNode &Block, int Depth) {
    for (;;) {
      Token Key = Next();
      // The end of the text is right only at the top, and a "}" only inside a block; the other two
      // pairings are an open block and a stray brace.
      if (Key.What == Kind::End || Key.What == Kind::Close)
        return (Key.What == Kind::End) == (Depth == 0);
      if (Key.What != Kind::Word || ++Nodes > MaxVdfNodes)
        return false;
      VdfNode Node;
      Node.Key = std::move(Key.Text);
      Token Value = Next();
      if (Value.What == Kind::Word) {
        Node.Value = std::move(Value.Text);
      } else if (Value.What == Kind::Open && Depth < MaxVdfDepth) {
        // The depth test above also bounds the recursion, so deeply nested input fails instead of
        // exhausting the stack.
        Node.IsBlock = true;
        if (!ReadBlock(Node, Depth + 1))
          return false;
      } else {
        return false;
      }
      Block.Children.push_back(std::move(Node));
    }
  }

private:
  Token Next() {
    SkipBlanksAndComments();
    if (Pos == Text.size())
      return {Kind::End, {}};
    switch (Text[Pos]) {
    case '{':
      ++Pos;
      return {Kind::Open, {}};
    case '}':
      ++Pos;
      return {Kind::Close, {}};
    case '"':
      ++Pos;
      return Quoted();
    default:
      return Unquoted();
    }
  }

  // Comments are recognised only between tokens, so an unquoted word such as a//b keeps its
  // slashes.
  void SkipBlanksAndComments() {
    while (Pos < Text.size()) {
      if (IsBlank(Text[Pos])) {
        ++Pos;
      } else if (Text.substr(Pos, 2) == "//") {
        std::size_t End = Text.find('\n', Pos);
        Pos = End == std::string_view::npos ? Text.size() : End + 1;
      } else {
        return;
      }
    }
  }

  Token Quoted() {
    std::string Out;
    while (Pos < Text.size()) {
      char C = Text[Pos++];
      if (C == '"')
        return {Kind::Word, std::move(Out)};
      if (C == '\\' && Pos < Text.size()) {
        char Escaped = Text[Pos];
        // Known is a position shared by both strings: 'n' is at 2, where the second holds a
        // newline. For other letters the backslash is kept and the letter is read on the next
        // turn.
        std::size_t Known = std::string_view("\\\"nt").find(Escaped);
        if (Known != std::string_view::npos) {
          Out += "\\\"\n\t"[Known];
          ++Pos;
          continue;
        }
      }
      Out += C;
    }
    return {Kind::Bad, {}};
  }

  // Next calls this only on a character that is no blank, quote or brace, so a word has at least
  // one character and Pos moves on.
  Token Unquoted() {
    std::size_t Start = Pos;
    while (Pos < Text.size() && !IsBlank(Text[Pos]) && Text[Pos] != '"' && Text[Pos] != '{' &&
           Text[Pos] != '}') {
      if (Text[Pos] == '\0')
        return {Kind::Bad, {}};
      ++Pos;
    }
    return {Kind::Word, std::string(Text.substr(Start, Pos - Start))};
  }

  std::string_view Text;
  std::size_t Pos = 0;
  std::size_t Nodes = 0;
};

} // namespace

// With duplicate keys the first wins. The pointer leads into Children and holds only while that
// vector is unchanged.
const VdfNode *VdfNode::Find(std::string_view Name) const {
  for (const VdfNode &Child : Children)
    if (EqualIgnoringAsciiCase(Child.Key, Name))
      return &Child;
  return nullptr;
}

std::optional<std::string> VdfNode::Text(std::string_view Name) const {
  const VdfNode *Child = Find(Name);
  if (!Child || Child->IsBlock)
    return std::nullopt;
  return Child->Value;
}

std::optional<VdfNode> ParseVdf(std::string_view Text) {
  if (Text.size() > MaxVdfSize)
    return std::nullopt;
  VdfNode Top;
  Top.IsBlock = true;
  if (!VdfReader(Text).ReadBlock(Top, 0))
    return std::nullopt;
  return Top;
}

} // namespace zandrel
