/*
 * Keeps the replay file types in the Windows registry and lists the install folders found there.
 * Registration writes a ProgId under this user's classes and then ties each extension to it;
 * removal undoes this in an order that lets emptied keys go. Both end by telling the shell. The
 * queries look at the user's choice in Explorer first, then at the user's classes, then at the
 * machine's. Only a failed write raises: a failed read counts as no value, and a failed deletion
 * is passed over.
 */
#include "platform/registry.h"

#include "platform/platform.h"
#include "platform/system_error.h"
#include "platform/win32_api.h"

#include <shlobj.h>

namespace zandrel::platform {
namespace {

constexpr const char *UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Ends in a backslash, as ExplorerChoiceKey does, so a ProgId or extension is appended as it
// stands.
constexpr const char *ClassesKey = "Software\\Classes\\";
constexpr const char *ExplorerChoiceKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// Closes the registry key it holds when the scope ends. Not copyable, since two owners would close
// one handle twice. The open calls write straight into Handle, so an object takes one key only; a
// null Handle means nothing was opened.
class Key {
public:
  Key() = default;
  Key(const Key &) = delete;
  Key &operator=(const Key &) = delete;
  ~Key() {
    if (Handle)
      RegCloseKey(Handle);
  }
  HKEY Handle = nullptr;
};

[[noreturn]] void RaiseRegistryError(LONG Code) {
  RaiseSystemError(static_cast<unsigned long>(Code));
}

// Reads a string value in two calls, the first for its size in bytes, the second for its text. A
// missing value, another type or a failure gives an empty string, so callers cannot tell these
// from an empty value. Variables in a REG_EXPAND_SZ value stay unexpanded. A null Name reads the
// key's default value.
std::wstring WideValue(HKEY Parent, const wchar_t *Name) {
  DWORD Type = 0, Size = 0;
  if (RegQueryValueExW(Parent, Name, nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS ||
      (Type != REG_SZ && Type != REG_EXPAND_SZ) || Size == 0)
    return {};
  std::wstring Value(Size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(Parent, Name, nullptr, &Type, reinterpret_cast<BYTE *>(Value.data()),
                       &Size) != ERROR_SUCCESS)
    return {};
  Value.resize(Size / sizeof(wchar_t));
  // The registry keeps a string as it was written, with or without its terminator, so the zeros
  // counted in Size are cut here. "C:\A" stored with its terminator has 10 bytes, resizes to 5
  // characters and ends as 4.
  while (!Value.empty() && Value.back() == L'\0')
    Value.pop_back();
  return Value;
}

void ReadEntries(HKEY Root, REGSAM View, std::vector<UninstallEntry> &Entries) {
  Key Uninstall;
  if (RegOpenKeyExA(Root, UninstallKey, 0, KEY_READ | View, &Uninstall.Handle) != ERROR_SUCCESS)
    return;
  char Name[256];
  for (DWORD I = 0;; ++I) {
    // The call overwrites Length with the length of the name it found, so it is set to the full
    // buffer for each key.
    DWORD Length = sizeof Name;
    LONG Status =
        RegEnumKeyExA(Uninstall.Handle, I, Name, &Length, nullptr, nullptr, nullptr, nullptr);
    // A name too long for the buffer costs that one entry, not the rest of the list.
    if (Status == ERROR_MORE_DATA)
      continue;
    if (Status != ERROR_SUCCESS)
      return;
    Key Entry;
    if (RegOpenKeyExA(Uninstall.Handle, Name, 0, KEY_READ | View, &Entry.Handle) != ERROR_SUCCESS)
      continue;
    std::wstring Location = WideValue(Entry.Handle, L"InstallLocation");
    if (!Location.empty())
      Entries.push_back({AnsiText(WideValue(Entry.Handle, L"Publisher")), NarrowPath(Location)});
  }
}

// Sets a value of a key of this user's classes, creating the key.
void SetValue(const std::string &Path, const char *Name, DWORD Type, const std::string &Value) {
  Key Target;
  LONG Status = RegCreateKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &Target.Handle, nullptr);
  // The size of a string value counts its terminator: "abc" is stored as 4 bytes.
  DWORD Size = Type == REG_NONE ? 0 : static_cast<DWORD>(Value.size() + 1);
  if (Status == ERROR_SUCCESS)
    Status = RegSetValueExA(Target.Handle, Name, 0, Type,
                            reinterpret_cast<const BYTE *>(Value.c_str()), Size);
  if (Status != ERROR_SUCCESS)
    RaiseRegistryError(Status);
}

void SetString(const std::string &Path, const char *Name, const std::string &Value) {
  SetValue(Path, Name, REG_SZ, Value);
}

// A string value of a key; empty when there is none.
std::string StringValue(HKEY Root, const std::string &Path, const wchar_t *Name) {
  Key Target;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_QUERY_VALUE, &Target.Handle) != ERROR_SUCCESS)
    return {};
  return AnsiText(WideValue(Target.Handle, Name));
}

// The default value of a key of this user's classes; empty when none.
std::string DefaultValue(const std::string &Path) {
  return StringValue(HKEY_CURRENT_USER, Path, nullptr);
}

// The default value of a class: this user's, else the machine's, as
// HKEY_CLASSES_ROOT merges them (Wine's HKEY_CLASSES_ROOT is the machine's
// alone).
std::string ClassValue(const std::string &Name) {
  std::string Value = DefaultValue(ClassesKey + Name);
  return Value.empty() ? StringValue(HKEY_LOCAL_MACHINE, ClassesKey + Name, nullptr) : Value;
}

// The ProgId that opens the extension: the user's choice in Explorer first.
std::string DefaultProgId(const std::string &Extension) {
  // For ".wotreplay" the key ends in "FileExts\.wotreplay\UserChoice".
  std::string Chosen =
      StringValue(HKEY_CURRENT_USER, ExplorerChoiceKey + Extension + "\\UserChoice", L"ProgId");
  return Chosen.empty() ? ClassValue(Extension) : Chosen;
}

// A ProgId's friendly name, else the ProgId: a name that is a resource
// reference ("@%SystemRoot%\...,-101", "@{package...}") reads as nothing.
std::string ProgramName(const std::string &ProgId) {
  std::string Name = ClassValue(ProgId);
  return Name.empty() || Name[0] == '@' ? ProgId : Name;
}

void DeleteValue(const std::string &Path, const char *Name) {
  Key Target;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_SET_VALUE, &Target.Handle) ==
      ERROR_SUCCESS)
    RegDeleteValueA(Target.Handle, Name);
}

// Removes the key when it holds no value and no subkey.
void DeleteIfEmpty(const std::string &Path) {
  Key Target;
  DWORD SubKeys = 0, Values = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &Target.Handle) !=
          ERROR_SUCCESS ||
      RegQueryInfoKeyA(Target.Handle, nullptr, nullptr, nullptr, &SubKeys, nullptr, nullptr,
                       &Values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
      SubKeys != 0 || Values != 0)
    return;
  // RegDeleteKeyA would take a key's values along with it, so the count of values above is what
  // protects them.
  RegDeleteKeyA(HKEY_CURRENT_USER, Path.c_str());
}

// Deletes a key and everything under it, as RegDeleteTree does (Vista on).
void DeleteTree(const std::string &Path) {
  Key Target;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &Target.Handle) != ERROR_SUCCESS)
    return;
  char Name[256];
  for (;;) {
    DWORD Length = sizeof Name;
    if (RegEnumKeyExA(Target.Handle, 0, Name, &Length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    DeleteTree(Path + "\\" + Name);
  }
  // RegDeleteKeyA refuses a key that still has subkeys, so they go first; the key's own values go
  // with it.
  RegDeleteKeyA(HKEY_CURRENT_USER, Path.c_str());
}

// The program an open command starts: quoted, as RegisterFileTypes writes
// it ("<launcher>" "%1"), else up to the first blank.
std::string ProgramOf(std::string_view Command) {
  // In "C:\L.exe" "%1" the closing quote is at 9, so 8 characters are taken from position 1.
  // Without a closing quote the rest of the command is taken.
  if (Command.starts_with('"'))
    return std::string(Command.substr(1, Command.find('"', 1) - 1));
  return std::string(Command.substr(0, Command.find(' ')));
}

void NotifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

} // namespace

std::vector<UninstallEntry> ReadUninstallEntries() {
  std::vector<UninstallEntry> Entries;
  // The views matter only under the machine's key, where 32-bit and 64-bit programs are recorded
  // apart. An entry met in more than one of these reads is listed each time.
  ReadEntries(HKEY_CURRENT_USER, 0, Entries);
  ReadEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, Entries);
  ReadEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, Entries);
  return Entries;
}

AssociationOutcome RegisterFileTypes(const FileAssociation &Types) {
  std::string ProgId = ClassesKey + Types.ProgId;
  SetString(ProgId, nullptr, Types.FriendlyName);
  SetString(ProgId + "\\DefaultIcon", nullptr, Types.Launcher + ",0");
  SetString(ProgId + "\\shell\\open\\command", nullptr, "\"" + Types.Launcher + "\" \"%1\"");
  for (const std::string &Extension : Types.Extensions) {
    std::string Path = ClassesKey + Extension;
    // An empty REG_NONE value, as the shell's own OpenWithProgids entries are.
    SetValue(Path + "\\OpenWithProgids", Types.ProgId.c_str(), REG_NONE, "");
    // Asks this user's classes alone: a default set for the machine does not stop ours, which then
    // outranks it for this user.
    if (DefaultValue(Path).empty())
      SetString(Path, nullptr, Types.ProgId);
  }
  NotifyShell();
  return AssociationOutcome::ProgIdRegistered;
}

std::vector<OtherDefault> OtherDefaults(const FileAssociation &Types) {
  std::vector<OtherDefault> Others;
  for (const std::string &Extension : Types.Extensions) {
    std::string ProgId = DefaultProgId(Extension);
    // An extension with no default at all is listed too, with an empty program; the name lookup is
    // skipped as there is no ProgId to look up.
    if (!SameTextIgnoringCase(ProgId, Types.ProgId))
      Others.push_back({Extension, ProgId.empty() ? ProgId : ProgramName(ProgId)});
  }
  return Others;
}

std::optional<std::string> OtherCopyRegistered(const FileAssociation &Types) {
  std::string Launcher =
      ProgramOf(DefaultValue(ClassesKey + Types.ProgId + "\\shell\\open\\command"));
  // An empty launcher means no open command is registered. The files themselves are compared only
  // when the two spellings differ by more than case.
  if (Launcher.empty() || SameTextIgnoringCase(Launcher, Types.Launcher) ||
      MaybeSameFile(Launcher, Types.Launcher))
    return std::nullopt;
  return Launcher;
}

AssociationOutcome UnregisterFileTypes(const FileAssociation &Types) {
  // Needs a ProgId that is not empty, as the path would otherwise be that of the classes key
  // itself.
  DeleteTree(ClassesKey + Types.ProgId);
  for (const std::string &Extension : Types.Extensions) {
    std::string Path = ClassesKey + Extension;
    DeleteValue(Path + "\\OpenWithProgids", Types.ProgId.c_str());
    // Goes before the extension's own key, which would still count it as a subkey below and stay.
    DeleteIfEmpty(Path + "\\OpenWithProgids");
    if (DefaultValue(Path) == Types.ProgId)
      DeleteValue(Path, nullptr);
    DeleteIfEmpty(Path);
  }
  NotifyShell();
  return AssociationOutcome::ProgIdRemoved;
}

} // namespace zandrel::platform
