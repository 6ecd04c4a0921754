#include "replay/header.h"

#include "platform/platform.h"
#include "text/patterns.h"
#include "text/trim.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace zandrel {
namespace {

constexpr std::size_t FirstChunk = 64 * 1024;

// The game writes its JSON with and without a space after the colon, so the
// key is followed by a colon, any JSON white space and the opening quote.
constexpr std::string_view VersionKey = "\"clientVersionFromXml\":";

// "World of Tanks v." with its no-break spaces as the block stores them.
constexpr std::string_view GameName = "World\\u00a0of\\u00a0Tanks v.";

bool IsJsonSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

} // namespace

LeadingBlock::~LeadingBlock() { std::free(Data); }

LeadingBlock::LeadingBlock(LeadingBlock &&Other) noexcept
    : Data(std::exchange(Other.Data, nullptr)), Size(std::exchange(Other.Size, 0)),
      Capacity(std::exchange(Other.Capacity, 0)) {}

LeadingBlock &LeadingBlock::operator=(LeadingBlock &&Other) noexcept {
  std::swap(Data, Other.Data);
  std::swap(Size, Other.Size);
  std::swap(Capacity, Other.Capacity);
  return *this;
}

void LeadingBlock::Reserve(std::size_t Wanted) {
  if (Wanted <= Capacity)
    return;
  // realloc, unlike a new allocation and a copy, can grow a large block in
  // place (glibc remaps it), so the peak stays at the block's own size.
  void *Grown = std::realloc(Data, Wanted);
  if (!Grown)
    throw std::bad_alloc();
  Data = static_cast<char *>(Grown);
  Capacity = Wanted;
}

LeadingBlock ReadLeadingBlock(platform::InputFile &Replay) {
  LeadingBlock Block;
  unsigned char Head[12] = {};
  std::size_t HeadSize = Replay.Read(reinterpret_cast<char *>(Head), sizeof Head);
  std::uint32_t Marker = Head[0] | Head[1] << 8 | Head[2] << 16 | std::uint32_t(Head[3]) << 24;
  if (HeadSize < sizeof Head || Marker == OldHeaderMarker)
    return Block;

  // Doubling keeps the reads few: a real header of up to 128 KB takes two.
  for (std::size_t Capacity = FirstChunk;; Capacity *= 2) {
    if (Capacity > SIZE_MAX / 4)
      throw std::bad_alloc();
    Block.Reserve(Capacity);
    std::size_t Asked = Block.Room();
    std::size_t Got = Replay.Read(Block.End(), Asked);
    if (const void *Zero = std::memchr(Block.End(), 0, Got)) {
      Block.Shrink(static_cast<const char *>(Zero) - Block.View().data() + 1);
      return Block;
    }
    Block.Grow(Got);
    if (Got < Asked)
      return Block;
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
  LeadingBlock Block;
  {
    platform::InputFile Replay(AFileName, platform::Sharing::ReadWrite);
    Block = ReadLeadingBlock(Replay);
  }
  XmlVer = ExtractClientVersion(Block.View());
  return ExtractBattleStamp(Block.View(), AFileName);
}

} // namespace zandrel
