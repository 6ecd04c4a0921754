#include "replay/block_scanner.h"

#include "text/patterns.h"
#include "text/version_text.h"

#include <algorithm>
#include <cstring>

namespace zandrel {
namespace {

constexpr std::string_view VersionKey = "\"clientVersionFromXml\":";
// The quote that ends the key's name: a failed match may restart there.
constexpr std::size_t KeyInnerQuote = VersionKey.find('"', 1);
constexpr std::string_view GameName = "World\\u00a0of\\u00a0Tanks v.";
// What ends the game's name in every edition's value, whatever the name.
constexpr std::string_view VersionMark = " v.";

bool IsJsonSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

// "dd.mm.yyyy<white space>hh:mm:ss" between quotes, one token per byte:
// 'd' a digit kept for the stamp, 'n' one that is not, 's' the first byte
// of the white-space run and '+' the rest of it; anything else is itself.
constexpr std::string_view DateTokens = "\"dd.dd.dddds+dd:nn:nn\"";
// The stamp is year, month, day, hour; the digits arrive as day, month,
// year, hour.
constexpr int StampOrder[] = {4, 5, 6, 7, 2, 3, 0, 1, 8, 9};

// Where the next double quote is, or the end.
std::size_t NextQuote(std::string_view Bytes, std::size_t From) {
  const void *Quote = std::memchr(Bytes.data() + From, '"', Bytes.size() - From);
  return Quote ? static_cast<const char *>(Quote) - Bytes.data() : Bytes.size();
}

constexpr std::size_t LongestBattleKey = [] {
  std::size_t Longest = 0;
  for (std::string_view Name : BattleKeyNames)
    Longest = std::max(Longest, Name.size());
  return Longest;
}();

} // namespace

void BlockScanner::Feed(std::string_view Bytes) {
  FeedVersion(Bytes);
  FeedDate(Bytes);
}

void BlockScanner::FeedVersion(std::string_view Bytes) {
  for (std::size_t I = 0; I < Bytes.size() && VersionState != VersionFound;) {
    char C = Bytes[I];
    if (VersionState == InValue) {
      std::size_t End = NextQuote(Bytes, I);
      // Kept up to a byte past the longest version: enough to know it is
      // no version, and all the memory a damaged one may take.
      std::size_t Room = MaxVersionLength + 1 - std::min(Value.size(), MaxVersionLength + 1);
      Value.append(Bytes.data() + I, std::min(End - I, Room));
      I = End;
      if (End < Bytes.size())
        VersionState = VersionFound;
      continue;
    }
    if (VersionState == AfterKey) {
      if (C == '"')
        VersionState = InValue;
      else if (!IsJsonSpace(C)) {
        VersionState = SeekingKey;
        KeyMatched = 0;
      }
      ++I;
      continue;
    }
    if (KeyMatched == 0) {
      I = NextQuote(Bytes, I);
      if (I == Bytes.size())
        break;
      KeyMatched = 1;
    } else if (C == VersionKey[KeyMatched]) {
      if (++KeyMatched == VersionKey.size())
        VersionState = AfterKey;
    } else if (C == '"') {
      KeyMatched = 1;
    } else {
      // Only the key's inner quote can start a new match inside a failed one.
      KeyMatched = KeyMatched == KeyInnerQuote + 1 && C == VersionKey[1] ? 2 : 0;
    }
    ++I;
  }
}

void BlockScanner::FeedDate(std::string_view Bytes) {
  for (std::size_t I = 0; I < Bytes.size() && !DateFound;) {
    if (DateToken == 0) {
      I = NextQuote(Bytes, I);
      if (I == Bytes.size())
        break;
    }
    if (!StepDate(Bytes[I]) && Bytes[I] == '"') {
      // A failed date may end where the next one begins.
      StepDate(Bytes[I]);
    }
    ++I;
  }
}

// Advances the date match by one byte; false when it fails there.
bool BlockScanner::StepDate(char C) {
  if (DateTokens[DateToken] == '+') {
    // Greedy, and never wrong to be: a digit, not white space, comes next.
    if (IsSpace(C))
      return true;
    ++DateToken;
  }
  char Token = DateTokens[DateToken];
  bool Matched = Token == 'd' || Token == 'n' ? IsDigit(C) : Token == 's' ? IsSpace(C) : C == Token;
  if (!Matched) {
    DateToken = 0;
    DigitCount = 0;
    return false;
  }
  if (Token == 'd')
    Digits[DigitCount++] = C;
  if (++DateToken == DateTokens.size())
    DateFound = true;
  return true;
}

std::string BlockScanner::ClientVersion() const {
  if (VersionState != VersionFound || Value.empty() || Value.size() > MaxVersionLength)
    return {};
  std::string_view Text = Value;
  // A value that names the game loses as many leading bytes: every replay
  // that has the name starts its value with it.
  if (Text.find(GameName) != std::string_view::npos)
    return CutVersion(Text.substr(GameName.size()), {});
  return CutVersion(Text, VersionMark);
}

std::string BlockScanner::ClientVersionText() const {
  if (VersionState != VersionFound || Value.size() > MaxVersionLength)
    return {};
  return Value;
}

std::string BlockScanner::Stamp() const {
  if (!DateFound)
    return {};
  std::string Result;
  for (int Index : StampOrder)
    Result += Digits[static_cast<std::size_t>(Index)];
  return Result;
}

void BattleScanner::Feed(std::string_view Bytes) {
  for (std::size_t I = 0; I < Bytes.size();) {
    std::size_t Quote = NextQuote(Bytes, I);
    std::string_view Piece = Bytes.substr(I, Quote - I);
    if (Quote == Bytes.size())
      return TakeBytes(Piece);
    // Most segments lie whole between two quotes of one piece while no key
    // waits: then they matter only as a name, and need not be kept.
    if (Active == 0 && SegmentLength == 0) {
      NameKeys(Piece);
      AfterQuote = true;
    } else {
      TakeBytes(Piece);
      EndSegment();
    }
    I = Quote + 1;
  }
}

void BattleScanner::TakeBytes(std::string_view Bytes) {
  // Only a value needs more than a name, and only a Named key a look at
  // every byte.
  std::size_t Keep = Active ? MaxBattleValueLength + 1 : LongestBattleKey + 1;
  if (Segment.size() < Keep)
    Segment.append(Bytes.substr(0, Keep - Segment.size()));
  if (Active && ColonState != NoColon)
    for (std::size_t I = 0; I < Bytes.size() && ColonState != NoColon; ++I)
      ColonState = ColonState == ColonExpected ? (Bytes[I] == ':' ? ColonSeen : NoColon)
                   : IsJsonSpace(Bytes[I])     ? ColonSeen
                                               : NoColon;
  SegmentLength += Bytes.size();
}

// A quote ends the segment: it is the value of the keys waiting for one,
// the colon of the keys just named, or a key's name.
void BattleScanner::EndSegment() {
  for (std::size_t K = 0; Active && K < BattleKeyCount; ++K) {
    if (States[K] == KeyState::InValue) {
      States[K] = SegmentLength <= MaxBattleValueLength ? KeyState::Found : KeyState::Absent;
      Values[K] = Segment;
      --Active;
    } else if (States[K] == KeyState::Named) {
      States[K] = ColonState == ColonSeen ? KeyState::InValue : KeyState::Seeking;
      Active -= States[K] == KeyState::Seeking;
    }
  }
  if (SegmentLength <= LongestBattleKey)
    NameKeys(Segment);
  Segment.clear();
  SegmentLength = 0;
  AfterQuote = true;
  ColonState = ColonExpected;
}

// A whole segment after a quote is the name of the keys it spells.
void BattleScanner::NameKeys(std::string_view Name) {
  for (std::size_t K = 0; AfterQuote && K < BattleKeyCount; ++K)
    if (States[K] == KeyState::Seeking && Name == BattleKeyNames[K]) {
      States[K] = KeyState::Named;
      ++Active;
    }
}

std::optional<std::string> BattleScanner::Value(BattleKey Key) const {
  std::size_t K = static_cast<std::size_t>(Key);
  if (States[K] != KeyState::Found)
    return std::nullopt;
  return Values[K];
}

} // namespace zandrel
