/*
 * Splits raw Windows command lines into arguments, and quotes parameters for Windows and for a
 * POSIX shell. One templated reader serves both bytes and wide characters: each call takes one
 * argument and leaves Pos where the next call goes on, so the program's name is dropped by reading
 * it first.
 */
#include "base/command_line.h"

#include <cstdint>
#include <utility>

namespace zandrel {
namespace {

// Bytes are compared as unsigned values, so bytes above 0x7F are ordinary.
bool IsSeparator(char C) { return C != '\0' && static_cast<unsigned char>(C) <= ' '; }
// The cast keeps a negative value, possible where wchar_t is signed, from counting as a separator.
bool IsSeparator(wchar_t C) { return C != L'\0' && static_cast<std::uint32_t>(C) <= L' '; }

// Reads the argument that starts at or after Pos; nullopt at the end.
template <typename Char>
std::optional<std::basic_string<Char>> NextArgument(std::basic_string_view<Char> Line,
                                                    std::size_t &Pos) {
  // Past the end reads as zero, so the end of the line and a zero character stop the reader alike,
  // and looking one ahead needs no check.
  auto At = [&](std::size_t I) { return I < Line.size() ? Line[I] : Char('\0'); };
  // Repeats because separators or another empty pair may follow a skipped one.
  for (;;) {
    while (IsSeparator(At(Pos)))
      ++Pos;
    if (At(Pos) == Char('"') && At(Pos + 1) == Char('"'))
      Pos += 2;
    else
      break;
  }
  if (At(Pos) == Char('\0'))
    return std::nullopt;
  std::basic_string<Char> Argument;
  bool Quoted = false;
  // A separator ends the argument only outside quotes, so a"b c"d gives ab cd, and an unclosed
  // quote runs to the end of the line.
  for (Char C = At(Pos); C != Char('\0') && (Quoted || !IsSeparator(C)); C = At(++Pos)) {
    if (C == Char('"'))
      Quoted = !Quoted;
    else
      Argument += C;
  }
  return Argument;
}

template <typename Char>
std::optional<std::basic_string<Char>> FirstArgumentOf(std::basic_string_view<Char> CommandLine) {
  std::size_t Pos = 0;
  if (!NextArgument(CommandLine, Pos))
    return std::nullopt;
  return NextArgument(CommandLine, Pos);
}

template <typename Char>
std::vector<std::basic_string<Char>> ArgumentsOf(std::basic_string_view<Char> CommandLine) {
  std::vector<std::basic_string<Char>> Arguments;
  std::size_t Pos = 0;
  if (!NextArgument(CommandLine, Pos))
    return Arguments;
  while (std::optional<std::basic_string<Char>> Argument = NextArgument(CommandLine, Pos))
    Arguments.push_back(std::move(*Argument));
  return Arguments;
}

} // namespace

std::optional<std::string> FirstCommandLineArgument(std::string_view CommandLine) {
  return FirstArgumentOf(CommandLine);
}

std::optional<std::wstring> FirstCommandLineArgument(std::wstring_view CommandLine) {
  return FirstArgumentOf(CommandLine);
}

std::vector<std::string> CommandLineArguments(std::string_view CommandLine) {
  return ArgumentsOf(CommandLine);
}

std::vector<std::wstring> CommandLineArguments(std::wstring_view CommandLine) {
  return ArgumentsOf(CommandLine);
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

std::string ShellQuoted(std::string_view Parameter) {
  std::string Quoted = "'";
  // Nothing can be escaped inside single quotes, so the quote is closed first: it's becomes
  // 'it'\''s'.
  for (char C : Parameter)
    Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Quoted + "'";
}

} // namespace zandrel
