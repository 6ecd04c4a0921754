#pragma once

// The real replays recorded by the game, when the build knows where they are
// (the CMake cache variable ZANDREL_REPLAYS_DIR), and the version and stamp
// their expected.tsv gives each.

#include <optional>
#include <string>
#include <vector>

namespace zandrel::test {

struct ExpectedReplay {
  std::string File; // bare name inside the folder
  std::string Version;
  std::string Stamp;
};

// The folder of real replays, or nullopt when the build has none.
std::optional<std::string> RealReplaysDir();

// Every row of the folder's expected.tsv; empty when there is no folder.
std::vector<ExpectedReplay> ReadExpectedReplays();

} // namespace zandrel::test

// Skips the calling test, visibly, when the real replays are absent.
#define ZANDREL_NEED_REAL_REPLAYS()                                                                \
  if (!::zandrel::test::RealReplaysDir())                                                          \
  GTEST_SKIP() << "the real replays are absent: configure with -DZANDREL_REPLAYS_DIR=<folder>"
