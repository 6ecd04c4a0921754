#pragma once

// Finds the client version and the first quoted date of a leading block as
// its bytes arrive, piece by piece, so that the block is never held whole.
// The answers are exactly those of a plain search over the whole block,
// however it is cut: the first "clientVersionFromXml" key followed by a
// colon, JSON white space and a quote, and FindQuotedDateTime. A value
// longer than MaxVersionLength bytes (a real one is under 50) is no
// version, and no more of it is kept.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::size_t MaxVersionLength = 256;

class BlockScanner {
public:
  // The next bytes of the block, in order.
  void Feed(std::string_view Bytes);

  // What the bytes fed so far give, once the block is complete. The value
  // loses the game's name: the World of Tanks name as the block writes it
  // costs its first 27 bytes, wherever it stands; any other edition's name
  // goes up to and including the first " v.". Then the '#' tag goes and the
  // rest is trimmed.
  std::string ClientVersion() const;
  // The clientVersionFromXml value as the block writes it, JSON escapes
  // kept; empty without a version.
  std::string ClientVersionText() const;
  // YYYYMMDDHH of the first quoted "dd.mm.yyyy hh:mm:ss", or empty.
  std::string Stamp() const;

private:
  void FeedVersion(std::string_view Bytes);
  void FeedDate(std::string_view Bytes);
  bool StepDate(char C);

  // Client version: how much of the key is matched, where the search
  // stands, and the value being collected.
  std::size_t KeyMatched = 0;
  enum { SeekingKey, AfterKey, InValue, VersionFound } VersionState = SeekingKey;
  std::string Value;

  // Quoted date: the token reached, and the digits of the stamp so far.
  std::size_t DateToken = 0;
  char Digits[10] = {};
  std::size_t DigitCount = 0;
  bool DateFound = false;
};

// The keys of the leading block that tell one battle from another.
enum class BattleKey { PlayerName, PlayerVehicle, MapDisplayName, MapName, DateTime };
inline constexpr std::size_t BattleKeyCount = 5;
// Their names in the block, in the order of BattleKey.
inline constexpr std::string_view BattleKeyNames[BattleKeyCount] = {
    "playerName", "playerVehicle", "mapDisplayName", "mapName", "dateTime"};
// A value longer than this (a real one is under 100 bytes) is none.
inline constexpr std::size_t MaxBattleValueLength = 256;

// Finds the value of each BattleKey as the block's bytes arrive, in one
// pass for all of them. For each key the answer is that of a plain search
// over the whole block: its first "key" followed by a colon, JSON white
// space and a quote; the value is the bytes up to the next quote, JSON
// escapes kept. None when that quote never comes or the value is longer
// than MaxBattleValueLength.
class BattleScanner {
public:
  void Feed(std::string_view Bytes);

  // The key's value, or nullopt when the bytes fed so far give none.
  std::optional<std::string> Value(BattleKey Key) const;

private:
  void TakeBytes(std::string_view Bytes);
  void EndSegment();
  void NameKeys(std::string_view Name);

  // Where each key stands: not met yet; its name just ended at a quote;
  // the colon after it seen, its value next; done.
  enum class KeyState : unsigned char { Seeking, Named, InValue, Found, Absent };
  KeyState States[BattleKeyCount] = {};
  std::string Values[BattleKeyCount];
  // Keys Named or InValue: while none is, a segment only matters as a name.
  std::size_t Active = 0;

  // The bytes since the last quote (the segment), kept up to a byte more
  // than the longest value, and its whole length.
  std::string Segment;
  std::size_t SegmentLength = 0;
  bool AfterQuote = false;
  // Whether the segment so far is a colon and JSON white space only.
  enum { ColonExpected, ColonSeen, NoColon } ColonState = ColonExpected;
};

} // namespace zandrel
