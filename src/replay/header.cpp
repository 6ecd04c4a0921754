#include "replay/header.h"

#include "platform/platform.h"
#include "replay/block_scanner.h"
#include "text/json_check.h"
#include "text/json_text.h"
#include "text/patterns.h"

#include <memory>

namespace zandrel {
namespace {

constexpr std::size_t BufferSize = 128 * 1024;
// The marker and the two fields before the text block.
constexpr std::size_t LeadingFieldsSize = 12;

// A value of the block as narrow text (on Windows the system's code page,
// whatever it is); nullopt when it is missing, or when the narrow encoding
// cannot spell it and Spelt is asked for.
std::optional<std::string> NarrowValue(const BattleScanner &Scanner, BattleKey Key,
                                       bool Spelt = false) {
  std::optional<std::string> Raw = Scanner.Value(Key);
  if (!Raw)
    return std::nullopt;
  bool Exact = true;
  std::string Narrow = platform::NarrowFromUtf8(JsonStringText(*Raw), Exact);
  if (Spelt && !Exact)
    return std::nullopt;
  return Narrow;
}

std::uint32_t Uint32At(const unsigned char *Bytes) {
  return Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 | std::uint32_t(Bytes[3]) << 24;
}

// Whether the fields and the first block are what the game writes; the old
// format has nothing more to check.
bool HeaderWhole(const LeadingFields &Fields, const JsonObjectCheck &Json) {
  if (!Fields.Complete)
    return false;
  if (Fields.Marker == OldHeaderMarker)
    return true;
  return Fields.Marker == ReplayMarker && Fields.Blocks > 0 && Json.Closed() &&
         Json.End() <= Fields.FirstBlockSize && Fields.FirstBlockSize <= Json.EndOfSpace();
}

} // namespace

LeadingFields ReadLeadingBlock(platform::InputFile &Replay,
                               const std::function<void(std::string_view)> &Consume) {
  unsigned char Head[LeadingFieldsSize] = {};
  std::size_t HeadSize = Replay.Read(reinterpret_cast<char *>(Head), sizeof Head);
  LeadingFields Fields{HeadSize == sizeof Head, Uint32At(Head), Uint32At(Head + 4),
                       Uint32At(Head + 8)};
  if (!Fields.Complete || Fields.Marker == OldHeaderMarker)
    return Fields;
  // One buffer, refilled: a real header (up to 75 KB) takes one read. It is
  // left uninitialised, so only the pages a read fills are ever touched.
  auto Buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
  for (;;) {
    std::size_t Got = Replay.Read(Buffer.get(), BufferSize);
    std::string_view Piece(Buffer.get(), Got);
    std::size_t Zero = Piece.find('\0');
    if (Zero != std::string_view::npos) {
      Consume(Piece.substr(0, Zero + 1));
      return Fields;
    }
    Consume(Piece);
    if (Got < BufferSize)
      return Fields;
  }
}

std::string StampFromPath(std::string_view AFileName) {
  auto Date = MatchLeadingDate(AFileName);
  if (!Date)
    return {};
  return std::string(Date->Year) + std::string(Date->Month) + std::string(Date->Day) +
         std::string(Date->Hour);
}

BattleFacts BattleFactsOf(const BattleScanner &Scanner) {
  BattleFacts Facts;
  Facts.Player = NarrowValue(Scanner, BattleKey::PlayerName).value_or("");
  Facts.Vehicle = NarrowValue(Scanner, BattleKey::PlayerVehicle).value_or("");
  Facts.Map = NarrowValue(Scanner, BattleKey::MapDisplayName, true)
                  .value_or(NarrowValue(Scanner, BattleKey::MapName).value_or(""));
  Facts.DateTime = NarrowValue(Scanner, BattleKey::DateTime).value_or("");
  return Facts;
}

std::string GetDateFromHeader(const std::string &AFileName, std::string &XmlVer,
                              BattleFacts *Battle, bool *HeaderRead, Edition *Recorded) {
  BlockScanner Scanner;
  BattleScanner Facts;
  JsonObjectCheck Json;
  LeadingFields Fields;
  {
    platform::InputFile Replay(AFileName, platform::Sharing::ReadWrite);
    Fields = ReadLeadingBlock(Replay, [&](std::string_view Piece) {
      Scanner.Feed(Piece);
      if (Battle)
        Facts.Feed(Piece);
      if (HeaderRead)
        Json.Feed(Piece);
    });
  }
  if (Battle)
    *Battle = BattleFactsOf(Facts);
  if (HeaderRead)
    *HeaderRead = HeaderWhole(Fields, Json);
  XmlVer = Scanner.ClientVersion();
  if (Recorded)
    *Recorded = EditionOfReplay(Scanner.ClientVersionText(), AFileName);
  std::string Stamp = Scanner.Stamp();
  return Stamp.empty() ? StampFromPath(AFileName) : Stamp;
}

} // namespace zandrel
