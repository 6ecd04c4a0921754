/*
 * Gathers the rows whose client exists, then searches that list for the nearest row of the same
 * release or for the nearest rows on either side of a version. Both searches make one pass and
 * keep the best row so far. Their results point into the caller's vector, and the row names are
 * views of the paths text, so both must outlive the results and the vector must stay unchanged.
 */
#include "selection/clients_at_hand.h"

#include "base/case_fold.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "text/patterns.h"
#include "text/trim.h"

#include <algorithm>

namespace zandrel {
namespace {

// How far one version stands from another: the first part where they
// differ (a later one is nearer) and by how much.
struct Gap {
  std::size_t Part = 0;
  std::uint64_t By = 0;
};

Gap GapBetween(const VersionParts &A, const VersionParts &B) {
  std::size_t Count = std::max(A.Numbers.size(), B.Numbers.size());
  for (std::size_t I = 0; I < Count; ++I) {
    if (A.Part(I) != B.Part(I))
      return {I, A.Part(I) > B.Part(I) ? A.Part(I) - B.Part(I) : B.Part(I) - A.Part(I)};
  }
  return {Count, 0};
}

bool Nearer(const Gap &A, const Gap &B) { return A.Part != B.Part ? A.Part > B.Part : A.By < B.By; }

} // namespace

std::vector<VersionRow> RowsWithClient(std::string_view PathsText, const RowFileRules &Rules,
                                       FileExistsFunction *Exists) {
  std::vector<VersionRow> Rows;
  LineReader Lines(PathsText);
  while (std::optional<std::string_view> Line = Lines.Next()) {
    std::optional<PathsRow> Row = SplitRow(*Line);
    // A date row begins with digits too, so without its own test the stamp would pass for a
    // one-part version.
    if (!Row || MatchDateRow(*Line) || SplitVersion(Row->Name).Numbers.empty())
      continue;
    std::string Exe = RowFile(Trim(Row->Value), Rules);
    if (Exists(Exe))
      Rows.push_back({Row->Name, std::move(Exe)});
  }
  return Rows;
}

const VersionRow *NearestOfRelease(const std::vector<VersionRow> &Rows, std::string_view XmlVer) {
  VersionParts Wanted = SplitVersion(XmlVer);
  const VersionRow *Best = nullptr;
  Gap BestGap;
  for (const VersionRow &Row : Rows) {
    if (!SameRelease(Row.Name, XmlVer))
      continue;
    Gap RowGap = GapBetween(SplitVersion(Row.Name), Wanted);
    bool Tie = Best && !Nearer(BestGap, RowGap) && !Nearer(RowGap, BestGap);
    if (!Best || Nearer(RowGap, BestGap) || (Tie && CompareVersions(Row.Name, Best->Name) > 0)) {
      Best = &Row;
      BestGap = RowGap;
    }
  }
  return Best;
}

VersionNeighbours NeighboursOf(const std::vector<VersionRow> &Rows, std::string_view XmlVer) {
  VersionParts Wanted = SplitVersion(XmlVer);
  VersionNeighbours Found;
  // Missing parts count as 0, so without this test a text without numbers would be compared as
  // version 0.
  if (Wanted.Numbers.empty())
    return Found;
  for (const VersionRow &Row : Rows) {
    VersionParts Parts = SplitVersion(Row.Name);
    if (!EqualIgnoringCase1251(Parts.Rest, Wanted.Rest))
      continue;
    int Order = CompareNumbers(Parts, Wanted);
    // A row with numbers equal to the wanted ones has Order 0 and becomes neither neighbour. For
    // 1.14, the rows 1.12, 1.13 and 1.15 move Lower from 1.12 to 1.13 and set Higher to 1.15.
    if (Order < 0 && (!Found.Lower || CompareNumbers(Parts, SplitVersion(Found.Lower->Name)) > 0))
      Found.Lower = &Row;
    if (Order > 0 && (!Found.Higher || CompareNumbers(Parts, SplitVersion(Found.Higher->Name)) < 0))
      Found.Higher = &Row;
  }
  return Found;
}

} // namespace zandrel
