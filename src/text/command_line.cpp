/*
 * Skips one argument of a command line and returns the next, both reads advancing one shared
 * position, and wraps a parameter in quotes.
 */
#include "text/command_line.h"

namespace zandrel {
namespace {

bool IsSeparator(char C) { return C != '\0' && static_cast<unsigned char>(C) <= ' '; }

// Reads the argument that starts at or after Pos; nullopt at the end.
std::optional<std::string> NextArgument(std::string_view Line, std::size_t &Pos) {
  auto At = [&](std::size_t I) { return I < Line.size() ? Line[I] : '\0'; };
  for (;;) {
    while (IsSeparator(At(Pos)))
      ++Pos;
    // An empty pair of quotes before an argument is skipped like a space, so "" a gives a.
    if (At(Pos) == '"' && At(Pos + 1) == '"')
      Pos += 2;
    else
      break;
  }
  if (At(Pos) == '\0')
    return std::nullopt;
  std::string Argument;
  bool Quoted = false;
  // A quote toggles Quoted and is dropped: a"b c"d reads as ab cd. An unclosed quote runs to a
  // zero byte or the end.
  for (char C = At(Pos); C != '\0' && (Quoted || !IsSeparator(C)); C = At(++Pos)) {
    if (C == '"')
      Quoted = !Quoted;
    else
      Argument += C;
  }
  return Argument;
}

} // namespace

std::optional<std::string> FirstCommandLineArgument(std::string_view CommandLine) {
  std::size_t Pos = 0;
  if (!NextArgument(CommandLine, Pos))
    return std::nullopt;
  return NextArgument(CommandLine, Pos);
}

std::string QuoteParameter(std::string_view Parameter) {
  std::string Quoted = "\"";
  for (char C : Parameter) {
    Quoted += C;
    if (C == '"')
      Quoted += '"';
  }
  return Quoted + '"';
}

} // namespace zandrel
