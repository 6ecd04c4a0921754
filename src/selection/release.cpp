/*
 * Parses version texts and compares them at three levels: by numbers alone, by numbers and then
 * text, and by release. The comparisons share CompareFirst, where a missing part reads as 0, so
 * 1.14 and 1.14.0 have equal numbers. VersionParts::Rest is a view, so the version text must
 * outlive it.
 */
#include "selection/release.h"

#include "base/case_fold.h"
#include "text/patterns.h"

#include <algorithm>
#include <limits>

namespace zandrel {
namespace {

constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();

int CompareFirst(const VersionParts &A, const VersionParts &B, std::size_t Count) {
  for (std::size_t I = 0; I < Count; ++I)
    if (A.Part(I) != B.Part(I))
      return A.Part(I) < B.Part(I) ? -1 : 1;
  return 0;
}

} // namespace

VersionParts SplitVersion(std::string_view Version) {
  VersionParts Parts;
  std::size_t I = 0;
  while (I < Version.size() && IsDigit(Version[I])) {
    std::uint64_t Number = 0;
    for (; I < Version.size() && IsDigit(Version[I]); ++I) {
      unsigned Digit = static_cast<unsigned>(Version[I] - '0');
      // The limit is tested before multiplying, since the product could wrap. Once at Largest, the
      // number stays there for all further digits.
      Number = Number > (Largest - Digit) / 10 ? Largest : Number * 10 + Digit;
    }
    Parts.Numbers.push_back(Number);
    // A full stop joins two parts only when a digit follows it.
    if (I + 1 >= Version.size() || Version[I] != '.' || !IsDigit(Version[I + 1]))
      break;
    ++I;
  }
  // "1.14.x" leaves ".x" here, as its second full stop joins nothing.
  Parts.Rest = Version.substr(I);
  return Parts;
}

int CompareNumbers(const VersionParts &A, const VersionParts &B) {
  // The longer count lets an extra part decide: 1.14 comes before 1.14.0.3.
  return CompareFirst(A, B, std::max(A.Numbers.size(), B.Numbers.size()));
}

int CompareVersions(std::string_view A, std::string_view B) {
  VersionParts PartsA = SplitVersion(A), PartsB = SplitVersion(B);
  if (int Order = CompareNumbers(PartsA, PartsB))
    return Order;
  int Order = PartsA.Rest.compare(PartsB.Rest);
  return Order < 0 ? -1 : Order > 0;
}

bool SameRelease(std::string_view A, std::string_view B) {
  VersionParts PartsA = SplitVersion(A), PartsB = SplitVersion(B);
  // Without this, a text without numbers would match version 0 through its missing parts.
  if (PartsA.Numbers.empty() || PartsB.Numbers.empty())
    return false;
  // Releases before 1.0 were numbered 0.major.minor, so one part more.
  std::size_t Count = PartsA.Part(0) == 0 ? 4 : 3;
  // Count comes from A alone, which is enough: if B's first number differs, the comparison already
  // fails there.
  return CompareFirst(PartsA, PartsB, Count) == 0 &&
         EqualIgnoringCase1251(PartsA.Rest, PartsB.Rest);
}

} // namespace zandrel
