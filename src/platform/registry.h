#pragma once

// What the system records of installed programs and of file types.

#include <optional>
#include <string>
#include <vector>

namespace zandrel::platform {

struct UninstallEntry {
  std::string Publisher;
  std::string InstallLocation;
};

// The uninstall entries of this user and of the machine (both registry
// views) that name an install folder. None on POSIX: the registry files of
// Wine prefixes are read as files there.
std::vector<UninstallEntry> ReadUninstallEntries();

// Replay files opening with the launcher, for this user only.
struct FileAssociation {
  std::string Launcher;                // full path of the launcher's executable
  std::string ProgId;                  // Windows: the file type's name
  std::string FriendlyName;            // Windows: the file type's description
  std::vector<std::string> Extensions; // ".wotreplay" ...
  std::string DesktopEntry;            // POSIX: the launcher's desktop entry
};

enum class AssociationOutcome {
  ProgIdRegistered,      // Windows
  ProgIdRemoved,         // Windows
  DesktopDefaultSet,     // POSIX
  DesktopEntryMissing,   // POSIX: the desktop entry is not installed
  ToolMissing,           // POSIX: xdg-mime is not on the PATH
  ToolFailed,            // POSIX: xdg-mime failed
  DesktopDefaultRemoved, // POSIX: the desktop entry is out of mimeapps.list
};

// Windows: the ProgId under HKCU\Software\Classes with the friendly name,
// the launcher's icon and the command "<launcher>" "%1"; the ProgId among
// each extension's OpenWithProgids, and as the extension's default only
// where this user has none; then the shell is told. UserChoice is never
// written. POSIX: the desktop entry becomes the default, through xdg-mime,
// for every MIME type it declares and for the type Wine declares for each
// extension (application/x-wine-extension-wotreplay ...) where Wine's MIME
// package for it is in a mime/packages folder of the XDG data folders,
// xdg-mime's own messages sent away; first raises SetupSettingsUnwritable
// with the folder when the user's configuration folder (where xdg-mime
// writes mimeapps.list) cannot be made or written, or the create error of
// a mimeapps.list there that cannot be written. Windows raises "System
// Error" on a registry failure.
AssociationOutcome RegisterFileTypes(const FileAssociation &Types);

// A replay type whose default program stays another's after
// RegisterFileTypes.
struct OtherDefault {
  std::string Type;    // Windows: the extension; POSIX: the MIME type
  std::string Program; // its name; empty when the system names none
};

// The replay types that do not open with the launcher by default. Windows:
// an extension's choice made in Explorer (this user's
// FileExts\<ext>\UserChoice, which outranks every ProgId's claim), else
// its default among this user's classes, else the machine's; the program is
// named by its ProgId's friendly name, else the ProgId. POSIX: for each
// type RegisterFileTypes makes the desktop entry's, what `xdg-mime query
// default` answers (a desktop's own mimeapps.list can win over ours); none
// when xdg-mime is missing.
std::vector<OtherDefault> OtherDefaults(const FileAssociation &Types);

// Windows: the launcher this user's ProgId opens replays with (the program
// of its open command), when that is another file than Types.Launcher: a
// second copy's registration; nullopt when it is ours, when there is none,
// and always on POSIX.
std::optional<std::string> OtherCopyRegistered(const FileAssociation &Types);

// Windows: removes what RegisterFileTypes adds: the ProgId, its value under
// OpenWithProgids, and the extension's default only while it is still the
// ProgId; keys left empty go too. POSIX: the desktop entry leaves the
// user's mimeapps.list (its Default Applications and Added Associations,
// see WithoutDesktopEntry), which is replaced when it changes: every type
// that names it, as the entry may be uninstalled already and its types
// unknown. Raises the create error of a file that cannot be replaced.
AssociationOutcome UnregisterFileTypes(const FileAssociation &Types);

} // namespace zandrel::platform
