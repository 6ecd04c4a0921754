/*
 * Reads version numbers out of Windows programs in two ways and expects the same text:
 * GetExeVersion takes a path, ReadPeFileVersion a callback that here serves bytes from memory. The
 * in-memory way lets the later tests cut and damage the fixtures without writing files.
 */
#include "base/pe_version.h"

#include "run/handoff.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace zandrel {
namespace {

std::string Fixture(const char *Name) { return std::string(ZANDREL_PE_FIXTURES_DIR) + "/" + Name; }

std::optional<FileVersion> VersionOfBytes(const std::string &Image) {
  return ReadPeFileVersion([&Image](std::uint64_t Offset, void *Buffer, std::size_t Size) {
    // Offset is checked first so that the subtraction cannot wrap; adding Offset and Size instead
    // could overflow when a damaged image yields huge values.
    if (Offset > Image.size() || Size > Image.size() - Offset)
      return false;
    std::memcpy(Buffer, Image.data() + Offset, Size);
    return true;
  });
}

// "(none)" keeps a missing version apart from any version's text.
std::string TextOf(const std::optional<FileVersion> &Version) {
  return Version ? VersionText(*Version) : "(none)";
}

struct FixtureCase {
  const char *Name;
  const char *Text;
};
const FixtureCase Fixtures[] = {
    {"i686_version.exe", "0.9.14"},
    {"x86_64_version.exe", "1.12.0.743"},
    {"i686_none.exe", ""},
    {"x86_64_none.exe", ""},
};

// The resource reader of this host, the system's own on Windows, gives the
// same text for every fixture.
TEST(GetExeVersion, ReadsTheFixtures) {
  for (const FixtureCase &C : Fixtures) {
    SCOPED_TRACE(C.Name);
    std::string Image = test::ReadBytes(Fixture(C.Name));
    // Without this a missing fixture would pass for the programs that have no version, since both
    // readers give an empty text for it.
    ASSERT_GT(Image.size(), 1000u) << "fixture missing";
    EXPECT_EQ(GetExeVersion(Fixture(C.Name)), C.Text);
    EXPECT_EQ(VersionOfBytes(Image) ? VersionText(*VersionOfBytes(Image)) : "", C.Text);
  }
}

TEST(GetExeVersion, NotAProgramOrNotThere) {
  test::ScopedTempDir Dir;
  test::WriteBytes(Dir.File("text.exe"), "MZ but nothing else of a program");
  EXPECT_EQ(GetExeVersion(Dir.File("text.exe")), "");
  EXPECT_EQ(GetExeVersion(Dir.File("missing.exe")), "");
  EXPECT_EQ(TextOf(VersionOfBytes("")), "(none)");
}

// Every truncation gives the whole answer or none at all.
TEST(ReadPeFileVersion, SurvivesEveryTruncation) {
  for (const FixtureCase &C : Fixtures) {
    SCOPED_TRACE(C.Name);
    std::string Image = test::ReadBytes(Fixture(C.Name));
    std::string Whole = TextOf(VersionOfBytes(Image));
    for (std::size_t Length = 0; Length < Image.size(); ++Length) {
      std::string Text = TextOf(VersionOfBytes(Image.substr(0, Length)));
      if (Text != "(none)") {
        // For a fixture without a version Whole is "(none)", so any version found in a cut copy
        // fails here.
        ASSERT_EQ(Text, Whole) << "cut at " << Length;
      }
    }
  }
}

TEST(ReadPeFileVersion, SurvivesCorruption) {
  // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
  std::mt19937 Random(4);
  for (const FixtureCase &C : Fixtures) {
    std::string Image = test::ReadBytes(Fixture(C.Name));
    for (int Round = 0; Round < 3000; ++Round) {
      std::string Bad = Image;
      for (int Flips = 1 + static_cast<int>(Random() % 4); Flips > 0; --Flips)
        Bad[Random() % Bad.size()] = static_cast<char>(Random());
      // Big values where offsets and counts live.
      std::uint32_t Huge = 0xFFFFFFF0u + Random() % 16;
      // Writes a value from 0xFFFFFFF0 to 0xFFFFFFFF at a multiple of four; dividing the size by
      // four first keeps all four bytes inside the image.
      std::memcpy(&Bad[(Random() % (Bad.size() / 4)) * 4], &Huge, 4);
      // The result is ignored, as damaged input may give any version or none; the call only has to
      // return.
      VersionOfBytes(Bad);
    }
  }
  SUCCEED();
}

} // namespace
} // namespace zandrel
