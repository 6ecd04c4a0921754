#pragma once

// Replays of our own in every shape the game has written, so that the tests
// stand alone; the real replays beside the project are an extra.

#include <string>
#include <string_view>
#include <vector>

namespace zandrel::test {

// A replay as the game writes it: the marker 12 32 34 11 (or Marker), the
// block count, the size of the first block, the JSON block, then Tail (by
// default a zero byte and more blocks).
std::string MakeReplay(std::string_view Json, std::uint32_t Blocks = 1,
                       std::string_view Tail = std::string_view("\0\x07\0\0battle", 10),
                       std::string_view Marker = "\x12\x32\x34\x11");

// The old format: marker 10 32 34 12 and no text block.
std::string MakeOldReplay();

struct ReplayShape {
  std::string FileName; // as the file is named and opened, bare
  std::string Bytes;
  std::string Version; // the client version the launcher reads
  std::string Stamp;   // the battle stamp when opened by FileName
  // What the header says of the battle, as a dry run shows it (UTF-8).
  std::string Player = {}, Vehicle = {}, Map = {}, DateTime = {};
};

// Spaced and compact JSON; versions of three, four and five parts; Common
// Test; 0.8.x three-block files without a version; the old marker; a block
// without a zero byte; a block as long as the longest real ones.
const std::vector<ReplayShape> &ReplayShapes();

} // namespace zandrel::test
