/*
 * Checks the conversions between Linux paths and the Windows paths that a program under Wine sees.
 * WinePrefixOf and WindowsPathForWine lead from a client and a replay to the name the client is
 * given, while PosixPathForWine, DriveLinkFolder and PosixPathOnDrive lead back to the disk.
 * WineTempFolder reads the user's temporary folder from the text of user.reg, and QuoteParameter
 * prepares a parameter for a command line. The inputs are plain strings in tables, and the paths
 * in them need not exist.
 */
#include "wine/wine_paths.h"

#include "base/command_line.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// The prefix is what stands before the last drive_c folder of the client:
// /a/drive_c/b/drive_c/c.exe gives /a/drive_c/b. A replay below that drive_c is named on C:, and
// others go through Z:, which stands for the root. The folder name must match in full, so
// /p/drive_cx/r is not on C:.
TEST(WinePaths, PrefixAndTheClientsNameForTheReplay) {
  struct Case {
    const char *Exe, *Replay, *Prefix, *Windows;
  };
  const Case Cases[] = {
      {"/home/p/.wine/drive_c/Games/WoT/WorldOfTanks.exe", "/home/p/replays/a b.wotreplay",
       "/home/p/.wine", "Z:\\home\\p\\replays\\a b.wotreplay"},
      {"/home/p/.wine/drive_c/Games/WoT/WorldOfTanks.exe",
       "/home/p/.wine/drive_c/Games/WoT/replays/r.wotreplay", "/home/p/.wine",
       "C:\\Games\\WoT\\replays\\r.wotreplay"},
      {"/home/p/wot/WorldOfTanks.exe", "/home/p/.wine/drive_c/r.wotreplay", "",
       "Z:\\home\\p\\.wine\\drive_c\\r.wotreplay"},
      {"/a/drive_c/b/drive_c/c.exe", "/a/drive_c/b/drive_c/r", "/a/drive_c/b", "C:\\r"},
      {"/p/drive_c/x.exe", "/p/drive_cx/r", "/p", "Z:\\p\\drive_cx\\r"},
      {"/p/drive_c/x.exe", "/p/drive_c/", "/p", "Z:\\p\\drive_c\\"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Exe);
    std::optional<std::string> Prefix = WinePrefixOf(C.Exe);
    // An empty Prefix in the table stands for a client outside any drive_c folder.
    EXPECT_EQ(Prefix.value_or(""), C.Prefix);
    // Takes the prefix just found. Without one, even a replay inside some prefix is named through
    // Z:, as in the third case, because that prefix is not known to be the client's.
    EXPECT_EQ(WindowsPathForWine(C.Replay, Prefix), C.Windows);
  }
}

// C: becomes drive_c and other letters become a lower-case name below dosdevices, so D:\Temp gives
// /w/dosdevices/d:/Temp. Both kinds of slash are accepted and a closing one is dropped. A path
// without a drive letter has no result; @ is the character just before A, and \xC9 is a byte
// outside ASCII that must not pass for a letter.
TEST(PosixPathForWine, DriveCInThePrefixOtherDrivesThroughDosdevices) {
  struct Case {
    const char *Windows, *Posix;
  } Cases[] = {
      {"C:\\users\\p\\Temp", "/w/drive_c/users/p/Temp"},
      {"c:\\users\\p\\Temp\\", "/w/drive_c/users/p/Temp"},
      {"C:/users/p", "/w/drive_c/users/p"},
      {"D:\\Temp", "/w/dosdevices/d:/Temp"},
      {"Z:\\tmp", "/w/dosdevices/z:/tmp"},
      {"C:", "/w/drive_c"},
      {"\\users\\p", nullptr},
      {"@:\\x", nullptr},
      {"\xC9:\\x", nullptr},
      {"%TEMP%", nullptr},
      {"", nullptr},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Windows);
    // A null pointer in the table means that no path is expected. The substitute text makes both
    // sides comparable as strings.
    EXPECT_EQ(PosixPathForWine(C.Windows, "/w").value_or("(none)"), C.Posix ? C.Posix : "(none)");
  }
}

// Prefixes as the set-up finds them, with or without a closing slash.
TEST(PosixPathForWine, MapsDrivesIntoAnyPrefix) {
  struct Case {
    std::string_view Windows, Prefix, Posix;
  };
  const Case Cases[] = {
      {"C:\\Games\\World_of_Tanks_EU\\", "/home/p/.wine",
       "/home/p/.wine/drive_c/Games/World_of_Tanks_EU"},
      {"c:\\Games", "/home/p/.wine/", "/home/p/.wine/drive_c/Games"},
      {"D:\\WoT", "/pfx", "/pfx/dosdevices/d:/WoT"},
      {"C:\\", "/pfx", "/pfx/drive_c"},
      {"\\\\server\\share", "/pfx", ""},
      {"Games", "/pfx", ""},
      {"", "/pfx", ""},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Windows);
    // Here an empty Posix stands for no result, as for a network share, which has no drive letter.
    EXPECT_EQ(PosixPathForWine(Each.Windows, Each.Prefix).value_or(""), Each.Posix);
  }
}

// Relative targets start from the dosdevices folder, where the drive links stand: ../drive_c from
// /home/p/.wine/dosdevices gives /home/p/.wine/drive_c. Going up stops at the root, so ../../..
// from /pfx/dosdevices is still "/". A closing slash is dropped, except where it is the root
// itself.
TEST(DriveLinkFolder, AbsoluteTargetsAsTheyAreRelativeOnesFromDosdevices) {
  struct Case {
    std::string_view Prefix, Target, Folder;
  } Cases[] = {
      {"/home/p/.wine", "../drive_c", "/home/p/.wine/drive_c"},
      {"/home/p/.wine/", "../drive_d/", "/home/p/.wine/drive_d"},
      {"/home/p/.wine", "/", "/"},
      {"/home/p/.wine", "/media/games", "/media/games"},
      {"/home/p/.wine", "./d", "/home/p/.wine/dosdevices/d"},
      {"/home/p/.wine", "../../Games", "/home/p/Games"},
      {"/pfx", "../../..", "/"},
      {"/pfx", "..", "/pfx"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Target);
    EXPECT_EQ(DriveLinkFolder(C.Prefix, C.Target), C.Folder);
  }
}

// The letter and colon are removed and the rest is joined to the folder with a single slash, so
// Z:\home\p on "/" is /home/p and not //home/p. A path with no slash after the colon, such as
// g:WorldOfTanks.exe, is also taken from the top of the drive's folder.
TEST(PosixPathOnDrive, TheRestOfThePathBelowTheDrivesFolder) {
  struct Case {
    std::string_view Windows, Folder, Posix;
  } Cases[] = {
      {"G:\\Games\\WoT\\WorldOfTanks.exe", "/media/games",
       "/media/games/Games/WoT/WorldOfTanks.exe"},
      {"g:/Games/WoT/", "/media/games/", "/media/games/Games/WoT"},
      {"Z:\\home\\p", "/", "/home/p"},
      {"Z:\\", "/", "/"},
      {"g:WorldOfTanks.exe", "/media/games", "/media/games/WorldOfTanks.exe"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Windows);
    EXPECT_EQ(PosixPathOnDrive(C.Windows, C.Folder), C.Posix);
  }
}

// user.reg as Wine writes it: a key per section, values one per line.
TEST(WineTempFolder, FromTheUsersEnvironmentKey) {
  const std::string Volatile = "[Volatile Environment] 1797329681\n"
                               "\"HOMEDRIVE\"=\"C:\"\n"
                               "\"HOMEPATH\"=\"\\\\users\\\\p\"\n"
                               "\"LOCALAPPDATA\"=\"C:\\\\users\\\\p\\\\AppData\\\\Local\"\n\n";
  // TEMP is found in either case and wins over TMP wherever it stands, while TMP alone gives no
  // folder. Values of type str(2) have their variables expanded, and an unknown variable makes the
  // whole value unusable instead of leaving %NOWHERE% in a path. A dword is not a path.
  struct Case {
    std::string Environment;
    const char *Temp;
  } Cases[] = {
      {"\"TEMP\"=\"C:\\\\users\\\\p\\\\Temp\"\n\"TMP\"=\"C:\\\\x\"\n", "C:\\users\\p\\Temp"},
      {"\"TMP\"=\"C:\\\\x\"\r\n\"temp\"=\"D:\\\\t\"\r\n", "D:\\t"},
      {"\"TEMP\"=str(2):\"%USERPROFILE%\\\\AppData\\\\Local\\\\Temp\"\n",
       "C:\\users\\p\\AppData\\Local\\Temp"},
      {"\"TEMP\"=str(2):\"%LOCALAPPDATA%\\\\Temp\"\n", "C:\\users\\p\\AppData\\Local\\Temp"},
      {"\"TEMP\"=\"C:\\\\\\x0418\\x0433\\x0440\\x044b\"\n", "C:\\Игры"},
      {"\"TEMP\"=str(2):\"%NOWHERE%\\\\Temp\"\n", nullptr},
      {"\"TEMP\"=dword:00000001\n", nullptr},
      {"\"TMP\"=\"C:\\\\x\"\n", nullptr},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Environment);
    // The value counts only in its own key, wherever that stands.
    std::string Reg =
        "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n\"TEMP\"=\"C:\\\\wrong\"\n\n" + Volatile +
        "[Environment] 1797329679\n#time=1dd8c7d17f6de52\n" + C.Environment +
        "\n[Keyboard Layout\\\\Preload] 1\n\"TEMP\"=\"C:\\\\no\"\n";
    // The other sections hold a TEMP of their own, before and after the right one, so a search
    // that ignores the section names would return C:\wrong or C:\no.
    EXPECT_EQ(WineTempFolder(Reg).value_or("(none)"), C.Temp ? C.Temp : "(none)");
  }
  EXPECT_EQ(WineTempFolder(""), std::nullopt);
}

// Each inner quote is doubled and one pair is put around the whole: the three quotes in a"b""
// become six, plus two outside. Backslashes are left as they are.
TEST(QuoteParameter, DoublesInnerQuotes) {
  EXPECT_EQ(QuoteParameter("C:\\My Replays\\a b.wotreplay"), "\"C:\\My Replays\\a b.wotreplay\"");
  EXPECT_EQ(QuoteParameter("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
  EXPECT_EQ(QuoteParameter(""), "\"\"");
}

} // namespace
} // namespace zandrel
