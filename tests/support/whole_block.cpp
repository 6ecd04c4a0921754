/*
 * Reads a replay's leading block into one string and finds values in it by plain substring search.
 * The two key searches share one pattern: find the quoted key with its colon, skip JSON white
 * space, require an opening quote, and take the bytes up to the next quote. Escapes are not
 * decoded, so the results are raw JSON text.
 */
#include "support/whole_block.h"

#include "replay/block_scanner.h"
#include "replay/header.h"
#include "support/quoted_date.h"
#include "text/trim.h"

namespace zandrel::test {
namespace {

constexpr std::string_view VersionKey = "\"clientVersionFromXml\":";
// The no-break spaces are spelled as their six-character escapes, because the search runs over
// undecoded text.
constexpr std::string_view GameName = "World\\u00a0of\\u00a0Tanks v.";
constexpr std::string_view VersionMark = " v.";

bool IsJsonSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

} // namespace

std::string WholeBlock(const std::string &Path) {
  platform::InputFile Replay(Path, platform::Sharing::ReadWrite);
  std::string Block;
  ReadLeadingBlock(Replay, [&Block](std::string_view Piece) { Block += Piece; });
  return Block;
}

std::string ExtractClientVersion(std::string_view Block) {
  for (std::size_t Key = Block.find(VersionKey); Key != std::string_view::npos;
       Key = Block.find(VersionKey, Key + 1)) {
    std::size_t Start = Key + VersionKey.size();
    while (Start < Block.size() && IsJsonSpace(Block[Start]))
      ++Start;
    // A key whose value is not a string is passed over and the search goes on, while an unclosed
    // or overlong string ends it.
    if (Start == Block.size() || Block[Start] != '"')
      continue;
    std::size_t End = Block.find('"', ++Start);
    if (End == std::string_view::npos)
      return {};
    if (End - Start > MaxVersionLength)
      return {};
    std::string_view Value = Block.substr(Start, End - Start);
    // Finding the name proves that the value is at least as long, so remove_prefix stays within
    // it.
    if (Value.find(GameName) != std::string_view::npos)
      Value.remove_prefix(GameName.size());
    else if (Value.find(VersionMark) != std::string_view::npos)
      Value = Value.substr(Value.find(VersionMark) + VersionMark.size());
    // Without a '#' find gives npos and substr keeps the whole value. "0.9.14 #123" becomes
    // "0.9.14 ", then "0.9.14".
    Value = Value.substr(0, Value.find('#'));
    return std::string(Trim(Value));
  }
  return {};
}

std::optional<std::string> WholeBlockValue(std::string_view Block, std::string_view Key) {
  // The opening quote is part of the search text, so a longer key with the same ending does not
  // match.
  std::string Name(1, '"');
  Name.append(Key).append("\":");
  for (std::size_t At = Block.find(Name); At != std::string_view::npos;
       At = Block.find(Name, At + 1)) {
    std::size_t Start = At + Name.size();
    while (Start < Block.size() && IsJsonSpace(Block[Start]))
      ++Start;
    if (Start == Block.size() || Block[Start] != '"')
      continue;
    std::size_t End = Block.find('"', ++Start);
    if (End == std::string_view::npos || End - Start > MaxBattleValueLength)
      return std::nullopt;
    return std::string(Block.substr(Start, End - Start));
  }
  return std::nullopt;
}

std::string WholeBlockStamp(std::string_view Block) {
  auto M = FindQuotedDateTime(Block);
  return M ? std::string(M->Year) + std::string(M->Month) + std::string(M->Day) +
                 std::string(M->Hour)
           : "";
}

} // namespace zandrel::test
