#include "platform/platform.h"

#include "platform/dirs.h"

#include "base/error.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
#ifndef _WIN32
  // Texts in UTF-8, and in Windows-1251 when they are not UTF-8.
  EXPECT_TRUE(platform::SameTextIgnoringCase("Тест АЯЁҐ v", "тест аяёґ V"));
  EXPECT_TRUE(platform::SameTextIgnoringCase("АЯЁ v", "\xe0\xff\xb8 V"));
  EXPECT_FALSE(platform::SameTextIgnoringCase("АЯЁ v", "\xe0\xff\xb8 W"));
#endif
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
// A name the code page cannot spell is listed so that it names its own
// entry: never another one the code page's best fit would spell alike.
TEST(ListDirectory, EachNameNamesItsOwnEntry) {
  ScopedTempDir Dir;
  const std::map<std::wstring, std::string> Folders = {
      {L"Jos\u00e9", "1"}, {L"Jose", "2"}, {L"\u0141\u00f3d\u017a", "3"}};
  for (const auto &[Name, Marker] : Folders) {
    std::filesystem::create_directory(Dir.Path() / Name);
    std::ofstream(Dir.Path() / Name / "marker") << Marker;
  }
  std::vector<platform::DirEntry> Entries = platform::ListDirectory(Dir.Path().string());
  ASSERT_EQ(Entries.size(), Folders.size());
  std::set<std::string> Markers;
  for (const platform::DirEntry &Entry : Entries) {
    SCOPED_TRACE(Entry.Name);
    EXPECT_TRUE(Entry.IsDirectory);
    std::string Folder = Dir.Path().string() + "\\" + Entry.Name;
    EXPECT_TRUE(platform::DirectoryExists(Folder));
    Markers.insert(test::ReadBytes(Folder + "\\marker"));
  }
  EXPECT_EQ(Markers, (std::set<std::string>{"1", "2", "3"}));
}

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
    EXPECT_EQ(platform::StrToOem("Ошибка ok"), "Ошибка ok");
    // A UTF-8 console gets any bytes as they are: a path is bytes.
    EXPECT_EQ(platform::StrToOem("a\x98"
                                 "b\xb8"),
              "a\x98"
              "b\xb8");
    EXPECT_EQ(platform::StrToOem(""), "");
  }
}

// A link is refused by the log and replaced by the hand-off file; what it
// points to is never written.
TEST(AppendToFile, NeverFollowsAPlantedLink) {
  ScopedTempDir Dir;
  std::string Victim = Dir.File("victim");
  std::string Link = Dir.File("Zandrel.log.txt");
  test::WriteBytes(Victim, "precious");
  std::filesystem::create_symlink(Victim, Link);
  EXPECT_THROW(platform::AppendToFile(Link, "x"), Error);
  platform::WriteNewFile(Link, "x");
  EXPECT_FALSE(std::filesystem::is_symlink(Link));
  EXPECT_EQ(test::ReadBytes(Link), "x");
  EXPECT_EQ(test::ReadBytes(Victim), "precious");
}

// A Wine prefix's drive links: the target as written, however long, and
// none for what is no link.
TEST(LinkTarget, TheTargetAsWritten) {
  ScopedTempDir Dir;
  std::string Long = "/media/" + std::string(600, 'g');
  for (const std::string &Target : {std::string("../drive_c"), std::string("/"), Long}) {
    SCOPED_TRACE(Target);
    std::string Link = Dir.File("link");
    std::filesystem::remove(Link);
    std::filesystem::create_symlink(Target, Link);
    EXPECT_EQ(platform::LinkTarget(Link).value_or("(none)"), Target);
  }
  std::filesystem::create_directory(Dir.File("folder"));
  EXPECT_FALSE(platform::LinkTarget(Dir.File("folder")));
  EXPECT_FALSE(platform::LinkTarget(Dir.File("nothing")));
}

// Only regular files are read: a folder, a device or a FIFO is no paths
// file or replay, and opening one never blocks.
TEST(InputFile, OpensOnlyRegularFiles) {
  ScopedTempDir Dir;
  std::string Fifo = Dir.File("fifo");
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  struct Case {
    std::string Path, Reason;
  } Cases[] = {{Dir.Path().string(), "Is a directory"},
               {"/dev/zero", "Not a regular file"},
               {Fifo, "Not a regular file"}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Path);
    try {
      platform::InputFile In(C.Path, platform::Sharing::Read);
      ADD_FAILURE() << "opened";
    } catch (const Error &E) {
      EXPECT_EQ(std::string(E.what()), "Cannot open file \"" + C.Path + "\". " + C.Reason);
    }
  }
}

// The log is written only to a regular file of the user's own: a FIFO,
// even one that is being read, or a folder at the name is refused at once.
TEST(AppendToFile, RefusesAnythingButARegularFile) {
  ScopedTempDir Dir;
  std::string Fifo = Dir.File("fifo");
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  int Reader = open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(Reader, 0);
  for (const std::string &Path : {Fifo, Dir.Path().string()}) {
    SCOPED_TRACE(Path);
    EXPECT_THROW(platform::AppendToFile(Path, "x"), Error);
  }
  char Byte;
  EXPECT_LE(read(Reader, &Byte, 1), 0);
  close(Reader);
}

// The hand-off file replaces a FIFO, and a hard link's other name keeps its
// bytes.
TEST(WriteNewFile, ReplacesTheEntryAtTheName) {
  ScopedTempDir Dir;
  std::string Path = Dir.File("WotReplayVersion.txt");
  ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
  platform::WriteNewFile(Path, "one");
  EXPECT_EQ(test::ReadBytes(Path), "one");
  std::string Other = Dir.File("other name");
  std::filesystem::create_hard_link(Path, Other);
  platform::WriteNewFile(Path, "two");
  EXPECT_EQ(test::ReadBytes(Path), "two");
  EXPECT_EQ(test::ReadBytes(Other), "one");
  std::filesystem::remove(Other);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1)
      << "nothing left beside it";
}

// Signals are held off while the client starts; ours are as they were
// afterwards, whether it started or not.
TEST(StartDetached, LeavesTheSignalMaskAsItWas) {
  ScopedTempDir Dir;
  std::string NotAProgram = Dir.File("client");
  test::WriteBytes(NotAProgram, "#!/nowhere\n");
  std::filesystem::permissions(NotAProgram, std::filesystem::perms::owner_all);
  sigset_t Before, After;
  sigemptyset(&Before);
  sigaddset(&Before, SIGUSR1);
  sigprocmask(SIG_SETMASK, &Before, nullptr);
  EXPECT_NO_THROW(platform::StartDetached({{"/bin/true", "replay"}, {}}));
  sigprocmask(SIG_SETMASK, nullptr, &After);
  EXPECT_TRUE(sigismember(&After, SIGUSR1) && !sigismember(&After, SIGUSR2));
  EXPECT_THROW(platform::StartDetached({{NotAProgram, "replay"}, {}}), Error);
  sigprocmask(SIG_SETMASK, nullptr, &After);
  EXPECT_TRUE(sigismember(&After, SIGUSR1) && !sigismember(&After, SIGUSR2));
  sigemptyset(&Before);
  sigprocmask(SIG_SETMASK, &Before, nullptr);
}

// The program's exit code tells; its variables replace ours of the same
// name; a program that cannot start is a failure, not an error.
TEST(RunToCompletion, WaitsForTheExitCodeWithTheGivenVariables) {
  test::ScopedEnvironment Env;
  Env.Set("ZANDREL_PROBE", "ours");
  std::string Probe = "test \"$ZANDREL_PROBE\" = theirs";
  EXPECT_TRUE(platform::RunToCompletion({{"/bin/sh", "-c", Probe}, {"ZANDREL_PROBE=theirs"}}));
  EXPECT_FALSE(platform::RunToCompletion({{"/bin/sh", "-c", Probe}, {}}));
  EXPECT_FALSE(platform::RunToCompletion({{"/nowhere/program"}, {}}));
}
#endif

} // namespace
} // namespace zandrel
