// The paths file: its lines and the choice of a row, against a plain
// re-implementation of the rules with PCRE2 for the date rows; the rows of
// the same release and the neighbours of a version, against what they
// promise, over every row at hand.
//
// Input: the client version, a line feed, the battle stamp, a line feed,
// then the paths file.

#include "base/case_fold.h"
#include "selection/clients_at_hand.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "support/pcre2_oracle.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Notepad's UTF-8 mark before the first line is no part of it.
std::vector<std::string> PlainLines(std::string_view Text) {
  std::vector<std::string> Lines;
  std::string Line;
  bool Open = false;
  for (std::size_t I = Text.starts_with("\xEF\xBB\xBF") ? 3 : 0; I < Text.size() && Text[I] != '\0';
       ++I) {
    char C = Text[I];
    if (C == '\r' || C == '\n') {
      Lines.push_back(Line);
      Line.clear();
      Open = false;
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
        ++I;
    } else {
      Line += C;
      Open = true;
    }
  }
  if (Open)
    Lines.push_back(Line);
  return Lines;
}

std::string PlainChoice(std::string_view Text, std::string_view DatStr, std::string_view XmlVer,
                        const zandrel::test::Oracle &DateRow) {
  std::vector<std::string> Lines = PlainLines(Text);
  if (!XmlVer.empty()) {
    for (const std::string &Line : Lines) {
      std::size_t Equals = Line.find('=');
      if (Equals != std::string::npos &&
          zandrel::EqualIgnoringCase1251(std::string_view(Line).substr(0, Equals), XmlVer)) {
        if (Equals + 1 < Line.size())
          return Line.substr(Equals + 1);
        break;
      }
    }
  }
  for (const std::string &Line : Lines) {
    auto Groups = DateRow.Match(Line);
    if (!Groups)
      continue;
    std::string Key;
    for (int G = 1; G <= 4; ++G)
      Key += Line.substr((*Groups)[G].first, (*Groups)[G].second - (*Groups)[G].first);
    if (!DatStr.empty() && DatStr.compare(Key) >= 0)
      continue;
    return Line.substr(Line.find('=') + 1);
  }
  return {};
}

// A client is at hand unless its path starts with 'x'.
bool AtHand(const std::string &Path) { return !Path.empty() && Path[0] != 'x'; }

void CheckClientsAtHand(std::string_view Text, std::string_view XmlVer) {
  using namespace zandrel;
  // Rows name their files as written: no folder before a relative one, no
  // drive's folder before a drive letter.
  const RowFileRules AsWritten{false, "", [](char) { return std::string(); }};
  std::vector<VersionRow> Rows = RowsWithClient(Text, AsWritten, AtHand);
  const VersionRow *Nearest = NearestOfRelease(Rows, XmlVer);
  VersionNeighbours Near = NeighboursOf(Rows, XmlVer);
  VersionParts Wanted = SplitVersion(XmlVer);
  bool AnyOfRelease = false;
  for (const VersionRow &Row : Rows) {
    if (!AtHand(Row.Exe) || SameRelease(Row.Name, XmlVer) != SameRelease(XmlVer, Row.Name) ||
        CompareVersions(Row.Name, XmlVer) != -CompareVersions(XmlVer, Row.Name))
      std::abort();
    AnyOfRelease = AnyOfRelease || SameRelease(Row.Name, XmlVer);
    // No row with the same text after the numbers lies between a
    // neighbour and the version.
    VersionParts Parts = SplitVersion(Row.Name);
    if (Wanted.Numbers.empty() || !EqualIgnoringCase1251(Parts.Rest, Wanted.Rest))
      continue;
    int Order = CompareNumbers(Parts, Wanted);
    if ((Order < 0 && (!Near.Lower || CompareNumbers(Parts, SplitVersion(Near.Lower->Name)) > 0)) ||
        (Order > 0 && (!Near.Higher || CompareNumbers(Parts, SplitVersion(Near.Higher->Name)) < 0)))
      std::abort();
  }
  if (AnyOfRelease != (Nearest != nullptr) || (Nearest && !SameRelease(Nearest->Name, XmlVer)))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  static const zandrel::test::Oracle DateRow(zandrel::test::DateRowPattern);
  std::string_view Input(reinterpret_cast<const char *>(Data), Size);
  std::size_t First = Input.find('\n');
  std::size_t Second = First == std::string_view::npos ? First : Input.find('\n', First + 1);
  if (Second == std::string_view::npos)
    return 0;
  std::string_view XmlVer = Input.substr(0, First);
  std::string_view DatStr = Input.substr(First + 1, Second - First - 1);
  std::string_view Text = Input.substr(Second + 1);

  std::vector<std::string_view> Lines = zandrel::SplitLines(Text);
  if (std::vector<std::string>(Lines.begin(), Lines.end()) != PlainLines(Text))
    std::abort();
  for (std::string_view Line : Lines)
    if (zandrel::test::OurSpans(2, Line) != DateRow.Match(Line))
      std::abort();
  if (zandrel::ChooseClient(Text, DatStr, XmlVer, zandrel::EqualIgnoringCase1251) !=
      PlainChoice(Text, DatStr, XmlVer, DateRow))
    std::abort();
  CheckClientsAtHand(Text, XmlVer);
  return 0;
}
