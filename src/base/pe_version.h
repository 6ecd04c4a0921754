#pragma once

// Reads the fixed file version from a Windows executable's version resource
// on any host, PE32 and PE32+. Every offset is checked against what can be
// read. The layout read, offsets in bytes, every field little-endian:
//
//   DOS header          0x00 u16 "MZ"; 0x3C u32 offset of the NT headers
//   NT headers          +0 u32 "PE\0\0"; the COFF header follows at +4
//   COFF header         +2 u16 section count; +16 u16 optional header size;
//                       20 bytes, then the optional header
//   optional header     +0 u16 magic, 0x10B (PE32) or 0x20B (PE32+); the
//                       data directories from +96 (PE32) or +112 (PE32+),
//                       their count in the u32 just before them; each is
//                       u32 RVA, u32 size; the third is the resources
//   section table       after the optional header, 40 bytes a section:
//                       +12 u32 address, +16 u32 raw size, +20 u32 raw offset
//   resource directory  +12 u16 named entries, +14 u16 id entries, then the
//                       entries from +16, named first, 8 bytes each: u32 id,
//                       u32 offset from the section's start, high bit set
//                       for a subdirectory. Three levels: type (RT_VERSION,
//                       16), name (1), language (the first there is)
//   resource data entry +0 u32 data RVA, +4 u32 size
//   VS_VERSIONINFO      +2 u16 value length; "VS_VERSION_INFO" in UTF-16 and
//                       padding, then VS_FIXEDFILEINFO at +40: +0 u32
//                       signature 0xFEEF04BD, +8 u32 version MS, +12 u32
//                       version LS; 52 bytes in all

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
