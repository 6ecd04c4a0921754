#pragma once

// The two editions of the game since the split of 2022, which number their
// clients alike: Wargaming's "World of Tanks" and Lesta's "Мир танков". A
// replay plays back only in a client of its own edition.

#include <string_view>

namespace zandrel {

enum class Edition { Unknown, Wargaming, Lesta };

// The edition a replay was recorded by: Lesta's for a .mtreplay (the
// extension in any case) or a clientVersionFromXml value (Raw, its bytes
// between the quotes, JSON escapes kept) that names "Мир танков";
// Wargaming's for one that names "World of Tanks" (a no-break space or a
// space between the words); Unknown otherwise (old replays without the
// value, other editions, damaged headers).
Edition EditionOfReplay(std::string_view Raw, std::string_view FileName);

} // namespace zandrel
