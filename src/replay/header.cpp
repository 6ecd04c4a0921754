#include "replay/header.h"

#include "platform/platform.h"
#include "text/patterns.h"
#include "text/trim.h"

#include <cstring>
#include <new>

namespace zandrel {
namespace {

constexpr std::size_t FirstChunk = 64 * 1024;

// The game writes its JSON with and without a space after the colon, so the
// key is followed by a colon, any JSON white space and the opening quote.
constexpr std::string_view VersionKey = "\"clientVersionFromXml\":";

// "World of Tanks v." with its no-break spaces as the block stores them.
constexpr std::string_view GameName = "World\\u00a0of\\u00a0Tanks v.";

bool IsJsonSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

// The block can be no longer than what is left of the file (Remaining, 0
// when unknown). Doubling keeps the number of reads small; once the next
// step comes within a factor four of the rest of the file, take the rest at
// once, so a block with no zero byte costs itself plus a quarter at peak.
std::size_t NextCapacity(std::size_t Current, std::uint64_t Remaining) {
  std::uint64_t Next = Current == 0 ? FirstChunk : 2 * static_cast<std::uint64_t>(Current);
  // One byte more than the rest, so that a short read tells the end.
  if (Remaining > Current && Next * 4 >= Remaining + 1)
    Next = Remaining + 1;
  if (Next > SIZE_MAX / 2)
    throw std::bad_alloc();
  return static_cast<std::size_t>(Next);
}

} // namespace

std::string ReadLeadingBlock(platform::InputFile &Replay) {
  unsigned char Head[12] = {};
  std::size_t HeadSize = Replay.Read(reinterpret_cast<char *>(Head), sizeof Head);
  std::uint32_t Marker = Head[0] | Head[1] << 8 | Head[2] << 16 | std::uint32_t(Head[3]) << 24;
  if (HeadSize < sizeof Head || Marker == OldHeaderMarker)
    return {};

  std::uint64_t FileSize = Replay.Size();
  std::uint64_t Remaining = FileSize > sizeof Head ? FileSize - sizeof Head : 0;
  std::string Block;
  std::size_t Used = 0;
  for (;;) {
    Block.resize(NextCapacity(Block.size(), Remaining));
    std::size_t Asked = Block.size() - Used;
    std::size_t Got = Replay.Read(Block.data() + Used, Asked);
    if (const void *Zero = std::memchr(Block.data() + Used, 0, Got)) {
      Block.resize(static_cast<const char *>(Zero) - Block.data() + 1);
      return Block;
    }
    Used += Got;
    if (Got < Asked) {
      Block.resize(Used);
      return Block;
    }
  }
}

std::string ExtractClientVersion(std::string_view Block) {
  for (std::size_t Key = Block.find(VersionKey); Key != std::string_view::npos;
       Key = Block.find(VersionKey, Key + 1)) {
    std::size_t Start = Key + VersionKey.size();
    while (Start < Block.size() && IsJsonSpace(Block[Start]))
      ++Start;
    if (Start == Block.size() || Block[Start] != '"')
      continue;
    std::size_t End = Block.find('"', ++Start);
    if (End == std::string_view::npos)
      return {};
    std::string_view Value = Block.substr(Start, End - Start);
    // The game's name goes by length, wherever it stands.
    if (Value.find(GameName) != std::string_view::npos)
      Value.remove_prefix(GameName.size());
    Value = Value.substr(0, Value.find('#'));
    return std::string(Trim(Value));
  }
  return {};
}

std::string ExtractBattleStamp(std::string_view Block, std::string_view AFileName) {
  if (auto Date = FindQuotedDateTime(Block))
    return std::string(Date->Year) + std::string(Date->Month) + std::string(Date->Day) +
           std::string(Date->Hour);
  if (auto Date = MatchLeadingDate(AFileName))
    return std::string(Date->Year) + std::string(Date->Month) + std::string(Date->Day) +
           std::string(Date->Hour);
  return {};
}

std::string GetDateFromHeader(const std::string &AFileName, std::string &XmlVer) {
  std::string Block;
  {
    platform::InputFile Replay(AFileName, platform::Sharing::ReadWrite);
    Block = ReadLeadingBlock(Replay);
  }
  XmlVer = ExtractClientVersion(Block);
  return ExtractBattleStamp(Block, AFileName);
}

} // namespace zandrel
