#pragma once

// Client versions and their releases. A version is its leading numeric
// parts, each a run of digits, joined by '.', and the text after them:
// "1.14.0.3" is 1, 14, 0, 3 and nothing; "0.9.14 Common Test" is 0, 9, 14
// and " Common Test". A text that does not begin with a digit has no parts.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zandrel {

struct VersionParts {
  std::vector<std::uint64_t> Numbers; // each saturates at the type's maximum
  std::string_view Rest;              // the text after the numbers

  // The number at Index; a missing part counts as 0.
  std::uint64_t Part(std::size_t Index) const {
    return Index < Numbers.size() ? Numbers[Index] : 0;
  }
};

VersionParts SplitVersion(std::string_view Version);

// Orders the numbers part by part, a missing part counting as 0:
// negative, zero or positive.
int CompareNumbers(const VersionParts &A, const VersionParts &B);

// Orders two versions by their numbers, then by the text after them, byte
// by byte: negative, zero or positive.
int CompareVersions(std::string_view A, std::string_view B);

// True when both are versions of one release: from 1.0 on the first three
// numbers are equal, before 1.0 the first four, a missing part counting as
// 0 ("0.9.15" and "0.9.15.0.1" are one release, "0.9.15.1.1" another); and
// the texts after the numbers are equal, ignoring letter case. A text
// without numbers is of no release.
bool SameRelease(std::string_view A, std::string_view B);

} // namespace zandrel
