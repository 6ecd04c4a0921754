#include "text/line_ends.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(WithLineEnds, EachCrLfBecomesTheLineEnd) {
  struct Case {
    std::string_view Text, LineEnd, Expected;
  } Cases[] = {
      {"", "\n", ""},
      {"one line", "\n", "one line"},
      {"\r\n", "\n", "\n"},
      {"a\r\nb\r\n", "\n", "a\nb\n"},
      {"\r\n\r\nc", "\n", "\n\nc"},
      {"a\r\nb", "\r\n", "a\r\nb"},
      // A lone CR or LF is not a line end of ours: a path may hold it.
      {"a\rb\nc\n\rd", "\n", "a\rb\nc\n\rd"},
      {"a\r\r\nb", "\n", "a\r\nb"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(C.Text)));
    EXPECT_EQ(WithLineEnds(C.Text, C.LineEnd), C.Expected);
  }
}

} // namespace
} // namespace zandrel
