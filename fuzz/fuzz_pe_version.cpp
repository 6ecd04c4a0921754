// The version-resource reader on any bytes: it must stay within what it is
// given, and find a version only in something that starts like a program.

#include "base/pe_version.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  std::string_view Image(reinterpret_cast<const char *>(Data), Size);
  auto Version =
      zandrel::ReadPeFileVersion([Image](std::uint64_t Offset, void *Buffer, std::size_t Length) {
        if (Offset > Image.size() || Length > Image.size() - Offset)
          return false;
        std::memcpy(Buffer, Image.data() + Offset, Length);
        return true;
      });
  if (Version && Image.substr(0, 2) != "MZ")
    std::abort();
  return 0;
}
