/*
 * Resolves a version name to a wine program or a Proton build, and splits and joins the texts that
 * go with a start. LutrisRunnerOf tries its cases from the most special name to the plain build,
 * and the first that fits wins. The functions share no state; only LutrisRunnerOf looks at the
 * disk.
 */
#include "installs/lutris_wine.h"

#include "platform/platform.h"

#include <algorithm>

namespace zandrel {
namespace {

// Lutris' WINE_PATHS: builds installed outside it, by their names.
struct SystemWine {
  std::string_view Name, Wine;
};
constexpr SystemWine SystemWines[] = {
    {"winehq-devel", "/opt/wine-devel/bin/wine"},
    {"winehq-staging", "/opt/wine-staging/bin/wine"},
    {"wine-development", "/usr/lib/wine-development/wine"},
};

// "GE-Proton9-1" is one, "lutris-GE-Proton8-26" is not.
bool IsProtonName(std::string_view Version) {
  return Version == LutrisDefaultVersion || Version == "GE-Proton (Latest)" ||
         (Version.find("Proton") != std::string_view::npos &&
          Version.find("lutris") == std::string_view::npos);
}

} // namespace

LutrisRunner LutrisRunnerOf(const std::string &Data, const std::string &Version,
                            const std::optional<std::string> &CustomWine) {
  if (Version.empty() || Version == "system")
    return {};
  for (const SystemWine &Each : SystemWines)
    if (Version == Each.Name)
      return {LutrisRunner::Kind::Wine, std::string(Each.Wine), ""};
  // And each /usr/lib/wine-*/bin/wine it finds, by its folder's name.
  if (Version.rfind("System wine-", 0) == 0)
    return {LutrisRunner::Kind::Wine,
            "/usr/lib/" + Version.substr(Version.find(' ') + 1) + "/bin/wine", ""};
  if (Version == "custom")
    return CustomWine && !CustomWine->empty()
               ? LutrisRunner{LutrisRunner::Kind::Wine, *CustomWine, ""}
               : LutrisRunner{};
  std::string Build = Data + "/runners/wine/" + Version;
  if (Version == LutrisDefaultVersion || Version == "GE-Proton (Latest)")
    return {LutrisRunner::Kind::Umu, "", "GE-Proton"};
  // Tested before the name, so a build with a proton script goes through umu whatever it is
  // called.
  if (platform::FileExists(Build + "/proton"))
    return {LutrisRunner::Kind::Umu, "", Build};
  if (IsProtonName(Version)) {
    std::string Proton = Data + "/runners/proton/" + Version;
    // Without a script in either folder, ProtonPath still names the one below runners/wine.
    return {LutrisRunner::Kind::Umu, "", platform::FileExists(Proton + "/proton") ? Proton : Build};
  }
  return {LutrisRunner::Kind::Wine, Build + "/bin/wine", ""};
}

std::vector<std::string> ShellWords(std::string_view Text) {
  std::vector<std::string> Words;
  // Empty between words, but set to "" once a quote opens, so that '' gives an empty word: -a "b
  // c" '' makes three.
  std::optional<std::string> Word;
  char Quote = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char C = Text[I];
    if (!Quote && (C == ' ' || C == '\t' || C == '\n' || C == '\r')) {
      if (Word)
        Words.push_back(std::move(*Word));
      // Needed after the move, which leaves the optional set; the next blank would otherwise push
      // another word.
      Word.reset();
      continue;
    }
    if (!Word)
      Word.emplace();
    if (C == Quote)
      Quote = 0;
    else if (!Quote && (C == '\'' || C == '"'))
      Quote = C;
    else if (C == '\\' && Quote != '\'' && I + 1 < Text.size() &&
             (!Quote || Text[I + 1] == '"' || Text[I + 1] == '\\'))
      *Word += Text[++I];
    else
      *Word += C;
  }
  // Ends the last word, also when its quote was never closed.
  if (Word)
    Words.push_back(std::move(*Word));
  return Words;
}

std::string OverridesOf(std::vector<std::string> Dlls, std::string_view Value) {
  if (Dlls.empty())
    return "";
  // Sorts its own copy: dxgi and d3d11 with "n" give "d3d11,dxgi=n".
  std::sort(Dlls.begin(), Dlls.end());
  std::string Text;
  for (const std::string &Dll : Dlls)
    Text += (Text.empty() ? "" : ",") + Dll;
  return Text + "=" + std::string(Value);
}

} // namespace zandrel
