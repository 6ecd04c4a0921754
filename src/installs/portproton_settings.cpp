/*
 * Reads shell assignments as plain text and makes from them a game's build name, start words and
 * environment. ShellValue goes through the lines, LineValue decides whether one sets the name, and
 * AssignedValue takes the value out of its quotes. Settings are asked through
 * PortProtonSettings::Get, where the .ppdb hides var, except for the DLL overrides: those of the
 * two files are read apart and joined.
 */
#include "installs/portproton_settings.h"

#include "text/trim.h"
#include "text/version_text.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view Blanks = " \t";

// var's own value, for a var that lacks it: the Steam libraries native, and
// winemenubuilder.exe off.
constexpr std::string_view MustOverrides =
    "steam_api,steam_api64,steamclient,steamclient64=n;dotnetfx35.exe,dotnetfx35setup.exe=b;"
    "winemenubuilder.exe=";

bool StartsWith(std::string_view Text, std::string_view Start) {
  return Text.substr(0, Start.size()) == Start;
}

// The value after '=': nullopt for one the shell would expand.
std::optional<std::string> AssignedValue(std::string_view Rest) {
  std::string Value;
  // Nothing is special between single quotes, so $ and backslashes stay as written. Without a
  // closing quote the shell would read on into the next line, so there is no value.
  if (!Rest.empty() && Rest.front() == '\'') {
    std::size_t End = Rest.find('\'', 1);
    if (End == std::string_view::npos)
      return std::nullopt;
    return std::string(Rest.substr(1, End - 1));
  }
  bool Quoted = !Rest.empty() && Rest.front() == '"';
  for (std::size_t At = Quoted ? 1 : 0; At < Rest.size(); ++At) {
    char C = Rest[At];
    if (C == '$' || C == '`')
      return std::nullopt;
    if (Quoted && C == '"')
      return Value;
    if (!Quoted && (C == ' ' || C == '\t' || C == '#' || C == ';'))
      return Value;
    // An escaped character is taken here together with its backslash, so an escaped $ or quote
    // never meets the tests above. In double quotes a backslash before any other character is
    // kept: "a\nb" stays a\nb, while the bare a\nb gives anb.
    if (C == '\\' && At + 1 < Rest.size() &&
        (!Quoted || std::string_view("\"\\$`").find(Rest[At + 1]) != std::string_view::npos))
      C = Rest[++At];
    Value += C;
  }
  // A double quote still open at the end of the line gives no value; a bare value may end there.
  return Quoted ? std::nullopt : std::optional<std::string>(Value);
}

// Whether the line assigns Name, and the value when the shell need not
// expand it.
struct Assignment {
  bool Sets = false;
  std::optional<std::string> Value;
};

Assignment LineValue(std::string_view Line, std::string_view Name) {
  Line = Trim(Line);
  // The blank after "export" is required, so that a name that merely begins with these letters is
  // not cut.
  if (StartsWith(Line, "export") && Line.size() > 6 && Blanks.find(Line[6]) != Blanks.npos)
    Line = Trim(Line.substr(7));
  // The '=' must follow at once, so PW_WINE_USE does not match a line that sets PW_WINE_USE_X.
  if (!StartsWith(Line, Name) || Line.substr(Name.size(), 1) != "=")
    return {};
  return {true, AssignedValue(Line.substr(Name.size() + 1))};
}

void AddOverrides(std::string &Overrides, std::string_view More) {
  if (More.empty())
    return;
  if (!Overrides.empty())
    Overrides.push_back(';');
  Overrides.append(More);
}

// The libraries start_portwine copies from DXVK, VKD3D-Proton and D8VK for
// each PW_VULKAN_USE, and sets native (they stand in the prefix's system
// folders); the WineD3D modes take VKD3D's shader libraries only.
std::string_view VulkanLibraries(std::string_view VulkanUse) {
  if (VulkanUse == "1")
    return "d3d11,d3d10_1,d3d10,d3d10core,d3d9,dxgi,d3d12,libvkd3d-shader-1";
  if (VulkanUse == "5")
    return "d3d11,d3d10core,d3d10_1,d3d10,d3d9,dxgi,libvkd3d-1,libvkd3d-shader-1";
  if (VulkanUse == "0" || VulkanUse == "3" || VulkanUse == "4" || VulkanUse == "6")
    return "libvkd3d-1,libvkd3d-shader-1";
  // Taken for "2", the default, and for any value not named above.
  return "d3d8,d3d11,d3d10core,d3d9,dxgi,d3d12,d3d12core,libvkd3d-1,libvkd3d-shader-1";
}

std::string Flag(const PortProtonSettings &Settings, std::string_view Name, std::string_view On,
                 std::string_view Off) {
  // Anything but exactly "1", an unset name included, gives Off. The PW_NO_ names are negative, so
  // their callers pass "0" as On: PW_NO_ESYNC=1 gives WINEESYNC=0.
  return std::string(Settings.Get(Name).value_or("") == "1" ? On : Off);
}

} // namespace

std::optional<std::string> ShellValue(std::string_view Text, std::string_view Name) {
  std::optional<std::string> Found;
  while (!Text.empty()) {
    std::size_t End = std::min(Text.find('\n'), Text.size());
    std::string_view Line = Trim(Text.substr(0, End));
    // The last line may lack a line break; End is then the whole size, and End + 1 would reach
    // past the text.
    Text.remove_prefix(std::min(End + 1, Text.size()));
    if (Line.substr(0, 1) == "#")
      continue;
    if (Assignment Each = LineValue(Line, Name); Each.Sets)
      Found = Each.Value;
  }
  return Found;
}

std::optional<std::string> PortProtonSettings::Get(std::string_view Name) const {
  // An empty value in the .ppdb is still a value and hides var's. One the shell would have to
  // expand counts as absent, and var is asked.
  if (Ppdb)
    if (std::optional<std::string> Own = ShellValue(*Ppdb, Name))
      return Own;
  return ShellValue(Var, Name);
}

std::string BuildFolderName(std::string_view WineUse, const PortProtonSettings &Settings) {
  if (WineUse == "PROTON_LG")
    return Settings.Get("PW_PROTON_LG_VER").value_or(std::string(WineUse));
  // More than 8 characters means at least one between "WINE_" and "_LG".
  bool WineLg = WineUse == "WINE_LG" || (StartsWith(WineUse, "WINE_") && WineUse.size() > 8 &&
                                         WineUse.substr(WineUse.size() - 3) == "_LG");
  if (WineLg)
    return Settings.Get("PW_WINE_LG_VER").value_or(std::string(WineUse));
  return std::string(WineUse);
}

std::string FallbackWineUse(std::string_view WineUse) {
  return WineUse.find("PROTON_L") != std::string_view::npos ? "PROTON_LG" : "WINE_LG";
}

bool BuildIsOlder(std::string_view Build, std::string_view PrefixBuild) {
  PrefixBuild = Trim(PrefixBuild.substr(0, std::min(PrefixBuild.find('\n'), PrefixBuild.size())));
  std::vector<unsigned long> Own = NumbersInName(Build), Prefix = NumbersInName(PrefixBuild);
  // Lists compare number by number: {8, 26} is older than {8, 30}, and also than {8, 26, 1}. The
  // tests for empty lists are needed because an empty list would come before any other.
  return !Own.empty() && !Prefix.empty() && Own < Prefix;
}

std::vector<std::string> PortProtonEnvironment(const PortProtonSettings &Settings) {
  std::string VulkanUse = Settings.Get("PW_VULKAN_USE").value_or("2");
  std::string Overrides;
  AddOverrides(Overrides, VulkanLibraries(VulkanUse));
  // The library list never is empty and has no mode of its own; "=n,b" must follow it before
  // anything else is joined, and then holds for each name in it.
  Overrides.append("=n,b");
  AddOverrides(
      Overrides,
      ShellValue(Settings.Var, "PW_MUST_WINEDLLOVERRIDES").value_or(std::string(MustOverrides)));
  if (Settings.Ppdb)
    AddOverrides(Overrides, ShellValue(*Settings.Ppdb, "WINEDLLOVERRIDES").value_or(""));
  std::vector<std::string> Environment = {"WINEDLLOVERRIDES=" + Overrides};
  if (VulkanUse == "0" || VulkanUse == "3" || VulkanUse == "4")
    Environment.push_back("WINE_D3D_CONFIG=renderer=gl");
  else if (VulkanUse == "6")
    Environment.push_back("WINE_D3D_CONFIG=renderer=vulkan");
  Environment.push_back("WINEESYNC=" + Flag(Settings, "PW_NO_ESYNC", "0", "1"));
  std::string Fsync = Flag(Settings, "PW_NO_FSYNC", "0", "1");
  Environment.push_back("WINEFSYNC=" + Fsync);
  Environment.push_back("WINEFSYNC_FUTEX2=" + Fsync);
  Environment.push_back("WINE_LARGE_ADDRESS_AWARE=" +
                        Flag(Settings, "PW_FORCE_LARGE_ADDRESS_AWARE", "1", "0"));
  Environment.push_back("WINEDEBUG=-all");
  return Environment;
}

std::vector<std::string> StartWords(const PortProtonSettings &Settings) {
  std::string_view Words = "start /wait /high /unix";
  std::optional<std::string> Own = Settings.Get("WINE_WIN_START");
  // Words is only a view, so Own has to live until the loop is done. An empty WINE_WIN_START gives
  // no words, and the exe then follows the wine directly.
  if (Own)
    Words = *Own;
  std::vector<std::string> Split;
  while (!Words.empty()) {
    std::size_t Blank = std::min(Words.find_first_of(Blanks), Words.size());
    if (Blank > 0)
      Split.emplace_back(Words.substr(0, Blank));
    Words.remove_prefix(std::min(Blank + 1, Words.size()));
  }
  return Split;
}

} // namespace zandrel
