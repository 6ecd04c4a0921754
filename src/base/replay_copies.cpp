#include "base/replay_copies.h"

#include "base/case_fold.h"

namespace zandrel {
namespace {

constexpr std::string_view Prefix = "zandrel-";
constexpr std::string_view WotExtension = ".wotreplay";
constexpr std::string_view MtExtension = ".mtreplay";

// The number at the front of Text, which moves past it; nullopt when Text
// does not start with a digit or the number has more than Digits digits.
std::optional<std::int64_t> TakeNumber(std::string_view &Text, std::size_t Digits) {
  std::size_t Length = 0;
  std::int64_t Number = 0;
  while (Length < Text.size() && Text[Length] >= '0' && Text[Length] <= '9') {
    // Length is raised before the check, so the digit being added is at Length - 1. On failure
    // Text has not moved.
    if (++Length > Digits)
      return std::nullopt;
    Number = Number * 10 + (Text[Length - 1] - '0');
  }
  if (Length == 0)
    return std::nullopt;
  Text.remove_prefix(Length);
  return Number;
}

} // namespace

std::string ReplayCopyExtension(std::string_view ReplayPath) {
  return std::string(EndsWithIgnoringAsciiCase(ReplayPath, MtExtension) ? MtExtension
                                                                        : WotExtension);
}

std::string ReplayCopyName(std::int64_t Seconds, unsigned Number, std::string_view Extension) {
  return std::string(Prefix) + std::to_string(Seconds) + "-" + std::to_string(Number) +
         std::string(Extension);
}

bool IsOldReplayCopy(std::string_view Name, std::int64_t Now) {
  if (!Name.starts_with(Prefix))
    return false;
  Name.remove_prefix(Prefix.size());
  // Eighteen digits keep any time within std::int64_t.
  std::optional<std::int64_t> Seconds = TakeNumber(Name, 18);
  if (!Seconds || !Name.starts_with('-'))
    return false;
  Name.remove_prefix(1);
  if (!TakeNumber(Name, 9) || (Name != WotExtension && Name != MtExtension))
    return false;
  // An age of exactly 86400 seconds is still kept and 86401 is old; a time later than Now gives a
  // negative age and is kept too.
  return Now - *Seconds > ReplayCopyLifetime;
}

} // namespace zandrel
