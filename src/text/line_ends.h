#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

// Text with every CR LF replaced by LineEnd: the texts join their lines with
// CR LF, the console and the log end them with platform::LineEnd. A lone CR
// or LF is kept as it is.
inline std::string WithLineEnds(std::string_view Text, std::string_view LineEnd) {
  std::string Result;
  Result.reserve(Text.size());
  for (std::size_t Pos = 0;;) {
    std::size_t Found = Text.find("\r\n", Pos);
    if (Found == std::string_view::npos)
      return Result.append(Text.substr(Pos));
    Result.append(Text.substr(Pos, Found - Pos)).append(LineEnd);
    Pos = Found + 2;
  }
}

} // namespace zandrel
