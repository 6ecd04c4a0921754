#pragma once

// The library path Lutris gives a game's programs from its runtime (the
// libraries it downloads into <Data>/runtime), as it joins it on a 64-bit
// x86 system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct LutrisLibraries {
  std::string Runtime;                   // Lutris' runtime folder, <Data>/runtime
  std::optional<std::string> WineFolder; // two folders above the runner's wine
  bool PreferSystem = true;              // system: prefer_system_libs
  std::string Listing;                   // what `ldconfig -p` lists, when PreferSystem
  std::string Root;                      // the system's folders are below it: "" but in tests
  std::optional<std::string> Inherited;  // our LD_LIBRARY_PATH
};

// The folders of the libraries `ldconfig -p` lists for i386 and x86-64,
// those of the most libraries first (a tie in the order the libraries'
// names first come), each once; a line not of the form
// "\t<name> (<flags>) => <path>" is skipped.
std::vector<std::string> LdconfigFolders(std::string_view Listing);

// LD_LIBRARY_PATH: when PreferSystem, the wine folder's lib, lib64,
// lib/i386-linux-gnu and lib/x86_64-linux-gnu that exist, then the
// system's folders (LdconfigFolders, then those of Lutris' 32- and 64-bit
// pairs that both exist below Root and are not one folder, those not met
// in the listing); then the runtime's Ubuntu-18.04 and Steam runtime
// folders for i686 and x86_64, whether they exist or not; then Inherited.
std::string LutrisLibraryPath(const LutrisLibraries &Libraries);

// What `ldconfig -p` prints, found on the PATH, else in /sbin or /usr/sbin
// as Lutris finds it; "" when it cannot be run or prints more than a
// listing can hold.
std::string LdconfigListing();

} // namespace zandrel
