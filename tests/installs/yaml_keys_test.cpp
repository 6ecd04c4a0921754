#include "installs/yaml_keys.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// The values read, one "key.key=value" each, in file order.
std::vector<std::string> Read(std::string_view Text) {
  std::vector<std::string> Lines;
  for (const YamlValue &Value : ReadYamlValues(Text)) {
    std::string Line;
    for (const std::string &Key : Value.Keys)
      Line += (Line.empty() ? "" : ".") + Key;
    Lines.push_back(Line + "=" + Value.Value);
  }
  return Lines;
}

struct Case {
  const char *Name;
  std::string_view Text;
  std::vector<std::string> Expected;
};

TEST(ReadYamlValues, ReadsTheFilesOfTheTools) {
  const Case Cases[] = {
      {"a Lutris game",
       "game:\n  exe: drive_c/Games/World_of_Tanks/WorldOfTanks.exe\n"
       "  prefix: /home/u/Games/world-of-tanks\ngame_slug: world-of-tanks\n"
       "name: World of Tanks\nrunner: wine\nsystem: {}\nwine:\n  version: lutris-7.2-2-x86_64\n",
       {"game.exe=drive_c/Games/World_of_Tanks/WorldOfTanks.exe",
        "game.prefix=/home/u/Games/world-of-tanks", "game_slug=world-of-tanks",
        "name=World of Tanks", "runner=wine", "wine.version=lutris-7.2-2-x86_64"}},
      {"a bottle, lists and empty mappings among the keys",
       "Arch: win64\nCustom_Path: false\nDLL_Overrides: {}\nEnvironment: Gaming\n"
       "Installed_Dependencies:\n- dxvk\n- vkd3d\nName: Tanks\nParameters:\n  dxvk: true\n"
       "  sync: fsync\nPath: Tanks\nRunner: caffe-7.20\nVersioning: false\n",
       {"Arch=win64", "Custom_Path=false", "Environment=Gaming", "Name=Tanks",
        "Parameters.dxvk=true", "Parameters.sync=fsync", "Path=Tanks", "Runner=caffe-7.20",
        "Versioning=false"}},
      {"CR LF line ends, a byte-order mark, comments and blank lines",
       "\xEF\xBB\xBF# settings\r\n\r\nwine:   # the runner\r\n\r\n   # of the game\r\n"
       "   version: 7.2 # the build\r\n\r\n",
       {"wine.version=7.2"}},
      {"quoted keys and values",
       "\"game\":\n  'prefix': '/home/u/it''s here' # c\n  exe: \"C:\\\\a \\\"b\\\"\\t\"\n"
       "  a: 'x # not a comment'\n  b: \"\"\n",
       {"game.prefix=/home/u/it's here", "game.exe=C:\\a \"b\"\t", "game.a=x # not a comment",
        "game.b="}},
      {"escapes of the tools' writer for letters outside ASCII",
       "prefix: \"/home/\\u0418\\u0433\\u0440\\u044B/\\xE9\\U0001F600\\_\\/\"\n",
       {"prefix=/home/Игры/é\U0001F600\u00a0/"}},
      {"a colon within a plain key or value, and a # without a space before it",
       "a:b: c:\\d\\e: f\nurl: http://x/#frag\n",
       {"a:b=c:\\d\\e: f", "url=http://x/#frag"}},
      {"nulls are no value, an empty mapping is none",
       "a: ~\nb: null\nc:\nd: 'null'\ne:\n  f: NULL\n",
       {"d=null"}},
      {"a mapping closes when the indentation goes back",
       "a:\n    b:\n        c: 1\n    d: 2\ne: 3\n",
       {"a.b.c=1", "a.d=2", "e=3"}},
      {"the first document only", "---\na: 1\n---\nb: 2\n", {"a=1"}},
      {"the end of a document", "a: 1\n...\nb: 2\n", {"a=1"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Read(C.Text), C.Expected);
  }
}

TEST(ReadYamlValues, PassesOverWhatItDoesNotReadWithWhatIsNestedBelow) {
  const Case Cases[] = {
      {"a sequence of mappings",
       "games:\n- game:\n    prefix: /bad\n  wine: x\nname: n\n",
       {"name=n"}},
      {"a flow mapping and a flow sequence",
       "a: {prefix: /bad}\nb: [1, 2]\nc: {\n  d: /bad }\ne: 1\n",
       {"e=1"}},
      {"an anchor and an alias", "a: &x\n  prefix: /bad\nb: *x\nc: &y 1\nd: 1\n", {"d=1"}},
      {"a tag", "a: !!str 1\nb: !custom\n  c: 2\nd: 4\n", {"d=4"}},
      {"block scalars", "a: |\n  prefix: /bad\n\n  more\nb: >-\n  folded\nc: 1\n", {"c=1"}},
      {"a plain scalar over two lines", "a: /home/u/long\n  path\nb: 1\n", {"b=1"}},
      {"a quoted scalar over two lines",
       "a: \"/home/u/long\n  path\"\nb: 'x\n  y'\nc: 1\n",
       {"c=1"}},
      {"a quoted scalar with more after it", "a: 'x' y\nb: \"x\"y\nc: 1\n", {"c=1"}},
      {"escapes not known or not allowed",
       "a: \"\\q\"\nb: \"\\u00\"\nc: \"\\x00\"\nd: \"\\uD800\"\ne: \"x\\\"\nf: 1\n",
       {"f=1"}},
      {"a line indented with a tab", "a:\n\tb: 1\nc: 2\n", {"c=2"}},
      {"a complex key and a directive", "? a\n: b\n%YAML 1.2\nc: 1\n", {"c=1"}},
      {"a line without a key", "just text\n  a: 1\nb: 2\n", {"b=2"}},
      {"a comment where a key should end", "a #: 1\nb: 2\n", {"b=2"}},
      {"an unclosed quoted key", "'a: 1\nb: 2\n", {"b=2"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Read(C.Text), C.Expected);
  }
}

TEST(ReadYamlValues, StaysWithinItsBounds) {
  std::string Deep, Keys;
  for (std::size_t Depth = 0; Depth <= MaxYamlDepth; ++Depth)
    Deep += std::string(Depth * 2, ' ') + "k" + std::to_string(Depth) + ":\n";
  Deep += std::string((MaxYamlDepth + 1) * 2, ' ') + "bad: 1\n";
  Deep += std::string((MaxYamlDepth - 1) * 2, ' ') + "good: 2\n";
  std::vector<YamlValue> Values = ReadYamlValues(Deep);
  ASSERT_EQ(Values.size(), 1u);
  EXPECT_EQ(Values[0].Keys.size(), MaxYamlDepth);
  EXPECT_EQ(Values[0].Value, "2");

  std::string Long = "a: " + std::string(MaxYamlLine, 'x') + "\n  b: 1\nc: 2\n";
  EXPECT_EQ(Read(Long), std::vector<std::string>{"c=2"});
  std::string JustRight = "a: " + std::string(MaxYamlLine - 3, 'x') + "\n";
  EXPECT_EQ(ReadYamlValues(JustRight).size(), 1u);

  // Whole lines of the first MaxYamlSize bytes: never a value cut short.
  std::string Within = std::string(MaxYamlSize - 5, '\n') + "a: 1\nb: 2\n";
  EXPECT_EQ(Read(Within), std::vector<std::string>{"a=1"});
  std::string Across = std::string(MaxYamlSize - 3, '\n') + "a: 12345\n";
  EXPECT_EQ(Read(Across), std::vector<std::string>{});
  EXPECT_EQ(Read(std::string(MaxYamlSize + 1, 'x')), std::vector<std::string>{});
}

TEST(ReadYamlValues, NeverFailsOnDamagedText) {
  const std::string_view Damaged[] = {"",
                                      ":",
                                      "::\n",
                                      "-",
                                      "- ",
                                      "\"",
                                      "'",
                                      "a: \"\\",
                                      "a: \"\\u",
                                      "a:\n\n\n   ",
                                      std::string_view("a: 1\0b: 2", 9),
                                      "\xff\xfe\x00",
                                      "a: '\xff'\n",
                                      "   \t  \n\t\n",
                                      "#",
                                      "---",
                                      "...",
                                      "{",
                                      "}: 1",
                                      "a:\tb\n",
                                      "a: b:\n  c: d\n"};
  for (std::string_view Text : Damaged) {
    SCOPED_TRACE(testing::PrintToString(std::string(Text)));
    EXPECT_NO_THROW(ReadYamlValues(Text));
  }
  EXPECT_EQ(Read("a: '\xff'\n"), std::vector<std::string>{"a=\xff"});
  EXPECT_EQ(Read("a:\tb\n"), std::vector<std::string>{"a=b"});
}

TEST(FindYamlValue, TakesTheLastOfARepeatedKeyByItsWholePath) {
  std::vector<YamlValue> Values =
      ReadYamlValues("wine:\n  version: a\ngame:\n  version: b\nwine:\n  version: c\nversion: d\n");
  EXPECT_EQ(FindYamlValue(Values, {"wine", "version"}), "c");
  EXPECT_EQ(FindYamlValue(Values, {"version"}), "d");
  EXPECT_EQ(FindYamlValue(Values, {"wine"}), std::nullopt);
  EXPECT_EQ(FindYamlValue(Values, {"wine", "version", "x"}), std::nullopt);
}

} // namespace
} // namespace zandrel
