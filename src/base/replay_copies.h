#pragma once

// The replay's copies left for a client that cannot open the replay by its
// own path (a name its code page cannot spell): a hard link or a copy in
// the temporary folder the client looks into, named
// zandrel-<seconds since 1970, UTC>-<number>.wotreplay (or .mtreplay, as the
// replay is named). The client reads it after we end, so it stays; a later
// run removes those over a day old. Their age is read from the name, as a
// hard link shares the replay's own times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::int64_t ReplayCopyLifetime = 24 * 60 * 60; // seconds

// How many numbers a copy made in one second may try before giving up.
inline constexpr unsigned MaxReplayCopyNumber = 100;

// The outcome of making a new entry under a name.
enum class NewEntry { Made, NameTaken, Failed };

// ".mtreplay" for a replay whose name ends so, in any letter case;
// ".wotreplay" for any other.
std::string ReplayCopyExtension(std::string_view ReplayPath);

// "zandrel-<Seconds>-<Number><Extension>".
std::string ReplayCopyName(std::int64_t Seconds, unsigned Number, std::string_view Extension);

// True for a name ReplayCopyName gives (either extension) whose time is
// more than ReplayCopyLifetime before Now.
bool IsOldReplayCopy(std::string_view Name, std::int64_t Now);

// The name of a new copy, made by Make(Name) -> NewEntry under the names
// stamped Now, numbered from 1 for as long as they are taken; nullopt when
// Make fails or every number is taken.
template <typename MakeEntry>
std::optional<std::string> MakeReplayCopy(std::int64_t Now, std::string_view Extension,
                                          MakeEntry Make) {
  for (unsigned Number = 1; Number <= MaxReplayCopyNumber; ++Number) {
    std::string Name = ReplayCopyName(Now, Number, Extension);
    NewEntry Made = Make(Name);
    if (Made == NewEntry::Made)
      return Name;
    if (Made == NewEntry::Failed)
      break;
  }
  return std::nullopt;
}

} // namespace zandrel
