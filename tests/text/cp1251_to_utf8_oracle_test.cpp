#include "text/cp1251_to_utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace zandrel {
namespace {

// Every byte against the C library's own converter, which marks the
// code page's one hole, 0x98, as an invalid sequence.
TEST(Cp1251ToUtf8, EveryByteAsTheCLibraryConvertsIt) {
  iconv_t Converter = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    char In[1] = {static_cast<char>(Byte)};
    char Out[8] = {};
    char *InPtr = In, *OutPtr = Out;
    std::size_t InLeft = 1, OutLeft = sizeof Out;
    std::string Expected = iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == 0
                               ? std::string(Out, static_cast<std::size_t>(OutPtr - Out))
                               : "?";
    EXPECT_EQ(Cp1251ToUtf8(std::string_view(In, 1)), Expected) << "byte " << Byte;
  }
  iconv_close(Converter);
}

} // namespace
} // namespace zandrel
