#pragma once

// Replacing a file of the player's so that it is either the old one or the
// new one, never a part of either.

#include <string>
#include <string_view>

namespace zandrel::platform {

// Raises the create error naming the file when it cannot be written: no
// access, or marked read-only (also for the superuser on POSIX, who could
// write it anyway: read-only is the player's word).
void CheckWritable(const std::string &Path);

// Writes Bytes to Path + ".tmp" beside the file, flushes it to the disk and
// renames it over Path. Raises the create error naming the file that could
// not be written or replaced, or "Stream write error"; Path is then as it
// was.
void ReplaceFileAtomically(const std::string &Path, std::string_view Bytes);

} // namespace zandrel::platform
