/*
 * Reads the expected values of the real replays from a tab-separated table in a folder fixed at
 * build time, afresh on each call.
 */
#include "support/real_replays.h"

#include <fstream>
#include <sstream>

namespace zandrel::test {

std::optional<std::string> RealReplaysDir() {
  std::string Dir = ZANDREL_REPLAYS_DIR;
  if (Dir.empty())
    return std::nullopt;
  return Dir;
}

std::vector<ExpectedReplay> ReadExpectedReplays() {
  std::vector<ExpectedReplay> Rows;
  std::optional<std::string> Dir = RealReplaysDir();
  if (!Dir)
    return Rows;
  // A table that cannot be opened gives no rows, just as a missing folder does.
  std::ifstream Table(*Dir + "/expected.tsv");
  std::string Line;
  std::getline(Table, Line); // the column names
  while (std::getline(Table, Line)) {
    std::istringstream Row(Line);
    ExpectedReplay Replay;
    // A row short of columns leaves its later fields empty; text after a third tab is dropped.
    std::getline(Row, Replay.File, '\t');
    std::getline(Row, Replay.Version, '\t');
    std::getline(Row, Replay.Stamp, '\t');
    Rows.push_back(Replay);
  }
  return Rows;
}

} // namespace zandrel::test
