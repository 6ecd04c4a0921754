#include "text/json_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

using namespace std::string_literals;

// Fed whole, and a byte at a time: the answer is the same however the
// bytes are cut.
std::vector<JsonObjectCheck> CheckedBothWays(const std::string &Text) {
  JsonObjectCheck Whole, Bytewise;
  Whole.Feed(Text);
  for (char C : Text)
    Bytewise.Feed(std::string_view(&C, 1));
  return {Whole, Bytewise};
}

TEST(JsonObjectCheck, OneWholeObjectAndWhereItEnds) {
  struct Case {
    std::string Text;
    bool Closed;
    // 0: the text's end.
    std::uint64_t End = 0, EndOfSpace = 0;
  };
  const Case Cases[] = {
      {"{}", true},
      {" \r\n\t{} ", true, 6, 7},
      {R"({"a": 1, "b": [true, false, null, -0.5e+3, 1E2, 0], "c": {"d": "\u00a0\"\\"}})", true},
      {R"({"clientVersionFromXml": "World\u00a0of\u00a0Tanks v.0.9.14 #123"})", true},
      // What follows the object is not looked at past its white space.
      {"{\"a\": []}  \0\x07\0\0battle"s, true, 9, 11},
      {"{\"a\": {}}\x12{"s, true, 9, 9},
      // Bytes above 127 are taken as they are.
      {"{\"\xd0\x9a\": \"\xff\"}", true},
      // Cut short: a battle still being recorded, a damaged download.
      {"", false},
      {"{", false},
      {R"({"a": 1)", false},
      {R"({"a": "b)", false},
      {R"({"a": tru)", false},
      {R"({"a": [1, 2)", false},
      // Not JSON, or not an object.
      {"[]", false},
      {"\"a\"", false},
      {"x{}", false},
      {R"({"a" 1})", false},
      {R"({a: 1})", false},
      {R"({"a": 1,})", false},
      {R"({"a": [1,]})", false},
      {R"({"a": 01})", false},
      {R"({"a": 1.})", false},
      {R"({"a": .5})", false},
      {R"({"a": 1e})", false},
      {R"({"a": -})", false},
      {R"({"a": truex})", false},
      {R"({"a": "\x"})", false},
      {R"({"a": "\u00g0"})", false},
      {"{\"a\": \"tab\there\"}", false},
      {"{\"a\": \"zero\0\"}"s, false},
      {R"({"a": 1}})", true, 8, 8},
      {R"({"a": 1]})", false},
      {R"({"a": [}})", false},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    for (const JsonObjectCheck &Check : CheckedBothWays(C.Text)) {
      EXPECT_EQ(Check.Closed(), C.Closed);
      if (C.Closed) {
        EXPECT_EQ(Check.End(), C.End ? C.End : C.Text.size());
        EXPECT_EQ(Check.EndOfSpace(), C.EndOfSpace ? C.EndOfSpace : C.Text.size());
      }
    }
  }
}

TEST(JsonObjectCheck, NestingUpToItsDepth) {
  std::size_t Max = JsonObjectCheck::MaxDepth;
  for (std::size_t Depth : {Max - 1, Max, Max + 1}) {
    SCOPED_TRACE(Depth);
    std::string Text = "{\"a\": " + std::string(Depth - 1, '[') + std::string(Depth - 1, ']') + "}";
    EXPECT_EQ(CheckedBothWays(Text)[0].Closed(), Depth <= Max);
  }
}

} // namespace
} // namespace zandrel
