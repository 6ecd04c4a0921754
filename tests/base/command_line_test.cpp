#include "base/command_line.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

struct Case {
  std::string Line;
  std::optional<std::string> First;
};

TEST(FirstCommandLineArgument, FollowsTheWindowsRules) {
  using namespace std::string_literals;
  const Case Cases[] = {
      {"", std::nullopt},
      {"zandrel.exe", std::nullopt},
      {"zandrel.exe   ", std::nullopt},
      {"zandrel.exe a.wotreplay", "a.wotreplay"},
      {"zandrel.exe a b", "a"},
      {"\"C:\\Program Files\\z.exe\" r.wotreplay", "r.wotreplay"},
      {"z.exe \"C:\\My Replays\\a b.wotreplay\" extra", "C:\\My Replays\\a b.wotreplay"},
      // Every byte from 0x01 to 0x20 separates.
      {"z.exe\x01\x1f\tone\x02two", "one"},
      // Quotes toggle and vanish; pieces that touch form one argument.
      {"z.exe ab\"c d\"ef g", "abc def"},
      // No escapes: a backslash is a byte, a doubled quote closes and reopens.
      {"z.exe \"a\\\"b c\"", "a\\b"},
      {"z.exe \"a\"\"b c\"", "ab c"},
      // An empty "" where an argument would start is skipped, repeatedly.
      {"z.exe \"\"", std::nullopt},
      {"z.exe \"\" \"\"  ", std::nullopt},
      {"z.exe \"\" r", "r"},
      {"z.exe \"\"r", "r"},
      {"z.exe \"\"\"\"\"a b\"", "a b"},
      // A lone quote at the end still makes an (empty) argument.
      {"z.exe \"", ""},
      {"z.exe \" \"", " "},
      // The program's own name follows the same rules.
      {"\"\" z.exe r", "r"},
      {"\"my prog\".exe r", "r"},
      // Nothing after a zero byte counts.
      {"z.exe\0r"s, std::nullopt},
      // Bytes above 0x7F are ordinary.
      {"z.exe \xc0\xff\x80", "\xc0\xff\x80"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Line);
    EXPECT_EQ(FirstCommandLineArgument(C.Line), C.First);
    // The wide command line follows the same rules, unit for byte.
    auto Widen = [](std::string_view Bytes) {
      std::wstring Wide;
      for (char B : Bytes)
        Wide += static_cast<wchar_t>(static_cast<unsigned char>(B));
      return Wide;
    };
    std::optional<std::wstring> First;
    if (C.First)
      First = Widen(*C.First);
    EXPECT_EQ(FirstCommandLineArgument(std::wstring_view(Widen(C.Line))), First);
  }
}

// Only the characters themselves separate and quote: a wide character whose
// low byte is a space, a tab or a quote is an ordinary letter.
TEST(FirstCommandLineArgument, WideCharactersAreWholeCharacters) {
  struct WideCase {
    std::wstring Line;
    std::optional<std::wstring> First;
  };
  const WideCase Cases[] = {
      {L"z.exe \"C:\\Jos\u00e9\\\u0141\u00f3d\u017a\\r 1.wotreplay\"",
       L"C:\\Jos\u00e9\\\u0141\u00f3d\u017a\\r 1.wotreplay"},
      {L"z.exe M\u00fcller\u4e2d\u6587.wotreplay x", L"M\u00fcller\u4e2d\u6587.wotreplay"},
      {L"z.exe a\u0120b\u0109c", L"a\u0120b\u0109c"},
      {L"z.exe \u2022a b\u2022", L"\u2022a"},
      {L"z.exe \u0122\u0122", L"\u0122\u0122"},
      {L"z.exe \u3000r", L"\u3000r"},
  };
  for (const WideCase &C : Cases) {
    SCOPED_TRACE(testing::PrintToString(C.Line));
    EXPECT_EQ(FirstCommandLineArgument(std::wstring_view(C.Line)), C.First);
  }
}

// zandrel-setup takes every argument: folders, often with spaces, and
// options.
TEST(CommandLineArguments, AreEveryArgumentAfterTheProgramsName) {
  using namespace std::string_literals;
  using Arguments = std::vector<std::string>;
  const std::pair<std::string, Arguments> Cases[] = {
      {"", {}},
      {"zandrel-setup.exe", {}},
      {"\"C:\\Zandrel dir\\zandrel-setup.exe\"  ", {}},
      {"s.exe --dry-run \"D:\\My Games\\\" E:\\", {"--dry-run", "D:\\My Games\\", "E:\\"}},
      {"s.exe \"\" a \"\" \"\"b\t\"c d\"e", {"a", "b", "c de"}},
      {"s.exe a\x01"
       "b \"",
       {"a", "b", ""}},
      {"s.exe a\0b"s, {"a"}},
  };
  for (const auto &[Line, Expected] : Cases) {
    SCOPED_TRACE(Line);
    EXPECT_EQ(CommandLineArguments(Line), Expected);
  }
  // Wide letters are whole letters, as for the first argument.
  EXPECT_EQ(
      CommandLineArguments(std::wstring_view(L"s.exe \"C:\\\u0141\u00f3d\u017a \u4e2d\" "
                                             L"\u0120x --dry-run")),
      (std::vector<std::wstring>{L"C:\\\u0141\u00f3d\u017a \u4e2d", L"\u0120x", L"--dry-run"}));
}

TEST(ShellQuoted, AShellReadsBackTheParameterAsItIs) {
  const std::pair<const char *, const char *> Cases[] = {
      {"", "''"},
      {"Z:\\a b\\r.wotreplay", "'Z:\\a b\\r.wotreplay'"},
      {"it's", "'it'\\''s'"},
      {"$HOME `x` \"q\" *", "'$HOME `x` \"q\" *'"},
  };
  for (const auto &[Given, Quoted] : Cases) {
    SCOPED_TRACE(Given);
    EXPECT_EQ(ShellQuoted(Given), Quoted);
  }
}

} // namespace
} // namespace zandrel
