#include "text/json_text.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(JsonStringText, ReadsTheEscapesAndKeepsOneLine) {
  struct Case {
    std::string Raw, Text;
  } Cases[] = {
      {"plain", "plain"},
      {R"(\u0420\u044b\u0431\u0430)", "Рыба"},
      {R"(A\u00e9rodrome)", "Aérodrome"},
      {R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!"},
      {R"(\ud83d!)", "\xEF\xBF\xBD!"},
      {R"(\ude00)", "\xEF\xBF\xBD"},
      {R"(\u12)", "\xEF\xBF\xBD"
                  "12"},
      {R"(\uZZZZ)", "\xEF\xBF\xBD"
                    "ZZZZ"},
      {R"(\"\\\/)", "\"\\/"},
      {R"(a\nb\tc\r\b\f)", "a b c   "},
      {R"(\u0000\u001f\u007f)", "   "},
      {R"(\q)", "q"},
      {"ends\\", "ends"},
      {"\xD0\xAF bytes kept \xFF", "\xD0\xAF bytes kept \xFF"},
      {"", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Raw);
    EXPECT_EQ(JsonStringText(C.Raw), C.Text);
  }
}

TEST(OneLineText, EveryControlByteIsASpaceAndTheRestIsKept) {
  EXPECT_EQ(OneLineText("2.3\x1B[2J\r.0\n\t\x7F\x01"), "2.3 [2J .0    ");
  EXPECT_EQ(OneLineText("\xD0\xAF \\u001b \xFF"), "\xD0\xAF \\u001b \xFF");
}

} // namespace
} // namespace zandrel
