// The Windows command-line splitter against a plain re-implementation that
// splits every argument.

#include "base/command_line.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Splits up to the first zero byte. The program's own name comes first in the result.
std::vector<std::string> PlainSplit(std::string_view Line) {
  Line = Line.substr(0, Line.find('\0'));
  std::vector<std::string> Arguments;
  std::size_t I = 0;
  auto Separator = [&](std::size_t At) {
    return At < Line.size() && static_cast<unsigned char>(Line[At]) <= ' ';
  };
  while (true) {
    // A pair of quotes ahead of an argument is skipped like a space, so it yields no empty
    // argument.
    while (Separator(I) || Line.substr(I, 2) == "\"\"")
      I += Separator(I) ? 1 : 2;
    if (I >= Line.size())
      return Arguments;
    std::string Argument;
    bool Quoted = false;
    // Each quote switches the state and is dropped: a"b c"d reads as ab cd.
    while (I < Line.size() && (Quoted || !Separator(I))) {
      if (Line[I] == '"')
        Quoted = !Quoted;
      else
        Argument += Line[I];
      ++I;
    }
    Arguments.push_back(Argument);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  std::string_view Line(reinterpret_cast<const char *>(Data), Size);
  std::vector<std::string> All = PlainSplit(Line);
  std::optional<std::string> First = zandrel::FirstCommandLineArgument(Line);
  // With fewer than two arguments there is nothing after the program's name, so the answer must be
  // empty.
  if (All.size() < 2 ? First.has_value() : First != All[1])
    std::abort();
  std::string Quoted = zandrel::QuoteParameter(Line.substr(0, Line.find('\0')));
  // An empty text would become a skipped pair of quotes, and inner quotes are lost in reading, so
  // neither can come back unchanged.
  if (!Line.empty() && Line.find('\0') == std::string_view::npos &&
      Line.find('"') == std::string_view::npos &&
      zandrel::FirstCommandLineArgument("z.exe " + Quoted) != std::string(Line))
    std::abort();
  return 0;
}
