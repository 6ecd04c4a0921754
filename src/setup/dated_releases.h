#pragma once

// The releases older than 0.8.7: their replays carry no client version, so a
// date row of the paths file serves each. A row's key is the next release's
// date and hour (YYYYMMDDHH), the first battle its client could no longer
// play.

#include <optional>
#include <string_view>

namespace zandrel {

struct DatedRelease {
  std::string_view Version; // as a client's version.xml gives it
  std::string_view Key;
};

inline constexpr DatedRelease DatedReleases[] = {
    {"0.7.1.1", "2012032905"}, {"0.7.2", "2012050312"}, {"0.7.3", "2012062106"},
    {"0.7.4", "2012081606"},   {"0.7.5", "2012091306"}, {"0.8.0", "2012102506"},
    {"0.8.1", "2012121306"},   {"0.8.2", "2013013006"}, {"0.8.3", "2013022806"},
    {"0.8.4", "2013041106"},   {"0.8.5", "2013060606"}, {"0.8.6", "2013072406"},
};

// The key of the date row that serves a client version; nullopt for a
// version whose replays carry it.
inline std::optional<std::string_view> DateRowKey(std::string_view Version) {
  for (const DatedRelease &Release : DatedReleases)
    if (Release.Version == Version)
      return Release.Key;
  return std::nullopt;
}

} // namespace zandrel
