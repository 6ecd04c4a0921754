/*
 * Compares converted Windows-1251 text with its expected UTF-8, written out by hand.
 */
#include "text/cp1251_to_utf8.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(Cp1251ToUtf8, RussianAndAsciiText) {
  EXPECT_EQ(Cp1251ToUtf8("\xce\xf8\xe8\xe1\xea\xe0: \xa8\xb8 \xc0\xdf\xe0\xff ok\r\n"),
            "Ошибка: Ёё АЯая ok\r\n");
  EXPECT_EQ(Cp1251ToUtf8("\x85 \xb9 \x88 \x98"), "… № € ?");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
  // The length 3 carries the zero byte; a bare literal would end at "a".
  EXPECT_EQ(Cp1251ToUtf8(std::string_view("a\0b", 3)), std::string_view("a\0b", 3));
}

} // namespace
} // namespace zandrel
