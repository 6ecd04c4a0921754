#pragma once

// Narrow text counted in letters, as a console or a dialog shows it: bytes
// of the narrow text, less UTF-8's continuation bytes where that is the
// narrow encoding (platform::NarrowTextIsUtf8).

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

std::size_t Letters(std::string_view Text);

// The byte where the text's letter of that number starts; its size past the
// last letter.
std::size_t ByteOfLetter(std::string_view Text, std::size_t Letter);

// A path (narrow text) in at most Width letters: whole when it fits, else
// its start (its first name, "C:\" or "/home/", at most half the room) and
// its end, the client's folder and exe as far as they fit, with "..."
// between, in exactly Width letters.
// A UTF-8 letter is never split.
std::string ShortenedPath(std::string_view Path, std::size_t Width);

} // namespace zandrel
