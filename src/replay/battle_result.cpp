/*
 * Finds who won a replay's battle by searching its second block as plain text, without a JSON
 * parser. The file route checks the 12-byte header, reads past the leading block, then loads the
 * results block whole and hands it to the text search. A wrong marker, a short read or a thrown
 * Error ends as nullopt.
 */
#include "replay/battle_result.h"

#include "base/error.h"
#include "platform/platform.h"
#include "replay/header.h"

#include <vector>

namespace zandrel {
namespace {

// The number after "Key": (JSON white space allowed), from At on.
std::optional<long> NumberAfter(std::string_view Json, std::string_view Key, std::size_t At) {
  // With its quotes the key cannot match the start or end of a longer name.
  std::string Quoted(1, '"');
  Quoted.append(Key).push_back('"');
  std::size_t Found = Json.find(Quoted, At);
  if (Found == std::string_view::npos)
    return std::nullopt;
  std::size_t I = Found + Quoted.size();
  while (I < Json.size() && (Json[I] == ' ' || Json[I] == '\t' || Json[I] == '\r' ||
                             Json[I] == '\n' || Json[I] == ':'))
    ++I;
  if (I >= Json.size() || Json[I] < '0' || Json[I] > '9')
    return std::nullopt;
  long Number = 0;
  // Stops once the number reaches 1000000, so it is at most 9999999 and cannot overflow a 32-bit
  // long: "12345678" gives 1234567.
  for (; I < Json.size() && Json[I] >= '0' && Json[I] <= '9' && Number < 1000000; ++I)
    Number = Number * 10 + (Json[I] - '0');
  return Number;
}

std::uint32_t Uint32Of(const char *Bytes) {
  auto Byte = [&](int I) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(Bytes[I]));
  };
  // Lowest byte first: 02 00 00 00 is 2. The unsigned cast keeps bytes from 0x80 up from spreading
  // their sign.
  return Byte(0) | Byte(1) << 8 | Byte(2) << 16 | Byte(3) << 24;
}

// Reads exactly Size bytes into Buffer, or fewer at the end.
bool ReadExactly(platform::InputFile &File, char *Buffer, std::size_t Size) {
  return File.Read(Buffer, Size) == Size;
}

} // namespace

std::optional<BattleResult> ResultOfBlock(std::string_view Json) {
  std::size_t Personal = Json.find("\"personal\"");
  if (Personal == std::string_view::npos)
    return std::nullopt;
  std::optional<long> Team = NumberAfter(Json, "team", Personal);
  // Searched from the start, as this key may stand before the personal results.
  std::optional<long> Winner = NumberAfter(Json, "winnerTeam", 0);
  if (!Team || !Winner)
    return std::nullopt;
  if (*Winner == 0)
    return BattleResult::Draw;
  return *Winner == *Team ? BattleResult::Victory : BattleResult::Defeat;
}

std::optional<BattleResult> ReadBattleResult(const std::string &Path) {
  try {
    platform::InputFile File(Path, platform::Sharing::ReadWrite);
    char Fields[12];
    if (!ReadExactly(File, Fields, sizeof Fields) || Uint32Of(Fields) != ReplayMarker ||
        Uint32Of(Fields + 4) < 2)
      return std::nullopt;
    // Past the leading block, in pieces.
    std::vector<char> Buffer(64 * 1024);
    // A block of 150000 bytes goes in pieces of 65536, 65536 and 18928.
    for (std::uint64_t Left = Uint32Of(Fields + 8); Left > 0;) {
      std::size_t Piece = static_cast<std::size_t>(std::min<std::uint64_t>(Left, Buffer.size()));
      if (!ReadExactly(File, Buffer.data(), Piece))
        return std::nullopt;
      Left -= Piece;
    }
    char Size[4];
    // Checked before the string is allocated, so a damaged size cannot ask for gigabytes.
    if (!ReadExactly(File, Size, sizeof Size) || Uint32Of(Size) > MaxResultsBlockSize)
      return std::nullopt;
    std::string Json(Uint32Of(Size), '\0');
    if (!ReadExactly(File, Json.data(), Json.size()))
      return std::nullopt;
    return ResultOfBlock(Json);
  } catch (const Error &) {
    return std::nullopt;
  }
}

} // namespace zandrel
