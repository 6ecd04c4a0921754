#pragma once

// The leading block read whole, and the client version found in it by the
// plain search over the whole text: the reference the streaming scanner is
// held to.

#include "platform/platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace zandrel::test {

// Every byte of the leading block, read through ReadLeadingBlock.
std::string WholeBlock(const std::string &Path);

// The first "clientVersionFromXml" key followed by a colon, JSON white space
// and a quote; its value up to the next quote (none when that is longer than
// MaxVersionLength), without the game's name (the World of Tanks name by its
// length, wherever it stands; any other up to and including the first " v.")
// and the '#' tag, trimmed.
std::string ExtractClientVersion(std::string_view Block);

// The value of a battle key by the plain search over the whole block: the
// first "Key" followed by a colon, JSON white space and a quote; the bytes
// up to the next quote; nullopt when there is none or it is longer than
// MaxBattleValueLength.
std::optional<std::string> WholeBlockValue(std::string_view Block, std::string_view Key);

// The stamp of the first quoted date in the whole block.
std::string WholeBlockStamp(std::string_view Block);

} // namespace zandrel::test
