#pragma once

// Reading a replay's leading text block, and the client version and battle
// stamp it gives.
//
// Replay layout, integers little-endian: offset 0, 4 bytes: header marker
// (0x12343210 marks the old format, which has no text block); offsets 4 and
// 8: two 4-byte fields, skipped; offset 12: the leading text block, every
// byte up to and including the first zero byte, or to the end of the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

namespace platform {
class InputFile;
}

inline constexpr std::uint32_t OldHeaderMarker = 0x12343210;

// The bytes of a leading block. It grows in place while it is read, so a
// block of any size costs its own size in memory, once.
class LeadingBlock {
public:
  LeadingBlock() = default;
  ~LeadingBlock();
  LeadingBlock(LeadingBlock &&Other) noexcept;
  LeadingBlock &operator=(LeadingBlock &&Other) noexcept;

  std::string_view View() const { return {Data, Size}; }

  // Room for at least Wanted bytes in all; raises std::bad_alloc.
  void Reserve(std::size_t Wanted);
  char *End() { return Data + Size; }
  std::size_t Room() const { return Capacity - Size; }
  void Grow(std::size_t Count) { Size += Count; }
  void Shrink(std::size_t NewSize) { Size = NewSize; }

private:
  char *Data = nullptr;
  std::size_t Size = 0;
  std::size_t Capacity = 0;
};

// Reads the leading text block from a file positioned at its start, in one
// buffered pass. Empty for the old format or a file of 12 bytes or fewer.
// Raises std::bad_alloc when memory runs out.
LeadingBlock ReadLeadingBlock(platform::InputFile &Replay);

// The client version of a block: the value of "clientVersionFromXml"
// without the game's name and the '#' build tag, trimmed; empty when absent.
std::string ExtractClientVersion(std::string_view Block);

// YYYYMMDDHH from the first quoted "dd.mm.yyyy hh:mm:ss" in the block, else
// from a "YYYYMMDD_HH" that starts the replay path itself; else empty.
std::string ExtractBattleStamp(std::string_view Block, std::string_view AFileName);

// Opens the replay (others may read and write it meanwhile; raises the open
// error), returns its battle stamp and sets XmlVer to its client version.
std::string GetDateFromHeader(const std::string &AFileName, std::string &XmlVer);

} // namespace zandrel
