#include "platform/platform.h"

#include "platform/dirs.h"
#include "platform/system_error.h"

#include "base/error.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#ifdef _WIN32
#include "base/ansi_paths.h"
#include "platform/win32_api.h"
#else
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

TEST(FaultOf, TellsTheCauseTheAdviceFollows) {
  struct Case {
    unsigned long Code;
    FileFault Fault;
  };
#ifdef _WIN32
  const Case Cases[] = {{ERROR_FILE_NOT_FOUND, FileFault::NotFound},
                        {ERROR_PATH_NOT_FOUND, FileFault::NotFound},
                        {0, FileFault::NoSpace},
                        {ERROR_DISK_FULL, FileFault::NoSpace},
                        {ERROR_HANDLE_DISK_FULL, FileFault::NoSpace},
                        {ERROR_FILE_TOO_LARGE, FileFault::NoSpace},
                        {ERROR_ACCESS_DENIED, FileFault::NoRight},
                        {ERROR_WRITE_PROTECT, FileFault::NoRight},
                        {ERROR_SHARING_VIOLATION, FileFault::Other},
                        {ERROR_LOCK_VIOLATION, FileFault::Other},
                        {ERROR_INVALID_NAME, FileFault::Other}};
#else
  const Case Cases[] = {
      {ENOENT, FileFault::NotFound}, {ENOTDIR, FileFault::NotFound}, {0, FileFault::NoSpace},
      {ENOSPC, FileFault::NoSpace},  {EDQUOT, FileFault::NoSpace},   {EFBIG, FileFault::NoSpace},
      {EACCES, FileFault::NoRight},  {EPERM, FileFault::NoRight},    {EROFS, FileFault::NoRight},
      {EISDIR, FileFault::Other},    {ELOOP, FileFault::Other},      {EIO, FileFault::Other}};
#endif
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Code);
    EXPECT_EQ(platform::FaultOf(C.Code), C.Fault);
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
    EXPECT_EQ(E.FileFaultMet(), FileFault::NotFound);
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

// A new name for the replay's bytes, never over an entry that is there.
TEST(LinkOrCopyFile, ANewNameForTheSameBytes) {
  ScopedTempDir Dir;
  std::string Replay = Dir.File("r.wotreplay");
  test::WriteBytes(Replay, std::string("replay\0bytes", 12));
  std::string Copy = Dir.File("zandrel-1-1.wotreplay");
  EXPECT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::Made);
  EXPECT_EQ(test::ReadBytes(Copy), std::string("replay\0bytes", 12));
  EXPECT_EQ(test::ReadBytes(Replay), std::string("replay\0bytes", 12));
  test::WriteBytes(Dir.File("taken"), "other");
  std::filesystem::create_directory(Dir.Path() / "folder");
  struct Case {
    const char *Name;
    std::string From, To;
    NewEntry Made;
  } Cases[] = {
      {"a name already made", Replay, Copy, NewEntry::NameTaken},
      {"another file at the name", Replay, Dir.File("taken"), NewEntry::NameTaken},
      {"a folder at the name", Replay, Dir.File("folder"), NewEntry::NameTaken},
      {"no replay", Dir.File("missing"), Dir.File("new 1"), NewEntry::Failed},
      {"a folder for a replay", Dir.File("folder"), Dir.File("new 2"), NewEntry::Failed},
      {"no folder for the name", Replay, Dir.File("none/new 3"), NewEntry::Failed},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(platform::LinkOrCopyFile(C.From, C.To), C.Made);
  }
  EXPECT_EQ(test::ReadBytes(Dir.File("taken")), "other");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("new 1")));
  EXPECT_FALSE(std::filesystem::exists(Dir.File("new 2")));
}

// A copy linked to the replay is the replay; another file with the same
// bytes is not.
TEST(MaybeSameFile, ByTheFileNotByThePath) {
  ScopedTempDir Dir;
  std::string Replay = Dir.File("r.wotreplay");
  test::WriteBytes(Replay, "replay");
  test::WriteBytes(Dir.File("twin"), "replay");
  std::filesystem::create_hard_link(Replay, Dir.File("link"));
  struct Case {
    std::string Other;
    bool Same;
  } Cases[] = {{Replay, true},
               {Dir.File("link"), true},
               {Dir.File(".") + "/r.wotreplay", true},
               {Dir.File("twin"), false},
               {Dir.File("missing"), false}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Other);
    EXPECT_EQ(platform::MaybeSameFile(C.Other, Replay), C.Same);
    EXPECT_EQ(platform::MaybeSameFile(Replay, C.Other), C.Same);
  }
  EXPECT_FALSE(platform::MaybeSameFile(Dir.File("missing"), Dir.File("missing")));
}

// Removing a copy never removes the replay it was linked to, nor a folder.
TEST(RemoveRegularFile, RemovesOnlyThatName) {
  ScopedTempDir Dir;
  std::string Replay = Dir.File("r.wotreplay");
  std::string Copy = Dir.File("zandrel-1-1.wotreplay");
  test::WriteBytes(Replay, "replay");
  ASSERT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::Made);
  std::filesystem::create_directory(Dir.Path() / "zandrel-1-2.wotreplay");
  platform::RemoveRegularFile(Copy);
  platform::RemoveRegularFile(Dir.File("zandrel-1-2.wotreplay"));
  platform::RemoveRegularFile(Dir.File("missing"));
  EXPECT_FALSE(std::filesystem::exists(Copy));
  EXPECT_TRUE(std::filesystem::is_directory(Dir.Path() / "zandrel-1-2.wotreplay"));
  EXPECT_EQ(test::ReadBytes(Replay), "replay");
}

#ifdef _WIN32
// A replay the code page cannot name is linked or copied by its wide path,
// and a read-only one gets a copy that can be deleted, the replay kept
// read-only.
TEST(LinkOrCopyWide, NamesTheCodePageCannotSpell) {
  ScopedTempDir Dir;
  for (bool ReadOnly : {false, true}) {
    SCOPED_TRACE(ReadOnly ? "read-only" : "writable");
    std::wstring Name = ReadOnly ? L"\u0141\u00f3d\u017a ro.wotreplay" : L"\u4e2d\u6587.wotreplay";
    std::filesystem::path Replay = Dir.Path() / Name;
    std::ofstream(Replay, std::ios::binary) << "replay";
    if (ReadOnly)
      std::filesystem::permissions(Replay, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    std::string Copy = Dir.File(ReadOnly ? "zandrel-1-2.wotreplay" : "zandrel-1-1.wotreplay");
    EXPECT_EQ(platform::LinkOrCopyWide(ExtendedLengthPath(Replay.wstring()),
                                       platform::LongWidePath(Copy)),
              NewEntry::Made);
    EXPECT_EQ(test::ReadBytes(Copy), "replay");
    platform::RemoveRegularFile(Copy);
    EXPECT_FALSE(std::filesystem::exists(Copy));
    EXPECT_TRUE(std::filesystem::exists(Replay));
    EXPECT_EQ(ReadOnly, (std::filesystem::status(Replay).permissions() &
                         std::filesystem::perms::owner_write) == std::filesystem::perms::none);
    std::filesystem::permissions(Replay, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

// Where the volume keeps no short names the replay is read from a copy in
// the temporary folder. Wine always makes short names, so the choice itself
// is tested in ansi_paths_test.cpp; the copy is tested here.
TEST(CopyInTempFolder, UnderANameTheCodePageSpells) {
  ScopedTempDir Dir;
  std::filesystem::path Folder = Dir.Path() / L"\u0141\u00f3d\u017a \u4e2d\u6587";
  std::filesystem::create_directory(Folder);
  std::filesystem::path Replay = Folder / L"\u03a9.mtreplay";
  std::ofstream(Replay, std::ios::binary) << "replay";
  std::optional<std::string> Copy = platform::CopyInTempFolder(Replay.wstring());
  ASSERT_TRUE(Copy);
  std::string Temp = platform::GetTempPath();
  ASSERT_GT(Copy->size(), Temp.size());
  EXPECT_EQ(Copy->substr(0, Temp.size()), Temp);
  std::string Name = Copy->substr(Temp.size());
  EXPECT_TRUE(Name.starts_with("zandrel-") && Name.ends_with("-1.mtreplay")) << Name;
  EXPECT_EQ(test::ReadBytes(*Copy), "replay");
  platform::RemoveRegularFile(*Copy);
  EXPECT_FALSE(platform::FileExists(*Copy));
  EXPECT_TRUE(std::filesystem::exists(Replay));
}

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

// The whole standard output of a program that exited with 0.
TEST(OutputOf, GivesTheOutputOfAProgramThatSucceeded) {
  const char *Windows = std::getenv("SystemRoot");
  ASSERT_TRUE(Windows);
  std::string Reg = std::string(Windows) + "\\system32\\reg.exe";
  std::optional<std::string> Listed =
      platform::OutputOf({{Reg, "query", "HKCU\\Software"}, {}}, 1 << 20);
  ASSERT_TRUE(Listed);
  EXPECT_NE(Listed->find("HKEY_CURRENT_USER\\Software\\"), std::string::npos) << *Listed;
  EXPECT_EQ(platform::OutputOf({{Reg, "query", "HKCU\\Software\\ZandrelNoSuchKey"}, {}}, 1 << 20),
            std::nullopt);
  EXPECT_EQ(platform::OutputOf({{"C:\\nowhere\\program.exe"}, {}}, 1 << 20), std::nullopt);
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

// $XDG_RUNTIME_DIR serves only when it is an absolute path to a folder of
// the user's own that no one else may write; relative XDG folders are no
// folders at all.
TEST(GetTempPath, TheRuntimeFolderOnlyWhenItIsTheUsersOwn) {
  ScopedTempDir Dir;
  test::ScopedEnvironment Environment;
  Environment.Unset("TMPDIR");
  std::string Own = Dir.File("own"), Shared = Dir.File("shared"), Other = Dir.File("other");
  for (const std::string &Folder : {Own, Shared, Other})
    std::filesystem::create_directories(Folder);
  chmod(Own.c_str(), 0700);
  chmod(Shared.c_str(), 0777);
  bool Root = geteuid() == 0 && chown(Other.c_str(), 12345, 12345) == 0;
  Environment.Set("XDG_RUNTIME_DIR", Own);
  EXPECT_EQ(platform::GetTempPath(), Own + "/");
  for (const std::string &Refused :
       {Shared, std::string("relative/run"), Dir.File("missing"), Root ? Other : Shared}) {
    SCOPED_TRACE(Refused);
    Environment.Set("XDG_RUNTIME_DIR", Refused);
    EXPECT_NE(platform::GetTempPath().rfind(Dir.Path().string(), 0), 0u);
  }
  Environment.Set("XDG_DATA_HOME", "relative/data");
  Environment.Set("XDG_CONFIG_HOME", Own);
  EXPECT_EQ(platform::XdgFolder("XDG_DATA_HOME"), std::nullopt);
  EXPECT_EQ(platform::XdgFolder("XDG_CONFIG_HOME"), Own);
}

// An empty or relative entry of the PATH names the current folder, which
// may be a replay's own: never looked into.
TEST(FindOnPath, OnlyInAbsoluteFolders) {
  ScopedTempDir Dir;
  std::filesystem::create_directories(Dir.File("bin"));
  for (const std::string &Program : {Dir.File("wine"), Dir.File("bin") + "/wine"}) {
    test::WriteBytes(Program, "#!/bin/sh\n");
    std::filesystem::permissions(Program, std::filesystem::perms::owner_all);
  }
  test::ScopedWorkingDir Here(Dir.Path());
  test::ScopedEnvironment Environment;
  for (const char *Path : {":/nonexistent", "/nonexistent:", ".:/nonexistent", "bin", "./bin::"}) {
    SCOPED_TRACE(Path);
    Environment.Set("PATH", Path);
    EXPECT_EQ(platform::FindOnPath("wine"), std::nullopt);
  }
  Environment.Set("PATH", ":" + Dir.File("bin"));
  EXPECT_EQ(platform::FindOnPath("wine"), Dir.File("bin") + "/wine");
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

// Nothing planted at the name is written through; a replay reached
// through a link of the player's is linked as the file it names.
TEST(LinkOrCopyFile, NeverFollowsALinkAtTheName) {
  ScopedTempDir Dir;
  std::string Replay = Dir.File("r.wotreplay");
  std::string Victim = Dir.File("victim");
  test::WriteBytes(Replay, "replay");
  test::WriteBytes(Victim, "precious");
  std::filesystem::create_symlink(Victim, Dir.File("to victim"));
  std::filesystem::create_symlink(Dir.File("nowhere"), Dir.File("dangling"));
  for (const char *Name : {"to victim", "dangling"}) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(platform::LinkOrCopyFile(Replay, Dir.File(Name)), NewEntry::NameTaken);
  }
  EXPECT_EQ(test::ReadBytes(Victim), "precious");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("nowhere")));
  std::filesystem::create_symlink(Replay, Dir.File("my link"));
  // The player's alone, and so linked rather than copied.
  ASSERT_EQ(chmod(Replay.c_str(), 0600), 0);
  std::string Copy = Dir.File("zandrel-1-1.wotreplay");
  EXPECT_EQ(platform::LinkOrCopyFile(Dir.File("my link"), Copy), NewEntry::Made);
  EXPECT_FALSE(std::filesystem::is_symlink(Copy));
  EXPECT_TRUE(std::filesystem::equivalent(Copy, Replay));
  // A FIFO is no replay, and never blocks.
  ASSERT_EQ(mkfifo(Dir.File("fifo").c_str(), 0600), 0);
  EXPECT_EQ(platform::LinkOrCopyFile(Dir.File("fifo"), Dir.File("new")), NewEntry::Failed);
  EXPECT_FALSE(std::filesystem::exists(Dir.File("new")));
}

// A link keeps the replay's own rights: only a file no one else may open
// is linked; any other is copied for the user alone, the replay untouched.
TEST(LinkOrCopyFile, LinksOnlyAFileNoOneElseMayOpen) {
  ScopedTempDir Dir;
  struct Case {
    mode_t Mode;
    bool Linked;
  } Cases[] = {{0600, true},  {0700, true},  {0400, true},  {0644, false},
               {0640, false}, {0604, false}, {0620, false}, {0602, false}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Mode);
    std::string Replay = Dir.File(std::to_string(C.Mode) + ".wotreplay");
    std::string Copy = Replay + ".copy";
    test::WriteBytes(Replay, "replay");
    ASSERT_EQ(chmod(Replay.c_str(), C.Mode), 0);
    EXPECT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::Made);
    EXPECT_EQ(std::filesystem::equivalent(Copy, Replay), C.Linked);
    struct stat Made, Original;
    ASSERT_EQ(lstat(Copy.c_str(), &Made), 0);
    ASSERT_EQ(lstat(Replay.c_str(), &Original), 0);
    EXPECT_EQ(Made.st_mode & 0777, C.Linked ? C.Mode : 0600u);
    EXPECT_EQ(Original.st_mode & 0777, C.Mode);
    EXPECT_EQ(test::ReadBytes(Copy), "replay");
    // Taken names stay taken either way.
    EXPECT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::NameTaken);
  }
}

// Across file systems no link can be made: a copy of the user's alone.
TEST(LinkOrCopyFile, CopiesToAnotherFileSystem) {
  ScopedTempDir Dir;
  struct stat Here, There;
  if (stat(Dir.Path().c_str(), &Here) != 0 || stat("/dev/shm", &There) != 0 ||
      Here.st_dev == There.st_dev) {
    GTEST_SKIP() << "no other file system at /dev/shm";
  }
  std::string Replay = Dir.File("r.wotreplay");
  test::WriteBytes(Replay, std::string(200000, 'r') + "end");
  std::string Copy = "/dev/shm/zandrel-test-" + std::to_string(getpid()) + ".wotreplay";
  EXPECT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::Made);
  struct stat Made;
  ASSERT_EQ(lstat(Copy.c_str(), &Made), 0);
  EXPECT_TRUE(S_ISREG(Made.st_mode));
  EXPECT_EQ(Made.st_mode & 0777, 0600u);
  EXPECT_EQ(test::ReadBytes(Copy), std::string(200000, 'r') + "end");
  EXPECT_EQ(platform::LinkOrCopyFile(Replay, Copy), NewEntry::NameTaken);
  std::filesystem::remove(Copy);
}

// Links, FIFOs and other users' files are no copies of ours.
TEST(RemoveRegularFile, LeavesLinksFifosAndOtherUsersFiles) {
  ScopedTempDir Dir;
  std::string Victim = Dir.File("victim");
  test::WriteBytes(Victim, "precious");
  std::filesystem::create_symlink(Victim, Dir.File("link"));
  ASSERT_EQ(mkfifo(Dir.File("fifo").c_str(), 0600), 0);
  bool Root = geteuid() == 0;
  test::WriteBytes(Dir.File("others"), "theirs");
  if (Root) {
    ASSERT_EQ(chown(Dir.File("others").c_str(), 60001, 60001), 0);
  }
  for (const char *Name : {"link", "fifo", "others"})
    platform::RemoveRegularFile(Dir.File(Name));
  EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("link")));
  EXPECT_EQ(test::ReadBytes(Victim), "precious");
  EXPECT_TRUE(std::filesystem::is_fifo(Dir.File("fifo")));
  // Not ours only when we could make it another's.
  EXPECT_EQ(std::filesystem::exists(Dir.File("others")), Root);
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

// The whole standard output, up to the limit, of a program that exited with
// 0; its standard error stays ours. One that writes on past the limit ends
// without being waited for to the end of its output.
TEST(OutputOf, GivesTheOutputOfAProgramThatSucceeded) {
  EXPECT_EQ(platform::OutputOf({{"/bin/sh", "-c", "echo zandrel.desktop; echo 1>&2"}, {}}, 16),
            "zandrel.desktop\n");
  std::optional<std::string> Long =
      platform::OutputOf({{"/bin/sh", "-c", "head -c 200000 /dev/zero"}, {}}, 200000);
  ASSERT_TRUE(Long);
  EXPECT_EQ(*Long, std::string(200000, '\0'));
  EXPECT_EQ(platform::OutputOf({{"/bin/sh", "-c", "head -c 200001 /dev/zero"}, {}}, 200000),
            std::nullopt);
  EXPECT_EQ(platform::OutputOf({{"/bin/sh", "-c", "exec cat /dev/zero"}, {}}, 1 << 20),
            std::nullopt);
  EXPECT_EQ(platform::OutputOf({{"/bin/sh", "-c", "echo half; exit 3"}, {}}, 16), std::nullopt);
  EXPECT_EQ(platform::OutputOf({{"/nowhere/program"}, {}}, 16), std::nullopt);
}
#endif

} // namespace
} // namespace zandrel
