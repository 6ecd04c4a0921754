/*
 * Checks the search for installed games in the text of Wine's system.reg.
 * UninstallLocationsInRegFile walks the sections, keeps those below an Uninstall key that name a
 * known publisher, and returns their install folders in the order of the file. One sample holds
 * both the entries to find and the ones to pass over.
 */
#include "wine/wine_registry.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// As Wine writes system.reg: escaped backslashes, \x escapes for letters
// beyond ASCII, a time stamp after each section name.
constexpr std::string_view SystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\WOT.EU.PRODUCTION] "
    "1700000000\n"
    "#time=1da0000000000000\n"
    "\"DisplayName\"=\"World of Tanks EU\"\n"
    "\"InstallLocation\"=\"C:\\\\Games\\\\World_of_Tanks_EU\\\\\"\n"
    "\"Publisher\"=\"Wargaming.net\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Other] 1700000000\n"
    "\"InstallLocation\"=\"C:\\\\Program Files\\\\Other\"\n"
    "\"Publisher\"=\"Someone Else\"\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"
    "Tanki] 1700000000\r\n"
    "\"Publisher\"=\"Lesta Games\"\r\n"
    "\"InstallLocation\"=str(2):\"D:\\\\\\x418\\x433\\x440\\x44b\\\\Tanki\"\r\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run] 1700000000\n"
    "\"Publisher\"=\"Wargaming.net\"\n"
    "\"InstallLocation\"=\"C:\\\\not an uninstall entry\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\NoFolder] 1700000000\n"
    "\"Publisher\"=\"Wargaming.net\"\n";

TEST(UninstallLocationsInRegFile, FindsTheGamesOfTheirPublishers) {
  // The first folder keeps its closing backslash, as the registry has it. The second comes from
  // the 32-bit branch Wow6432Node and from a str(2) value; its escape \x418 becomes the UTF-8
  // bytes D0 98.
  std::vector<std::string> Expected = {"C:\\Games\\World_of_Tanks_EU\\",
                                       "D:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\Tanki"};
  // Publisher stands after the folder in the first entry and before it in the second, so a section
  // can be judged only when both values are known. The entry of another publisher, the Run key and
  // the entry without a folder must not appear.
  EXPECT_EQ(UninstallLocationsInRegFile(SystemReg), Expected);
  EXPECT_TRUE(UninstallLocationsInRegFile("").empty());
  // A section name cut off before its closing bracket must end the search quietly.
  EXPECT_TRUE(UninstallLocationsInRegFile("[Software\\\\Microsoft").empty());
}

} // namespace
} // namespace zandrel
