#pragma once

// The leading block read whole, and the client version found in it by the
// plain search over the whole text: the reference the streaming scanner is
// held to.

#include "platform/platform.h"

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

// The stamp of the first quoted date in the whole block.
std::string WholeBlockStamp(std::string_view Block);

} // namespace zandrel::test
