/*
 * Checks that YAML text becomes a flat list of values, each with the path of keys that leads to
 * it, and that lookups by path pick the right one. The parsing tests go through one helper, which
 * turns a parse into "path=value" lines, so a single comparison covers keys, values and order at
 * once. Two tables hold well-formed texts, a list holds damaged ones, and the limits are built
 * from the platform constants, so they follow a change of those. The lookup test works on the
 * parsed values directly.
 */
#include "installs/yaml_keys.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

#ifndef _WIN32
// Linux only: Windows has no YAML reader, and needs none.

// The values read, one "key.key=value" each, in file order; "none" for a
// text that is no YAML.
std::vector<std::string> Read(std::string_view Text) {
  std::optional<std::vector<YamlValue>> Values = ReadYamlValues(Text);
  // A real line has an "=" in it, so "none" can't be mistaken for a value. Valid text without
  // values gives an empty list instead, and the tests rely on that difference.
  if (!Values)
    return {"none"};
  std::vector<std::string> Lines;
  for (const YamlValue &Value : *Values) {
    std::string Line;
    // The dot goes only between keys: the keys b, 1, c with the value 2 give "b.1.c=2".
    for (const std::string &Key : Value.Keys)
      Line += (Line.empty() ? "" : ".") + Key;
    Lines.push_back(Line + "=" + Value.Value);
  }
  return Lines;
}

// One row of a table: Name labels a failure, and Expected lists the lines in file order, since the
// vectors are compared element by element.
struct Case {
  const char *Name;
  std::string_view Text;
  std::vector<std::string> Expected;
};

TEST(ReadYamlValues, ReadsTheFilesOfTheToolsAsTheyWriteThem) {
  // Values stay text, so `true` and `7.2` come back as written. List items take their index from 0
  // as a key, while `{}` and plain nulls give no line; the quoted 'null' is an ordinary string. A
  // wrapped plain value is joined with one space.
  const Case Cases[] = {
      {"a Lutris game as PyYAML writes it, a long value wrapped onto a second line",
       "game:\n  args: -safe\n  exe: /home/u/Games/world-of-tanks/drive_c/Games/World_of_Tanks_EU/"
       "WorldOfTanks.exe\n  prefix: /home/u/Games/a very long folder name that PyYAML wraps at"
       " eighty\n    columns/world-of-tanks\ngame_slug: world-of-tanks\nname: World of Tanks\n"
       "runner: wine\nsystem:\n  env:\n    DXVK_HUD: fps\nwine:\n  version: lutris-7.2-2-x86_64\n",
       {"game.args=-safe",
        "game.exe=/home/u/Games/world-of-tanks/drive_c/Games/World_of_Tanks_EU/WorldOfTanks.exe",
        "game.prefix=/home/u/Games/a very long folder name that PyYAML wraps at eighty "
        "columns/world-of-tanks",
        "game_slug=world-of-tanks", "name=World of Tanks", "runner=wine", "system.env.DXVK_HUD=fps",
        "wine.version=lutris-7.2-2-x86_64"}},
      {"a bottle, lists and empty mappings among the keys",
       "Arch: win64\nCustom_Path: false\nDLL_Overrides: {}\nEnvironment: Gaming\n"
       "Installed_Dependencies:\n- dxvk\n- vkd3d\nName: Tanks\nParameters:\n  dxvk: true\n"
       "  sync: fsync\nRunner: caffe-7.20\n",
       {"Arch=win64", "Custom_Path=false", "Environment=Gaming", "Installed_Dependencies.0=dxvk",
        "Installed_Dependencies.1=vkd3d", "Name=Tanks", "Parameters.dxvk=true",
        "Parameters.sync=fsync", "Runner=caffe-7.20"}},
      {"CR LF line ends, a byte-order mark, comments and blank lines",
       "\xEF\xBB\xBF# settings\r\n\r\nwine:   # the runner\r\n\r\n   # of the game\r\n"
       "   version: 7.2 # the build\r\n\r\n",
       {"wine.version=7.2"}},
      {"quoted keys and values, escapes of the tools' writers",
       "\"game\":\n  'prefix': '/home/u/it''s here'\n  exe: \"C:\\\\a \\\"b\\\"\\t\"\n"
       "  p: \"/home/\\u0418\\u0433\\u0440\\u044B/\\xE9\"\n",
       {"game.prefix=/home/u/it's here", "game.exe=C:\\a \"b\"\t", "game.p=/home/Игры/é"}},
      {"nulls are no value", "a: ~\nb: null\nc:\nd: 'null'\ne:\n  f: NULL\n", {"d=null"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Read(C.Text), C.Expected);
  }
}

TEST(ReadYamlValues, ReadsEveryShapeOfYaml) {
  // An alias repeats what its anchor holds under the alias's own key, so `wine: *w` gives
  // wine.version. `|` keeps its line ends, while `>-` folds them to spaces and drops the last.
  // Empty text is valid and gives no values, not "none".
  const Case Cases[] = {
      {"flow mappings and sequences",
       "game: {prefix: /p, exe: 'a.exe'}\nb: [1, {c: 2}]\n",
       {"game.prefix=/p", "game.exe=a.exe", "b.0=1", "b.1.c=2"}},
      {"anchors and aliases",
       "base: &w\n  version: ge-proton\ngame:\n  prefix: &p /home/u/p\nwine: *w\nother: *p\n",
       {"base.version=ge-proton", "game.prefix=/home/u/p", "wine.version=ge-proton",
        "other=/home/u/p"}},
      {"tags", "a: !!str 1\nb: !custom\n  c: 2\n", {"a=1", "b.c=2"}},
      {"block scalars",
       "a: |\n  line 1\n  line 2\nb: >-\n  folded\n  text\n",
       {"a=line 1\nline 2\n", "b=folded text"}},
      {"quoted scalars over two lines",
       "a: \"/home/u/long\n  path\"\nb: 'x\n  y'\n",
       {"a=/home/u/long path", "b=x y"}},
      {"a tab after the colon", "wine:\n  version:\tlutris-8\n", {"wine.version=lutris-8"}},
      {"a sequence of mappings",
       "games:\n- game:\n    prefix: /p\n  wine: x\n",
       {"games.0.game.prefix=/p", "games.0.wine=x"}},
      {"an explicit document", "%YAML 1.1\n---\na: 1\n...\n", {"a=1"}},
      {"the first document only", "---\na: 1\n---\nb: 2\n", {"a=1"}},
      {"a key that is no scalar: what it holds is not read", "? [a, b]\n: c\nd: 1\n", {"d=1"}},
      {"nothing", "", {}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Read(C.Text), C.Expected);
  }
}

TEST(ReadYamlValues, ATextThatIsNoYamlIsNone) {
  // The last text needs its explicit length of 9: without it the view would end at the NUL and
  // hold only `a: 1`, which is valid.
  const std::string_view Damaged[] = {
      "a:\n\tb: 1\n",        "a: b: c\n",     "'a: 1\n",
      "a: \"\\q\"\n",        "a: *nowhere\n", "{",
      "a:\n  - b\n  c: d\n", "a: '\xff'\n",   std::string_view("a: 1\0b: 2", 9)};
  for (std::string_view Text : Damaged) {
    // Printed with escapes, so that tabs, the NUL and the byte 0xFF can be told apart in a failure
    // message.
    SCOPED_TRACE(testing::PrintToString(std::string(Text)));
    EXPECT_EQ(Read(Text), std::vector<std::string>{"none"});
  }
}

TEST(ReadYamlValues, StaysWithinItsBounds) {
  std::string Deep;
  // Each `k:` is indented two spaces more than the one before, so the text nests exactly
  // MaxYamlDepth mappings.
  for (std::size_t Depth = 0; Depth < platform::MaxYamlDepth; ++Depth)
    Deep += std::string(Depth * 2, ' ') + "k:\n";
  // `v` sits inside the innermost `k`, which makes one mapping more than the limit.
  EXPECT_EQ(Read(Deep + std::string(platform::MaxYamlDepth * 2, ' ') + "v: 1\n"),
            std::vector<std::string>{"none"});
  // The same nesting without `v` is just within the limit. Its innermost value is null, so the
  // list is empty; a refusal would have size 1.
  EXPECT_EQ(Read(Deep).size(), 0u);
  // Aliases that repeat one another grow as powers: a few lines would
  // hold more scalars than memory.
  std::string Laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
  for (char Name = 'b'; Name <= 'j'; ++Name)
    Laughs += std::string(1, Name) + ": &" + Name + " [" + std::string(10, ' ') + "]\n";
  for (char Name = 'b'; Name <= 'j'; ++Name) {
    std::string Items;
    for (int I = 0; I < 10; ++I)
      Items += std::string(I ? ", *" : "*") + static_cast<char>(Name - 1);
    Laughs.replace(Laughs.find(std::string(1, Name) + ": &" + Name + " [") + 6, 10, Items);
  }
  EXPECT_EQ(Read(Laughs), std::vector<std::string>{"none"});
  // A text of `#` alone is one comment and would give an empty list, so only its size, one byte
  // over the limit, can make it "none".
  EXPECT_EQ(Read(std::string(platform::MaxYamlSize + 1, '#')), std::vector<std::string>{"none"});
}

TEST(FindYamlValue, TakesTheLastOfARepeatedKeyByItsWholePath) {
  // The text must remain valid YAML, as the result is dereferenced without a check.
  std::vector<YamlValue> Values =
      *ReadYamlValues("wine:\n  version: a\ngame:\n  version: b\nwine:\n  version: c\n"
                      "version: d\nsystem:\n  env:\n    A: 1\n    B: 2\n    A: 3\n");
  // The second `wine` wins over the first, so "c" and not "a"; `game` has a `version` too, but
  // under another path.
  EXPECT_EQ(FindYamlValue(Values, {"wine", "version"}), "c");
  EXPECT_EQ(FindYamlValue(Values, {"version"}), "d");
  EXPECT_EQ(FindYamlValue(Values, {"game", "exe"}), std::nullopt);
  // A repeated key gives one entry with its last value, 3, and still comes before B.
  EXPECT_EQ(YamlEntries(Values, {"system", "env"}),
            (std::vector<std::pair<std::string, std::string>>{{"A", "3"}, {"B", "2"}}));
}
#endif

} // namespace
} // namespace zandrel
