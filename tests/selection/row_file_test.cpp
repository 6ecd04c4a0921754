/*
 * Checks how RowFile turns the value of a paths file row into the file it names, on Windows and
 * elsewhere. RowFileRules carries a flag for Windows, the folder of the paths file and a callback
 * that gives the folder of a Wine drive. Off Windows, a value with a drive letter goes through the
 * callback and a relative one is put behind the folder. On Windows, the folder supplies the start
 * that a value lacks.
 */
#include "selection/row_file.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// A Wine prefix's drives: G: a disk, Z: the root, C: drive_c, no other link.
std::string DriveFolder(char Drive) {
  // The letters here are lower case: G:/Games reaches /media/games only if RowFile lowers the
  // letter first. Some folders end in a slash and some do not, so joining must leave exactly one.
  switch (Drive) {
  case 'g':
    return "/media/games/";
  case 'z':
    return "/";
  case 'c':
    return "/pfx/drive_c";
  default:
    return std::string("/pfx/dosdevices/") + Drive + ':';
  }
}

TEST(RowFile, ElsewhereThanOnWindowsDrivesAreThePrefixsAndTheRestBesideThePathsFile) {
  struct Case {
    const char *Value, *File;
  } Cases[] = {
      {"g:\\Games\\World_of_Tanks_0.9.14\\WorldOfTanks.exe",
       "/media/games/Games/World_of_Tanks_0.9.14/WorldOfTanks.exe"},
      {"G:/Games/WoT/WorldOfTanks.exe", "/media/games/Games/WoT/WorldOfTanks.exe"},
      {"Z:\\home\\p\\WoT\\WorldOfTanks.exe", "/home/p/WoT/WorldOfTanks.exe"},
      {"C:\\Games\\WoT\\WorldOfTanks.exe", "/pfx/drive_c/Games/WoT/WorldOfTanks.exe"},
      {"h:\\Games\\WorldOfTanks.exe", "/pfx/dosdevices/h:/Games/WorldOfTanks.exe"},
      {"/home/p/WoT/WorldOfTanks", "/home/p/WoT/WorldOfTanks"},
      {"WoT/WorldOfTanks", "/opt/zandrel/WoT/WorldOfTanks"},
      {"../WoT/WorldOfTanks", "/opt/zandrel/../WoT/WorldOfTanks"},
      // Backslashes are a name's own bytes here.
      {"WoT\\WorldOfTanks.exe", "/opt/zandrel/WoT\\WorldOfTanks.exe"},
      {"\\Games\\WorldOfTanks.exe", "/opt/zandrel/\\Games\\WorldOfTanks.exe"},
      {"1:\\WorldOfTanks.exe", "/opt/zandrel/1:\\WorldOfTanks.exe"},
      {"", ""},
  };
  RowFileRules Rules{false, "/opt/zandrel/", DriveFolder};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Value);
    EXPECT_EQ(RowFile(C.Value, Rules), C.File);
  }
}

TEST(RowFile, OnWindowsRelativeRowsStartFromThePathsFilesFolder) {
  // A value that starts with a single slash takes only the root of the folder: D: from the Tools
  // folder, or the server and share from a network folder. In g:WoT the missing slash is put in,
  // so it starts at the root of g:.
  struct Case {
    const char *Folder, *Value, *File;
  } Cases[] = {
      {"C:\\Zandrel\\", "g:\\Games\\WoT\\WorldOfTanks.exe", "g:\\Games\\WoT\\WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "G:/Games/WoT/WorldOfTanks.exe", "G:/Games/WoT/WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "WoT\\WorldOfTanks.exe", "C:\\Zandrel\\WoT\\WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "..\\WoT\\WorldOfTanks.exe", "C:\\Zandrel\\..\\WoT\\WorldOfTanks.exe"},
      {"D:\\Tools\\Zandrel\\", "\\Games\\WorldOfTanks.exe", "D:\\Games\\WorldOfTanks.exe"},
      {"D:\\Tools\\Zandrel\\", "/Games/WorldOfTanks.exe", "D:/Games/WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "\\\\nas\\games\\WorldOfTanks.exe", "\\\\nas\\games\\WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "g:WoT\\WorldOfTanks.exe", "g:\\WoT\\WorldOfTanks.exe"},
      {"\\\\nas\\games\\Zandrel\\", "WoT\\WorldOfTanks.exe",
       "\\\\nas\\games\\Zandrel\\WoT\\WorldOfTanks.exe"},
      {"\\\\nas\\games\\Zandrel\\", "\\WoT\\WorldOfTanks.exe",
       "\\\\nas\\games\\WoT\\WorldOfTanks.exe"},
      {"C:\\Zandrel\\", "", ""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Folder) + " " + C.Value);
    // Fails the test as soon as it is called, whatever RowFile makes of the result; the empty
    // string is there because the callback must return something.
    RowFileRules Rules{true, C.Folder, [](char) {
                         ADD_FAILURE() << "a Windows path looked into a Wine prefix";
                         return std::string();
                       }};
    EXPECT_EQ(RowFile(C.Value, Rules), C.File);
  }
}

} // namespace
} // namespace zandrel
