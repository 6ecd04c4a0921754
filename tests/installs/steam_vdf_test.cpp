/*
 * Checks the reader for Steam's VDF text format. A good text becomes a tree under an unnamed top
 * node, which Shape prints on one line so that whole trees can be compared as strings. A damaged
 * or oversized text gives an empty optional instead of a partial tree. The last test covers
 * lookups by key in such a tree.
 */
#include "installs/steam_vdf.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// A tree in one line: key=value, key{...}, separated by spaces.
std::string Shape(const VdfNode &Node) {
  std::string Out;
  for (const VdfNode &Child : Node.Children) {
    if (!Out.empty())
      Out += ' ';
    Out += Child.Key;
    // The two forms keep an empty block, k{}, apart from an empty value, k=.
    if (Child.IsBlock) {
      Out += '{';
      Out += Shape(Child);
      Out += '}';
    } else {
      Out += '=';
      Out += Child.Value;
    }
  }
  return Out;
}

TEST(ParseVdf, ReadsWhatSteamWritesAndWhatEditorsLeave) {
  struct Case {
    // A quote ends a bare word, so a"b"c{} is a=b followed by the block c. A single slash inside a
    // word starts no comment.
    std::string_view Text, Shape;
  } Cases[] = {
      {"", ""},
      {"\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n"
       "\t\t\"apps\"\n\t\t{\n\t\t\t\"1407200\"\t\t\"123\"\n\t\t}\n\t}\n}\n",
       "libraryfolders{0{path=/home/u/.local/share/Steam apps{1407200=123}}}"},
      {"\"a\" \"C:\\\\Program Files\\\\Steam\" \"b\" \"say \\\"hi\\\"\\n\\tend\"",
       "a=C:\\Program Files\\Steam b=say \"hi\"\n\tend"},
      // Any other backslash stays as it is.
      {"\"a\" \"x\\qy\\\\\"", "a=x\\qy\\"},
      {"// comment \"x\" {\n\"a\" // after a key\n\"b\" // last", "a=b"},
      {"AppState { appid 1407200 installdir \"World of Tanks\" }",
       "AppState{appid=1407200 installdir=World of Tanks}"},
      {"a\"b\"c{}", "a=b c{}"},
      {"\xEF\xBB\xBF\"a\" \"\xD0\xB9\"", "a=\xD0\xB9"},
      {"\"\" \"\" \"k\" {\r\n}\r\n", "= k{}"},
      {"\"a\" \"line\nbreak\"", "a=line\nbreak"},
      {"a/b c", "a/b=c"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Text);
    std::optional<VdfNode> Top = ParseVdf(Each.Text);
    ASSERT_TRUE(Top);
    EXPECT_EQ(Shape(*Top), Each.Shape);
  }
}

TEST(ParseVdf, ADamagedTextIsAnErrorValue) {
  std::string Deep;
  // Counts to MaxVdfDepth inclusive, which opens one block too many. The same number is closed
  // below, so depth is the only thing wrong.
  for (int I = 0; I <= MaxVdfDepth; ++I)
    Deep += "k {";
  Deep += std::string(MaxVdfDepth + 1, '}');
  std::string Many;
  // One pair more than MaxVdfNodes, otherwise valid.
  for (std::size_t I = 0; I <= MaxVdfNodes; ++I)
    Many += "a b ";
  std::string_view Cases[] = {
      "\"a\"",
      "\"a\" {",
      "}",
      "\"a\" \"b\" }",
      "\"a\" \"b",
      "\"a\" }",
      "{ \"a\" \"b\" }",
      "\"a\" {}}",
      std::string_view("a\0b c", 5),
      "\"a\" {\"b\" {}",
      "\"a\" \"b\\\"",
      Deep,
      Many,
  };
  for (std::string_view Text : Cases) {
    SCOPED_TRACE(Text.substr(0, 40));
    EXPECT_FALSE(ParseVdf(Text));
  }
  // The counterpart of Deep: exactly MaxVdfDepth blocks must still be read.
  std::string AtDepth;
  for (int I = 0; I < MaxVdfDepth; ++I)
    AtDepth += "k {";
  AtDepth += std::string(MaxVdfDepth, '}');
  EXPECT_TRUE(ParseVdf(AtDepth));
  // The key, the blank and the two quotes take 4 bytes, so this is exactly MaxVdfSize long. One
  // trailing blank, harmless in itself, then pushes it over.
  std::string Large = "a \"" + std::string(MaxVdfSize - 4, 'x') + "\"";
  EXPECT_TRUE(ParseVdf(Large));
  EXPECT_FALSE(ParseVdf(Large + " "));
}

TEST(ParseVdf, FindsKeysInEitherCase) {
  std::optional<VdfNode> Top = ParseVdf("\"LibraryFolders\" { \"Path\" \"/x\" \"sub\" {} }");
  ASSERT_TRUE(Top);
  const VdfNode *Folders = Top->Find("libraryfolders");
  ASSERT_NE(Folders, nullptr);
  EXPECT_EQ(Folders->Text("path"), "/x");
  // A block has no text of its own, so asking for it gives the same none as a missing key.
  EXPECT_EQ(Folders->Text("sub"), std::nullopt);
  EXPECT_EQ(Folders->Text("none"), std::nullopt);
  // Case is ignored, but the key must match in full.
  EXPECT_EQ(Top->Find("library"), nullptr);
}

} // namespace
} // namespace zandrel
