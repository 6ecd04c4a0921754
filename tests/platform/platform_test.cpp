#include "platform/platform.h"

#include "run/error.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace zandrel {
namespace {

using test::ScopedTempDir;

TEST(FileExists, OnlyForEntriesThatAreNotDirectories) {
  ScopedTempDir Dir;
  test::WriteBytes(Dir.File("r.wotreplay"), "x");
  test::WriteBytes(Dir.File("empty"), "");
  std::filesystem::create_directory(Dir.Path() / "folder");
  EXPECT_TRUE(platform::FileExists(Dir.File("r.wotreplay")));
  EXPECT_TRUE(platform::FileExists(Dir.File("empty")));
  EXPECT_FALSE(platform::FileExists(Dir.File("folder")));
  EXPECT_FALSE(platform::FileExists(Dir.File("missing")));
  EXPECT_FALSE(platform::FileExists(""));
}

TEST(SameTextIgnoringCase, FoldsLatinAndCyrillicLetters) {
  EXPECT_TRUE(platform::SameTextIgnoringCase("0.9.14 Common Test", "0.9.14 COMMON TEST"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("\xc0\xdf\xa8 v", "\xe0\xff\xb8 V"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("", ""));
  EXPECT_FALSE(platform::SameTextIgnoringCase("0.9.14", "0.9.14 "));
  EXPECT_FALSE(platform::SameTextIgnoringCase("0.9.14", "0.9.15"));
}

TEST(TempPath, EndsWithASeparator) {
  std::string Temp = platform::GetTempPath();
  ASSERT_FALSE(Temp.empty());
  EXPECT_TRUE(Temp.back() == '/' || Temp.back() == '\\') << Temp;
}

TEST(ExecutablePath, NamesTheRunningTestProgram) {
  std::string Path = platform::GetExecutablePath();
  EXPECT_NE(Path.find("zandrel_tests"), std::string::npos) << Path;
  EXPECT_TRUE(platform::FileExists(Path)) << Path;
}

TEST(FullPathName, MakesRelativeNamesAbsolute) {
  std::string Full = platform::FullPathName("some.wotreplay");
  EXPECT_GT(Full.size(), std::string("some.wotreplay").size());
  EXPECT_EQ(Full.substr(Full.size() - 14), "some.wotreplay");
  EXPECT_TRUE(Full[Full.size() - 15] == '/' || Full[Full.size() - 15] == '\\') << Full;
}

TEST(WriteNewFile, ReplacesTheWholeFile) {
  ScopedTempDir Dir;
  std::string Path = Dir.File("out.txt");
  for (const char *Earlier :
       {"a much longer earlier content\r\n", "x", "", static_cast<const char *>(nullptr)}) {
    for (const char *Bytes : {"new\r\n", ""}) {
      SCOPED_TRACE(std::string(Earlier ? Earlier : "(none)") + " -> " + Bytes);
      std::filesystem::remove(Path);
      if (Earlier)
        test::WriteBytes(Path, Earlier);
      platform::WriteNewFile(Path, Bytes);
      EXPECT_EQ(test::ReadBytes(Path), Bytes);
    }
  }
}

TEST(WriteNewFile, ReportsTheCreateError) {
  ScopedTempDir Dir;
  std::string Path = Dir.File("no-such-folder/out.txt");
  try {
    platform::WriteNewFile(Path, "x");
    FAIL() << "no error";
  } catch (const Error &E) {
    std::string Prefix = "Cannot create file \"" + platform::FullPathName(Path) + "\". ";
    EXPECT_EQ(std::string(E.what()).rfind(Prefix, 0), 0u) << E.what();
  }
}

TEST(AppendToFile, CreatesThenAppends) {
  ScopedTempDir Dir;
  std::string Path = Dir.File("log.txt");
  platform::AppendToFile(Path, "one\r\n");
  platform::AppendToFile(Path, "two\r\n");
  EXPECT_EQ(test::ReadBytes(Path), "one\r\ntwo\r\n");
}

TEST(InputFile, ReadsInPieces) {
  ScopedTempDir Dir;
  std::string Path = Dir.File("in.bin");
  test::WriteBytes(Path, "0123456789");
  platform::InputFile In(Path, platform::Sharing::Read);
  char Buffer[16] = {};
  EXPECT_EQ(In.Read(Buffer, 4), 4u);
  EXPECT_EQ(In.Read(Buffer + 4, 16), 6u);
  EXPECT_EQ(In.Read(Buffer, 16), 0u);
  EXPECT_EQ(std::string(Buffer), "0123456789");
}

TEST(InputFile, SizeHintIsTheSizeOfAFile) {
  ScopedTempDir Dir;
  test::WriteBytes(Dir.File("in.bin"), "0123456789");
  test::WriteBytes(Dir.File("empty"), "");
  EXPECT_EQ(platform::InputFile(Dir.File("in.bin"), platform::Sharing::Read).SizeHint(), 10u);
  EXPECT_EQ(platform::InputFile(Dir.File("empty"), platform::Sharing::Read).SizeHint(), 0u);
}

#ifdef _WIN32
TEST(StrToOem, GivesCodePage866) {
  EXPECT_EQ(platform::StrToOem("\xce\xf8\xe8\xe1\xea\xe0 ok"), "\x8e\xe8\xa8\xa1\xaa\xa0 ok");
  EXPECT_EQ(platform::StrToOem(""), "");
}
#else
TEST(StrToOem, GivesTheLocaleCharsetOrUtf8) {
  test::ScopedEnvironment Environment;
  for (const char *Locale : {"C", "ru_RU.UTF-8", "no_SUCH.locale"}) {
    SCOPED_TRACE(Locale);
    Environment.Set("LC_ALL", Locale);
    EXPECT_EQ(platform::StrToOem("\xce\xf8\xe8\xe1\xea\xe0 ok"), "Ошибка ok");
    // 0x98 has no character in Windows-1251.
    EXPECT_EQ(platform::StrToOem("a\x98"
                                 "b\xb8"),
              "a?bё");
    EXPECT_EQ(platform::StrToOem(""), "");
  }
}

TEST(AppendToFile, NeverFollowsAPlantedLink) {
  ScopedTempDir Dir;
  std::string Victim = Dir.File("victim");
  std::string Link = Dir.File("Zandrel.log.txt");
  test::WriteBytes(Victim, "precious");
  std::filesystem::create_symlink(Victim, Link);
  EXPECT_THROW(platform::AppendToFile(Link, "x"), Error);
  EXPECT_THROW(platform::WriteNewFile(Link, "x"), Error);
  EXPECT_EQ(test::ReadBytes(Victim), "precious");
}

// Signals are held off while the client starts; ours are as they were
// afterwards, whether it started or not.
TEST(StartClient, LeavesTheSignalMaskAsItWas) {
  ScopedTempDir Dir;
  std::string NotAProgram = Dir.File("client");
  test::WriteBytes(NotAProgram, "#!/nowhere\n");
  std::filesystem::permissions(NotAProgram, std::filesystem::perms::owner_all);
  sigset_t Before, After;
  sigemptyset(&Before);
  sigaddset(&Before, SIGUSR1);
  sigprocmask(SIG_SETMASK, &Before, nullptr);
  EXPECT_NO_THROW(platform::StartClient("/bin/true", "replay"));
  sigprocmask(SIG_SETMASK, nullptr, &After);
  EXPECT_TRUE(sigismember(&After, SIGUSR1) && !sigismember(&After, SIGUSR2));
  EXPECT_THROW(platform::StartClient(NotAProgram, "replay"), Error);
  sigprocmask(SIG_SETMASK, nullptr, &After);
  EXPECT_TRUE(sigismember(&After, SIGUSR1) && !sigismember(&After, SIGUSR2));
  sigemptyset(&Before);
  sigprocmask(SIG_SETMASK, &Before, nullptr);
}
#endif

} // namespace
} // namespace zandrel
