#include "platform/registry.h"

#include "base/error.h"
#include "base/mime_apps.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"

#include <algorithm>
#include <unistd.h>

namespace zandrel::platform {
namespace {

// The XDG data folders: the user's, then the system's. A desktop entry or a
// MIME type elsewhere (an install under /opt) is not seen.
std::vector<std::string> DataFolders() {
  std::vector<std::string> Folders;
  if (auto Data = XdgFolder("XDG_DATA_HOME"))
    Folders.push_back(*Data);
  else if (auto Home = GetEnvironment("HOME"))
    Folders.push_back(*Home + "/.local/share");
  std::string Dirs = GetEnvironment("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  for (std::size_t Start = 0; Start <= Dirs.size();) {
    std::size_t End = std::min(Dirs.find(':', Start), Dirs.size());
    if (End > Start)
      Folders.push_back(Dirs.substr(Start, End - Start));
    Start = End + 1;
  }
  return Folders;
}

// The types a "MimeType=" line lists, separated by ';'.
std::vector<std::string> ListedTypes(std::string_view List) {
  std::vector<std::string> Found;
  for (std::size_t Start = 0; Start < List.size();) {
    std::size_t End = std::min(List.find(';', Start), List.size());
    if (End > Start)
      Found.emplace_back(List.substr(Start, End - Start));
    Start = End + 1;
  }
  return Found;
}

// The MIME types the installed desktop entry declares; empty when it is not
// installed.
std::vector<std::string> DeclaredTypes(const FileAssociation &Types) {
  constexpr std::string_view Key = "MimeType=";
  for (const std::string &Folder : DataFolders()) {
    std::string Entry =
        ReadFileIfPossible(Folder + "/applications/" + Types.DesktopEntry, 1024 * 1024)
            .value_or("");
    for (std::string_view Text = Entry; !Text.empty();) {
      std::string_view Line = Text.substr(0, Text.find('\n'));
      Text.remove_prefix(std::min(Line.size() + 1, Text.size()));
      if (Line.substr(0, Key.size()) == Key)
        return ListedTypes(Line.substr(Key.size()));
    }
  }
  return {};
}

// The types Wine made of the extensions when a Windows program of a prefix
// claimed them, where its MIME package is installed: the file manager's
// double click goes to Wine's own entry for them unless we are their
// default too.
std::vector<std::string> WineTypes(const FileAssociation &Types) {
  std::vector<std::string> Found;
  for (const std::string &Extension : Types.Extensions) {
    std::string Type = "x-wine-extension-" + Extension.substr(Extension.find('.') + 1);
    for (const std::string &Folder : DataFolders())
      if (FileExists(Folder + "/mime/packages/" + Type + ".xml")) {
        Found.push_back("application/" + Type);
        break;
      }
  }
  return Found;
}

// The types RegisterFileTypes makes the desktop entry's: those it declares
// and Wine's.
std::vector<std::string> ReplayTypes(const FileAssociation &Types) {
  std::vector<std::string> Mime = DeclaredTypes(Types);
  std::vector<std::string> Wine = WineTypes(Types);
  Mime.insert(Mime.end(), Wine.begin(), Wine.end());
  return Mime;
}

// The user's configuration folder, where xdg-mime keeps mimeapps.list.
std::string ConfigFolder() {
  if (auto Config = XdgFolder("XDG_CONFIG_HOME"))
    return *Config;
  return GetEnvironment("HOME").value_or("") + "/.config";
}

// xdg-mime says nothing and ends with 0 when it cannot write the file: what
// it would need is checked first.
void RequireWritableSettings(const std::string &Folder) {
  if (!MakeFolders(Folder) || access(Folder.c_str(), W_OK | X_OK) != 0)
    throw Error(Str(texts::SetupSettingsUnwritable) + "\r\n" + Folder);
  if (std::string File = Folder + "/mimeapps.list"; FileExists(File))
    CheckWritable(File);
}

} // namespace

std::vector<UninstallEntry> ReadUninstallEntries() { return {}; }

AssociationOutcome RegisterFileTypes(const FileAssociation &Types) {
  if (DeclaredTypes(Types).empty())
    return AssociationOutcome::DesktopEntryMissing;
  std::optional<std::string> Tool = FindOnPath("xdg-mime");
  if (!Tool)
    return AssociationOutcome::ToolMissing;
  RequireWritableSettings(ConfigFolder());
  std::vector<std::string> Mime = ReplayTypes(Types);
  Command Default{{*Tool, "default", Types.DesktopEntry}, {}};
  Default.Arguments.insert(Default.Arguments.end(), Mime.begin(), Mime.end());
  return RunToCompletion(Default) ? AssociationOutcome::DesktopDefaultSet
                                  : AssociationOutcome::ToolFailed;
}

std::vector<OtherDefault> OtherDefaults(const FileAssociation &Types) {
  std::optional<std::string> Tool = FindOnPath("xdg-mime");
  std::vector<OtherDefault> Others;
  for (const std::string &Type : Tool ? ReplayTypes(Types) : std::vector<std::string>()) {
    std::string Entry = OutputOf({{*Tool, "query", "default", Type}, {}}, 4096).value_or("");
    while (!Entry.empty() && (Entry.back() == '\n' || Entry.back() == ' '))
      Entry.pop_back();
    if (Entry != Types.DesktopEntry)
      Others.push_back({Type, Entry});
  }
  return Others;
}

std::optional<std::string> OtherCopyRegistered(const FileAssociation &) { return std::nullopt; }

AssociationOutcome UnregisterFileTypes(const FileAssociation &Types) {
  std::string File = ConfigFolder() + "/mimeapps.list";
  constexpr std::size_t Limit = 16 * 1024 * 1024;
  if (std::optional<std::string> Text = ReadFileIfPossible(File, Limit)) {
    std::string Kept = WithoutDesktopEntry(*Text, Types.DesktopEntry);
    if (Kept != *Text)
      ReplaceFileAtomically(File, Kept, File);
  }
  return AssociationOutcome::DesktopDefaultRemoved;
}

} // namespace zandrel::platform
