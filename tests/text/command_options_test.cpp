/*
 * Holds ReadOptions to tables of argument lists: the flags it gathers, the indices it keeps for
 * positionals and the usage error for an option the table lacks. Each row of the first test is
 * read twice, with options and positionals mixed and with the first positional ending the options.
 * The last test pins the text UsageError builds.
 */
#include "text/command_options.h"

#include "base/texts.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// One bit each, so that a single number holds a combination: "--help" with "--dry-run" gives 1 | 2
// = 3.
constexpr unsigned Help = 1, DryRun = 2, Register = 4;
constexpr OptionName Names[] = {
    {"--help", Help}, {"-h", Help}, {"--dry-run", DryRun}, {"--register", Register}};
constexpr std::string_view Usage = "Usage: program [--dry-run] [--] [file...]";

// The brackets show where each argument begins and ends: an empty one followed by "--help" prints
// as [][--help], and the trailing space of "-h " stays visible.
std::string Traced(const std::vector<std::string> &Arguments) {
  std::string Text;
  for (const std::string &Argument : Arguments)
    Text += "[" + Argument + "]";
  return Text;
}

TEST(ReadOptions, SetsTheNamedFlagsAndKeepsThePositionalsIndices) {
  struct Case {
    std::vector<std::string> Arguments;
    unsigned MixedFlags;
    // Indices into Arguments, not texts: "a", "--dry-run", "b" gives {0, 2} when mixed, but {0, 1,
    // 2} and no flag when "a" ends the options.
    std::vector<std::size_t> MixedPositionals;
    // With the first positional ending the options.
    unsigned EndsFlags;
    std::vector<std::size_t> EndsPositionals;
  } Cases[] = {
      {{}, 0, {}, 0, {}},
      {{"--help"}, Help, {}, Help, {}},
      {{"-h", "--dry-run", "--help"}, Help | DryRun, {}, Help | DryRun, {}},
      {{"a"}, 0, {0}, 0, {0}},
      {{"--dry-run", "a", "b"}, DryRun, {1, 2}, DryRun, {1, 2}},
      {{"a", "--dry-run", "b"}, DryRun, {0, 2}, 0, {0, 1, 2}},
      // "--" ends the options and is itself no positional; a second one is.
      {{"--"}, 0, {}, 0, {}},
      {{"--dry-run", "--"}, DryRun, {}, DryRun, {}},
      {{"--", "--help"}, 0, {1}, 0, {1}},
      {{"--", "a", "--help", "--"}, 0, {1, 2, 3}, 0, {1, 2, 3}},
      {{"a", "--", "--help"}, 0, {0, 2}, 0, {0, 1, 2}},
      // An empty argument starts no option.
      {{"", "--help"}, Help, {0}, 0, {0, 1}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(Traced(C.Arguments));
    CommandOptions Mixed = ReadOptions(C.Arguments, {.Names = Names, .Usage = Usage});
    EXPECT_EQ(Mixed.Flags, C.MixedFlags);
    EXPECT_EQ(Mixed.Positionals, C.MixedPositionals);
    CommandOptions Ends =
        ReadOptions(C.Arguments, {.Names = Names, .Usage = Usage, .FirstPositionalEnds = true});
    EXPECT_EQ(Ends.Flags, C.EndsFlags);
    EXPECT_EQ(Ends.Positionals, C.EndsPositionals);
  }
}

// Read as options, "--bogus" and "-x" would throw, so the four indices also show that the names
// were not looked up.
TEST(ReadOptions, AfterTheFirstPositionalThatEndsThemNothingIsReadAsAnOption) {
  CommandOptions Read = ReadOptions({"a", "--bogus", "-x", "--help"},
                                    {.Names = Names, .Usage = Usage, .FirstPositionalEnds = true});
  EXPECT_EQ(Read.Flags, 0u);
  EXPECT_EQ(Read.Positionals, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ReadOptions, AnOptionTheTableDoesNotNameIsAUsageErrorNamingIt) {
  // Names match exactly, so other case, "=1" or a trailing space makes an unknown option, and a
  // lone "-" counts as one too. With two unknown ones, the first is named: "-x", not "--bogus".
  struct Case {
    std::vector<std::string> Arguments;
    bool FirstPositionalEnds;
    std::string Named;
  } Cases[] = {
      {{"--bogus"}, false, "--bogus"},
      {{"--help", "-x", "--bogus"}, true, "-x"},
      {{"-"}, true, "-"},
      {{"---"}, false, "---"},
      {{"--HELP"}, false, "--HELP"},
      {{"--help=1"}, false, "--help=1"},
      {{"-h "}, false, "-h "},
      {{"a", "--dry-run", "--bogus"}, false, "--bogus"},
      {{"a", "--bogus"}, false, "--bogus"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(Traced(C.Arguments));
    try {
      ReadOptions(C.Arguments,
                  {.Names = Names, .Usage = Usage, .FirstPositionalEnds = C.FirstPositionalEnds});
      // Doesn't end the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const Error &E) {
      EXPECT_TRUE(E.IsUsage());
      EXPECT_EQ(E.what(), Str(texts::UnknownOption) + C.Named + "\r\n" + std::string(Usage));
    }
  }
}

TEST(UsageError, IsTheMessageAndTheUsageOnTheNextLine) {
  Error E = UsageError("Error: no file given", Usage);
  EXPECT_TRUE(E.IsUsage());
  EXPECT_STREQ(E.what(), "Error: no file given\r\nUsage: program [--dry-run] [--] [file...]");
}

} // namespace
} // namespace zandrel
