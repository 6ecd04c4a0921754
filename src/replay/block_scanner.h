#pragma once

// Finds the client version and the first quoted date of a leading block as
// its bytes arrive, piece by piece, so that the block is never held whole.
// The answers are exactly those of a plain search over the whole block,
// however it is cut: the first "clientVersionFromXml" key followed by a
// colon, JSON white space and a quote, and FindQuotedDateTime. A value
// longer than MaxVersionLength bytes (a real one is under 50) is no
// version, and no more of it is kept.

#include <cstddef>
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

} // namespace zandrel
