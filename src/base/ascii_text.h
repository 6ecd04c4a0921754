#pragma once

// Text for a reader that shows ASCII alone (xmessage's core font).

#include <string>
#include <string_view>

namespace zandrel {

// UTF-8 text in ASCII: Russian letters spelt in Latin after GOST 7.79
// system B without its marks ("zh", "x", "shh", "yu"; "ы" "y", "э" "e",
// "ъ" and "ь" left out, "ё" as "е", "ц" always "c"), a capital's first
// Latin letter alone a capital ("Ж" "Zh"); no-break spaces as spaces,
// dashes as "-", quotes as '"', "…" as "...", "№" as "No"; ASCII kept;
// any other character, and any byte that is not UTF-8, as "?".
std::string AsciiTransliteration(std::string_view Utf8);

} // namespace zandrel
