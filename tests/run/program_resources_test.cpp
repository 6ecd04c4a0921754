// What Windows and its Explorer read from each program's file: the version
// resource, the manifest, the icon and the declared system version.

#ifdef _WIN32

#include "platform/win32_api.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <ostream>
#include <vector>

namespace zandrel {
namespace {

// Turns each char into one wide character without decoding, so it is right for ASCII only.
std::wstring Widen(std::string_view Ascii) { return std::wstring(Ascii.begin(), Ascii.end()); }

// Path opens the file; FileName is the name its version resource must state.
struct ProgramFile {
  const char *Path;
  const wchar_t *FileName;
};

// GoogleTest finds this by its name and prints the path when it reports a parameter; otherwise it
// would dump the bytes of the two pointers.
void PrintTo(const ProgramFile &File, std::ostream *Out) { *Out << File.Path; }

const ProgramFile Programs[] = {{ZANDREL_PROGRAM, L"zandrel.exe"},
                                {ZANDREL_SETUP_PROGRAM, L"zandrel-setup.exe"}};

class ProgramResources : public testing::TestWithParam<ProgramFile> {};

// Empty on any failure. VerQueryValueW hands out pointers into this buffer, so the caller must
// keep it while it uses them.
std::vector<char> VersionInfo(const std::wstring &Program) {
  DWORD Ignored = 0;
  DWORD Size = GetFileVersionInfoSizeW(Program.c_str(), &Ignored);
  std::vector<char> Info(Size);
  if (Size == 0 || !GetFileVersionInfoW(Program.c_str(), 0, Size, Info.data()))
    Info.clear();
  return Info;
}

// Block is the language and the code page as eight hex digits. The text is copied out of Info up
// to its closing zero; a missing entry gives an empty string.
std::wstring StringValue(std::vector<char> &Info, const std::wstring &Block, const wchar_t *Name) {
  void *Value = nullptr;
  UINT Length = 0;
  std::wstring Query = L"\\StringFileInfo\\" + Block + L"\\" + Name;
  if (!VerQueryValueW(Info.data(), Query.c_str(), &Value, &Length) || !Value)
    return L"";
  return static_cast<const wchar_t *>(Value);
}

// One letter from U+0410 to U+044F is enough; the letter yo, in either case, lies outside that
// range.
bool HasCyrillic(const std::wstring &Text) {
  for (wchar_t C : Text)
    if (C >= 0x410 && C <= 0x44F)
      return true;
  return false;
}

// True for empty text, so callers test for emptiness separately.
bool IsAscii(const std::wstring &Text) {
  for (wchar_t C : Text)
    if (C > 0x7F)
      return false;
  return true;
}

TEST_P(ProgramResources, TheProjectVersionInRussianAndEnglish) {
  std::vector<char> Info = VersionInfo(Widen(GetParam().Path));
  ASSERT_FALSE(Info.empty());
  VS_FIXEDFILEINFO *Fixed = nullptr;
  UINT Length = 0;
  ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\", reinterpret_cast<void **>(&Fixed), &Length));
  unsigned Major = 0, Minor = 0, Patch = 0;
  ASSERT_EQ(std::sscanf(ZANDREL_VERSION, "%u.%u.%u", &Major, &Minor, &Patch), 3);
  // Each field packs two 16-bit numbers, the first in the upper half: version 1.2.3 gives
  // 0x00010002 here and 0x00030000 below.
  EXPECT_EQ(Fixed->dwFileVersionMS, Major << 16 | Minor);
  EXPECT_EQ(Fixed->dwFileVersionLS, Patch << 16);
  EXPECT_EQ(Fixed->dwProductVersionMS, Fixed->dwFileVersionMS);
  EXPECT_EQ(Fixed->dwProductVersionLS, Fixed->dwFileVersionLS);

  WORD *Translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void **>(&Translation), &Length));
  // Eight bytes are two pairs of language and code page. This must hold before four WORDs are read
  // through the pointer.
  ASSERT_EQ(Length, 8u);
  EXPECT_EQ(std::vector<WORD>(Translation, Translation + 4),
            (std::vector<WORD>{0x0419, 1251, 0x0409, 1200}));

  // Russian in Windows-1251, English in Unicode.
  for (const wchar_t *Block : {L"041904e3", L"040904b0"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(Block)));
    bool Russian = std::wstring(Block).starts_with(L"0419");
    for (const wchar_t *Name : {L"CompanyName", L"FileDescription", L"LegalCopyright"}) {
      std::wstring Value = StringValue(Info, Block, Name);
      EXPECT_FALSE(Value.empty()) << testing::PrintToString(std::wstring(Name));
      // A Russian text needs a Cyrillic letter and an English one must be pure ASCII, so swapped
      // or copied texts fail.
      EXPECT_EQ(HasCyrillic(Value), Russian);
      EXPECT_EQ(IsAscii(Value), !Russian);
    }
    EXPECT_EQ(StringValue(Info, Block, L"FileVersion"), Widen(ZANDREL_VERSION));
    EXPECT_EQ(StringValue(Info, Block, L"ProductVersion"), Widen(ZANDREL_VERSION));
    EXPECT_EQ(StringValue(Info, Block, L"ProductName"), L"Zandrel");
    EXPECT_EQ(StringValue(Info, Block, L"OriginalFilename"), GetParam().FileName);
  }
}

TEST(ProgramResources, EachProgramDescribesItself) {
  for (const wchar_t *Block : {L"041904e3", L"040904b0"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(Block)));
    std::vector<char> Launcher = VersionInfo(Widen(ZANDREL_PROGRAM));
    std::vector<char> Setup = VersionInfo(Widen(ZANDREL_SETUP_PROGRAM));
    // Two missing descriptions would both be empty and thus equal, so that fails as well.
    EXPECT_NE(StringValue(Launcher, Block, L"FileDescription"),
              StringValue(Setup, Block, L"FileDescription"));
  }
}

// The program's file as a source of resources, not as a program.
class ResourcesOf {
public:
  // Loading as a data file runs none of the program's code. If it fails, Module is null and Bytes
  // returns an empty string.
  explicit ResourcesOf(const char *Program)
      : Module(LoadLibraryExW(Widen(Program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ResourcesOf() { FreeLibrary(Module); }
  std::string Bytes(const wchar_t *Type) const {
    // Looks for the resource numbered 1 of the given type; each step passes a null on to the next.
    HRSRC Found = Module ? FindResourceW(Module, MAKEINTRESOURCEW(1), Type) : nullptr;
    HGLOBAL Loaded = Found ? LoadResource(Module, Found) : nullptr;
    const char *Data = Loaded ? static_cast<const char *>(LockResource(Loaded)) : nullptr;
    // The bytes belong to the loaded module, so they are copied before it is freed. The tests rely
    // on this: their ResourcesOf is a temporary that ends with the statement.
    return Data ? std::string(Data, SizeofResource(Module, Found)) : std::string();
  }

private:
  HMODULE Module;
};

TEST_P(ProgramResources, AManifestForVistaToElevenRunningAsInvoker) {
  // Type 24 is the manifest.
  std::string Manifest = ResourcesOf(GetParam().Path).Bytes(MAKEINTRESOURCEW(24));
  EXPECT_NE(Manifest.find("level=\"asInvoker\""), std::string::npos) << Manifest;
  // A manifest version has four parts, so the project's three get ".0" at the end.
  EXPECT_NE(Manifest.find("version=\"" ZANDREL_VERSION ".0\""), std::string::npos) << Manifest;
  for (const char *System : {"e2011457-1546-43c5-a5fe-008deee3d3f0",  // Vista
                             "35138b9a-5d96-4fbd-8e2d-a2440225f93a",  // 7
                             "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  // 8
                             "1f676c76-80e1-4239-95bb-83d0f6d0da78",  // 8.1
                             "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) // 10 and 11
    EXPECT_NE(Manifest.find(std::string("<supportedOS Id=\"{") + System + "}\"/>"),
              std::string::npos)
        << System;
}

TEST_P(ProgramResources, AnIconFromSmallToLarge) {
  // A group icon: three 16-bit fields, then 14 bytes per image, its width
  // first (0 for 256).
  std::string Group = ResourcesOf(GetParam().Path).Bytes(MAKEINTRESOURCEW(14));
  ASSERT_GE(Group.size(), 6u);
  std::vector<int> Widths;
  // The cast keeps a width above 127 from turning negative. Four images make a group of 6 + 4 * 14
  // = 62 bytes, and a last entry that is cut short is not counted.
  for (std::size_t At = 6; At + 14 <= Group.size(); At += 14)
    Widths.push_back(static_cast<unsigned char>(Group[At]));
  EXPECT_EQ(Widths, (std::vector<int>{16, 32, 48, 0}));
}

TEST_P(ProgramResources, DeclaredForWindowsVista) {
  std::string Image = test::ReadBytes(GetParam().Path);
  ASSERT_GT(Image.size(), 0x40u);
  std::uint32_t Header = 0;
  // The four bytes at 0x3C hold the offset of the PE signature.
  std::memcpy(&Header, Image.data() + 0x3C, 4);
  // The optional header follows the 4-byte signature and the 20-byte file
  // header; its OS, image and subsystem versions are four pairs of 16-bit
  // fields at offset 40, the same in PE32 and PE32+.
  std::uint16_t Versions[6] = {};
  // The copy below reads 12 bytes from offset 64 past the signature, so the image must reach
  // beyond that.
  ASSERT_GT(Image.size(), Header + 24 + 40 + sizeof Versions);
  std::memcpy(Versions, Image.data() + Header + 24 + 40, sizeof Versions);
  EXPECT_EQ(Versions[0], 6) << "major OS version";
  EXPECT_EQ(Versions[1], 0) << "minor OS version";
  EXPECT_EQ(Versions[4], 6) << "major subsystem version";
  EXPECT_EQ(Versions[5], 0) << "minor subsystem version";
}

// Runs each TEST_P above once for either program.
INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources, testing::ValuesIn(Programs));

} // namespace
} // namespace zandrel

#endif
