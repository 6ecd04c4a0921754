#pragma once

// Reads the fixed file version from a Windows executable's version resource
// on any host: PE32 and PE32+, resource directory, RT_VERSION, then the
// VS_FIXEDFILEINFO of VS_VERSIONINFO (signature 0xFEEF04BD). All fields are
// little-endian; every offset is checked against what can be read.

#include <cstdint>
#include <functional>
#include <optional>

namespace zandrel {

struct FileVersion {
  std::uint32_t MS = 0; // major << 16 | minor
  std::uint32_t LS = 0; // release << 16 | build
};

// Reads Size bytes at Offset into Buffer; false when they are not all there.
using ReadAtFunction = std::function<bool(std::uint64_t Offset, void *Buffer, std::size_t Size)>;

// nullopt for anything that is not a PE file with a version resource.
std::optional<FileVersion> ReadPeFileVersion(const ReadAtFunction &ReadAt);

} // namespace zandrel
