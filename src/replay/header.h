#pragma once

// Reading a replay's leading text block, and the client version and battle
// stamp it gives.
//
// Replay layout, integers little-endian: offset 0, 4 bytes: header marker
// (0x12343210 marks the old format, which has no text block); offsets 4 and
// 8: two 4-byte fields, skipped; offset 12: the leading text block, every
// byte up to and including the first zero byte, or to the end of the file.

#include "replay/edition.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

namespace platform {
class InputFile;
}
class BattleScanner;

inline constexpr std::uint32_t OldHeaderMarker = 0x12343210;
// The marker of every replay the game writes today: bytes 12 32 34 11,
// then the block count and the size of the first block, a JSON object.
inline constexpr std::uint32_t ReplayMarker = 0x11343212;

// The three leading fields as read; Complete when all 12 bytes were there.
struct LeadingFields {
  bool Complete = false;
  std::uint32_t Marker = 0;
  std::uint32_t Blocks = 0;
  std::uint32_t FirstBlockSize = 0;
};

// Passes the leading text block of a file positioned at its start to
// Consume, in order and in pieces, reading it in one buffered pass and
// holding one buffer at a time. Nothing for the old format or a file of 12
// bytes or fewer. Returns the leading fields.
LeadingFields ReadLeadingBlock(platform::InputFile &Replay,
                               const std::function<void(std::string_view)> &Consume);

// YYYYMMDDHH from a "YYYYMMDD_HH" that starts the replay path itself, else
// empty: the stamp of a replay whose block has no date.
std::string StampFromPath(std::string_view AFileName);

// What the leading block says of the battle, in narrow text, each empty
// when the block does not say it: the player, the tank as the game names it
// ("ussr-R171_IS_3_II"), the map by its display name, or by its own name
// where that is missing or the narrow encoding cannot spell it, and the
// battle's date and time as written ("11.04.2020 14:19:40").
struct BattleFacts {
  std::string Player;
  std::string Vehicle;
  std::string Map;
  std::string DateTime;
};

// The facts a scanner fed a whole block found.
BattleFacts BattleFactsOf(const BattleScanner &Scanner);

// Opens the replay (others may read and write it meanwhile; raises the open
// error), returns its battle stamp and sets XmlVer to its client version;
// and, when Battle is given, what the block says of the battle, in the same
// one read. When HeaderRead is given, it tells whether the header is one the
// game wrote whole: the old format, or the marker 12 32 34 11, a block at
// least, and a first block of the size given that holds one JSON object
// (white space after it allowed). A replay still being recorded, cut short
// or damaged has none; the stamp and the version are read all the same.
// When Recorded is given, it gets the edition that recorded the replay
// (see EditionOfReplay).
std::string GetDateFromHeader(const std::string &AFileName, std::string &XmlVer,
                              BattleFacts *Battle = nullptr, bool *HeaderRead = nullptr,
                              Edition *Recorded = nullptr);

} // namespace zandrel
