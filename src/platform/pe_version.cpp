#include "platform/pe_version.h"

#include <vector>

namespace zandrel {
namespace {

constexpr std::uint32_t RtVersion = 16;
constexpr std::uint32_t VsVersionInfo = 1;
constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t FixedFileInfoSize = 52;

class Reader {
public:
  explicit Reader(const ReadAtFunction &Source) : ReadAt(Source) {}

  std::optional<std::uint32_t> U32(std::uint64_t Offset) const { return Number(Offset, 4); }
  std::optional<std::uint32_t> U16(std::uint64_t Offset) const { return Number(Offset, 2); }

  // Maps a relative virtual address to a file offset through the sections.
  std::optional<std::uint64_t> FileOffset(std::uint32_t Rva) const {
    for (const Section &S : Sections)
      if (Rva >= S.Address && Rva - S.Address < S.RawSize)
        return std::uint64_t(S.RawOffset) + (Rva - S.Address);
    return std::nullopt;
  }

  // Reads the section table; false when it is not all there.
  bool LoadSections(std::uint64_t Table, std::uint16_t Count) {
    for (std::uint16_t I = 0; I < Count; ++I) {
      std::uint64_t At = Table + 40 * std::uint64_t(I);
      auto Address = U32(At + 12), RawSize = U32(At + 16), RawOffset = U32(At + 20);
      if (!Address || !RawSize || !RawOffset)
        return false;
      // Only what the file holds can be read; the rest of a section is zeros
      // in memory and never holds a resource worth having.
      Sections.push_back({*Address, *RawSize, *RawOffset});
    }
    return true;
  }

private:
  struct Section {
    std::uint32_t Address, RawSize, RawOffset;
  };

  std::optional<std::uint32_t> Number(std::uint64_t Offset, std::size_t Size) const {
    unsigned char Bytes[4] = {};
    if (!ReadAt(Offset, Bytes, Size))
      return std::nullopt;
    std::uint32_t Value = 0;
    for (std::size_t I = Size; I-- > 0;)
      Value = Value << 8 | Bytes[I];
    return Value;
  }

  const ReadAtFunction &ReadAt;
  std::vector<Section> Sections;
};

// The OffsetToData field of the directory's entry with the given id, or of
// its first entry when no id is asked for (the language level).
std::optional<std::uint32_t> FindEntry(const Reader &R, std::uint64_t Directory,
                                       std::optional<std::uint32_t> Id) {
  auto Named = R.U16(Directory + 12), Ids = R.U16(Directory + 14);
  if (!Named || !Ids || *Named + *Ids == 0)
    return std::nullopt;
  std::uint64_t Entries = Directory + 16;
  std::uint32_t Count = std::uint32_t(*Named) + *Ids;
  if (!Id)
    return R.U32(Entries + 4);
  // Id entries follow the named ones, as Windows' own lookup expects.
  for (std::uint32_t I = *Named; I < Count; ++I)
    if (R.U32(Entries + 8 * std::uint64_t(I)) == *Id)
      return R.U32(Entries + 8 * std::uint64_t(I) + 4);
  return std::nullopt;
}

} // namespace

std::optional<FileVersion> ReadPeFileVersion(const ReadAtFunction &ReadAt) {
  Reader R(ReadAt);
  auto Mz = R.U16(0), NtOffset = R.U32(0x3C);
  if (Mz != 0x5A4D || !NtOffset || R.U32(*NtOffset) != 0x00004550)
    return std::nullopt;
  std::uint64_t Coff = *NtOffset + std::uint64_t(4);
  auto SectionCount = R.U16(Coff + 2), OptionalSize = R.U16(Coff + 16);
  std::uint64_t Optional = Coff + 20;
  auto Magic = R.U16(Optional);
  if (!SectionCount || !OptionalSize || !Magic || (*Magic != 0x10B && *Magic != 0x20B))
    return std::nullopt;
  std::uint64_t Directories = Optional + (*Magic == 0x10B ? 96 : 112);
  auto DirectoryCount = R.U32(Directories - 4);
  if (!DirectoryCount || *DirectoryCount < 3 || Directories + 24 > Optional + *OptionalSize)
    return std::nullopt;
  auto ResourceRva = R.U32(Directories + 16);
  if (!ResourceRva || *ResourceRva == 0 ||
      !R.LoadSections(Optional + *OptionalSize, *SectionCount))
    return std::nullopt;
  auto Root = R.FileOffset(*ResourceRva);
  if (!Root)
    return std::nullopt;

  // Three levels: type, name, language. Subdirectory offsets carry the high
  // bit and count from the start of the resource section.
  std::uint64_t Directory = *Root;
  const std::optional<std::uint32_t> Wanted[] = {RtVersion, VsVersionInfo, std::nullopt};
  std::uint32_t Entry = 0;
  for (std::size_t Level = 0; Level < 3; ++Level) {
    auto Found = FindEntry(R, Directory, Wanted[Level]);
    if (!Found || (Level < 2) != ((*Found & 0x80000000u) != 0))
      return std::nullopt;
    Entry = *Found & 0x7FFFFFFFu;
    Directory = *Root + Entry;
  }
  auto DataRva = R.U32(*Root + Entry), DataSize = R.U32(*Root + Entry + 4);
  if (!DataRva || !DataSize)
    return std::nullopt;
  auto Data = R.FileOffset(*DataRva);
  // VS_VERSIONINFO: wLength, wValueLength, wType, the UTF-16 key
  // "VS_VERSION_INFO" with its terminator, padding to 32 bits, then
  // VS_FIXEDFILEINFO at offset 40.
  if (!Data || *DataSize < 40 + FixedFileInfoSize)
    return std::nullopt;
  auto ValueLength = R.U16(*Data + 2), Signature = R.U32(*Data + 40);
  if (!ValueLength || *ValueLength < FixedFileInfoSize || Signature != FixedFileInfoSignature)
    return std::nullopt;
  auto MS = R.U32(*Data + 48), LS = R.U32(*Data + 52);
  if (!MS || !LS)
    return std::nullopt;
  return FileVersion{*MS, *LS};
}

} // namespace zandrel
