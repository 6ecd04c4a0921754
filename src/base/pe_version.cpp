/*
 * Walks a PE image from its DOS header to the fixed version block, reading a few bytes at a time
 * through the caller's function. The headers lead to the section table, which must be loaded
 * before an address can be mapped to a file offset. Three levels of resource directory then lead
 * to the data. A failed read or an unexpected value at a step the walk depends on ends it with
 * nullopt.
 */
#include "base/pe_version.h"

#include <vector>

namespace zandrel {
namespace {

// The layout is drawn in the header.
constexpr std::uint16_t DosSignature = 0x5A4D;
constexpr std::uint64_t DosNtHeadersOffset = 0x3C;
constexpr std::uint32_t NtSignature = 0x00004550;
constexpr std::uint64_t NtCoffHeader = 4;
constexpr std::uint64_t CoffSectionCount = 2;
constexpr std::uint64_t CoffOptionalHeaderSize = 16;
constexpr std::uint64_t CoffHeaderSize = 20;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
constexpr std::uint64_t Pe32Directories = 96;
constexpr std::uint64_t Pe32PlusDirectories = 112;
constexpr std::uint64_t DirectorySize = 8;
constexpr std::uint32_t ResourceDirectory = 2;
constexpr std::uint64_t SectionSize = 40;
constexpr std::uint64_t SectionAddress = 12;
constexpr std::uint64_t SectionRawSize = 16;
constexpr std::uint64_t SectionRawOffset = 20;
constexpr std::uint64_t ResourceNamedCount = 12;
constexpr std::uint64_t ResourceIdCount = 14;
constexpr std::uint64_t ResourceEntries = 16;
constexpr std::uint64_t ResourceEntrySize = 8;
constexpr std::uint32_t ResourceSubdirectory = 0x80000000u;
constexpr std::uint32_t RtVersion = 16;
constexpr std::uint32_t VsVersionInfo = 1;
constexpr std::uint64_t DataEntrySize = 4;
constexpr std::uint64_t VersionInfoValueLength = 2;
// Three 2-byte fields and the 16 UTF-16 units of the key, its zero included, take 6 + 32 = 38
// bytes; padding to a multiple of 4 gives 40.
constexpr std::uint64_t FixedFileInfo = 40;
constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
constexpr std::uint64_t FixedFileVersionMS = 8;
constexpr std::uint64_t FixedFileVersionLS = 12;
constexpr std::size_t FixedFileInfoSize = 52;

// The fields read lie inside the structures that hold them.
static_assert(CoffOptionalHeaderSize + 2 <= CoffHeaderSize);
static_assert(SectionRawOffset + 4 <= SectionSize);
static_assert(ResourceEntries == ResourceIdCount + 2);
static_assert(Pe32PlusDirectories - Pe32Directories == 16, "PE32+ has two 8-byte fields more");
static_assert(FixedFileVersionLS + 4 <= FixedFileInfoSize);
static_assert(sizeof(FileVersion) == 8, "the version's two 32-bit halves");

// Keeps a reference to the caller's function, not a copy, so that function must outlive the
// Reader.
class Reader {
public:
  explicit Reader(const ReadAtFunction &Source) : ReadAt(Source) {}

  std::optional<std::uint32_t> U32(std::uint64_t Offset) const { return Number(Offset, 4); }
  std::optional<std::uint32_t> U16(std::uint64_t Offset) const { return Number(Offset, 2); }

  // Maps a relative virtual address to a file offset through the sections.
  std::optional<std::uint64_t> FileOffset(std::uint32_t Rva) const {
    // An address of 0x1234 in a section at 0x1000 with raw offset 0x600 maps to 0x834. The lower
    // bound is tested first because the subtraction is unsigned, and comparing the difference
    // avoids a 32-bit overflow in Address + RawSize.
    for (const Section &S : Sections)
      if (Rva >= S.Address && Rva - S.Address < S.RawSize)
        return std::uint64_t(S.RawOffset) + (Rva - S.Address);
    return std::nullopt;
  }

  // Reads the section table; false when it is not all there.
  bool LoadSections(std::uint64_t Table, std::uint16_t Count) {
    for (std::uint16_t I = 0; I < Count; ++I) {
      std::uint64_t At = Table + SectionSize * I;
      auto Address = U32(At + SectionAddress), RawSize = U32(At + SectionRawSize),
           RawOffset = U32(At + SectionRawOffset);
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
    // Goes from the last byte to the first, so bytes 4D 5A give 0x5A4D on a host of either byte
    // order.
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
  auto Named = R.U16(Directory + ResourceNamedCount), Ids = R.U16(Directory + ResourceIdCount);
  if (!Named || !Ids || *Named + *Ids == 0)
    return std::nullopt;
  std::uint64_t Entries = Directory + ResourceEntries;
  std::uint32_t Count = std::uint32_t(*Named) + *Ids;
  // The first entry may be a named or an id one; its offset field is 4 bytes in, past the id.
  if (!Id)
    return R.U32(Entries + 4);
  // Id entries follow the named ones, as Windows' own lookup expects.
  for (std::uint32_t I = *Named; I < Count; ++I) {
    std::uint64_t Entry = Entries + ResourceEntrySize * I;
    // A failed read is an empty optional, which equals no id, so the search just moves on.
    if (R.U32(Entry) == *Id)
      return R.U32(Entry + 4);
  }
  return std::nullopt;
}

} // namespace

std::optional<FileVersion> ReadPeFileVersion(const ReadAtFunction &ReadAt) {
  Reader R(ReadAt);
  auto Mz = R.U16(0), NtOffset = R.U32(DosNtHeadersOffset);
  // An empty optional differs from any value, so these comparisons reject an unreadable field as
  // well as a wrong one. NtOffset needs its own test because it is dereferenced.
  if (Mz != DosSignature || !NtOffset || R.U32(*NtOffset) != NtSignature)
    return std::nullopt;
  // The 64-bit constant widens the sum, so an offset near the 32-bit limit does not wrap round.
  std::uint64_t Coff = *NtOffset + NtCoffHeader;
  auto SectionCount = R.U16(Coff + CoffSectionCount),
       OptionalSize = R.U16(Coff + CoffOptionalHeaderSize);
  std::uint64_t Optional = Coff + CoffHeaderSize;
  auto Magic = R.U16(Optional);
  if (!SectionCount || !OptionalSize || !Magic || (*Magic != Pe32Magic && *Magic != Pe32PlusMagic))
    return std::nullopt;
  std::uint64_t Directories =
      Optional + (*Magic == Pe32Magic ? Pe32Directories : Pe32PlusDirectories);
  std::uint64_t Resources = Directories + DirectorySize * ResourceDirectory;
  auto DirectoryCount = R.U32(Directories - 4);
  // The count must reach the third directory, and that directory must end inside the optional
  // header: at least 96 + 16 + 8 = 120 bytes for PE32, 136 for PE32+.
  if (!DirectoryCount || *DirectoryCount <= ResourceDirectory ||
      Resources + DirectorySize > Optional + *OptionalSize)
    return std::nullopt;
  auto ResourceRva = R.U32(Resources);
  // A zero address means the image has no resources. The sections are loaded here since the
  // FileOffset calls below search them.
  if (!ResourceRva || *ResourceRva == 0 || !R.LoadSections(Optional + *OptionalSize, *SectionCount))
    return std::nullopt;
  auto Root = R.FileOffset(*ResourceRva);
  if (!Root)
    return std::nullopt;

  std::uint64_t Directory = *Root;
  const std::optional<std::uint32_t> Wanted[] = {RtVersion, VsVersionInfo, std::nullopt};
  std::uint32_t Entry = 0;
  for (std::size_t Level = 0; Level < 3; ++Level) {
    auto Found = FindEntry(R, Directory, Wanted[Level]);
    // The first two levels must point to a subdirectory and the last to a data entry, so the high
    // bit has to be set at levels 0 and 1 and clear at level 2.
    if (!Found || (Level < 2) != ((*Found & ResourceSubdirectory) != 0))
      return std::nullopt;
    Entry = *Found & ~ResourceSubdirectory;
    // Offsets count from the root of the resources, not from the directory just searched.
    Directory = *Root + Entry;
  }
  auto DataRva = R.U32(*Root + Entry), DataSize = R.U32(*Root + Entry + DataEntrySize);
  if (!DataRva || !DataSize)
    return std::nullopt;
  // Unlike the directory offsets, the data's address is relative to the image, so it goes through
  // the sections again.
  auto Data = R.FileOffset(*DataRva);
  // The block must hold at least 40 + 52 = 92 bytes before the fixed part is read.
  if (!Data || *DataSize < FixedFileInfo + FixedFileInfoSize)
    return std::nullopt;
  std::uint64_t Fixed = *Data + FixedFileInfo;
  auto ValueLength = R.U16(*Data + VersionInfoValueLength), Signature = R.U32(Fixed);
  if (!ValueLength || *ValueLength < FixedFileInfoSize || Signature != FixedFileInfoSignature)
    return std::nullopt;
  auto MS = R.U32(Fixed + FixedFileVersionMS), LS = R.U32(Fixed + FixedFileVersionLS);
  if (!MS || !LS)
    return std::nullopt;
  return FileVersion{*MS, *LS};
}

} // namespace zandrel
