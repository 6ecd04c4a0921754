/*
 * Settles an edition by asking three clues in turn, the first that answers deciding: the
 * executable's name, the publisher in game_info.xml, then the realm and version in version.xml.
 * EditionOfClientFiles works on texts already read, while EditionOfClient splits a path, reads the
 * two files beside the executable and passes them on. A file that cannot be read goes in as an
 * empty text.
 */
#include "selection/client_edition.h"

#include "base/case_fold.h"
#include "base/texts.h"
#include "platform/platform.h"
#include "platform/xml.h"
#include "text/trim.h"
#include "text/version_text.h"

#include <optional>
#include <vector>

namespace zandrel {
namespace {

// version.xml is a few hundred bytes, game_info.xml a few kilobytes.
constexpr std::size_t MaxXmlSize = 1024 * 1024;

bool IsOneOf(std::string_view Realm, std::initializer_list<std::string_view> Realms) {
  for (std::string_view Each : Realms)
    if (EqualIgnoringAsciiCase(Realm, Each))
      return true;
  return false;
}

// The publisher game_info.xml names; it may name several
// ("wargaming,steam").
Edition EditionOfPublisher(std::string_view GameInfoXml) {
  std::optional<std::vector<platform::XmlText>> Texts = platform::ReadXmlTexts(GameInfoXml);
  if (!Texts)
    return Edition::Unknown;
  // The first @wgc_publisher_id decides, even when it holds no publisher known here; later ones
  // are not read.
  for (const platform::XmlText &Text : *Texts) {
    if (Text.Path != "@wgc_publisher_id")
      continue;
    bool Wargaming = false;
    // "lesta" returns at once wherever it stands in the list, while "wargaming" is only
    // remembered, so "wargaming,lesta" is Lesta's.
    for (std::string_view Rest = Text.Text; !Rest.empty();) {
      std::size_t Comma = Rest.find(',');
      std::string_view Publisher = Trim(Rest.substr(0, Comma));
      if (EqualIgnoringAsciiCase(Publisher, "lesta"))
        return Edition::Lesta;
      Wargaming = Wargaming || EqualIgnoringAsciiCase(Publisher, "wargaming");
      // After the last name Comma is npos, and npos + 1 would wrap to 0: nothing would be removed
      // and the loop would not end.
      Rest.remove_prefix(Comma == std::string_view::npos ? Rest.size() : Comma + 1);
    }
    return Wargaming ? Edition::Wargaming : Edition::Unknown;
  }
  return Edition::Unknown;
}

} // namespace

Edition EditionOfClientFiles(std::string_view ExeName, std::string_view GameInfoXml,
                             std::string_view VersionXml) {
  if (EqualIgnoringAsciiCase(ExeName, "Tanki.exe"))
    return Edition::Lesta;
  if (Edition Published = EditionOfPublisher(GameInfoXml); Published != Edition::Unknown)
    return Published;
  std::optional<std::vector<platform::XmlText>> Texts = platform::ReadXmlTexts(VersionXml);
  if (!Texts)
    return Edition::Unknown;
  std::string Realm, Version;
  for (const platform::XmlText &Text : *Texts) {
    if (Text.Path == "meta/realm" && Realm.empty())
      Realm = std::string(Trim(Text.Text));
    else if (Text.Path == "version" && Version.empty())
      Version = Text.Text;
  }
  if (IsOneOf(Realm, {"EU", "NA", "ASIA", "CT", "CN"}))
    return Edition::Wargaming;
  if (!IsOneOf(Realm, {"RU", "RPT"}))
    return Edition::Unknown;
  std::vector<unsigned long> Numbers = NumbersInName(CutVersion(Version, "v."));
  // Vectors compare number by number, and a prefix is the smaller: {1, 18, 1} is below {1, 19},
  // {1, 19, 0} is not. A version without numbers is below it too and gives Wargaming.
  return Numbers >= std::vector<unsigned long>{1, 19} ? Edition::Lesta : Edition::Wargaming;
}

Edition EditionOfClient(const std::string &Exe) {
  std::size_t Slash = Exe.find_last_of(platform::PathSeparators);
  // The folder keeps its separator so that a file name can be appended as is.
  std::string Folder = Slash == std::string::npos ? std::string() : Exe.substr(0, Slash + 1);
  std::string Name = Slash == std::string::npos ? Exe : Exe.substr(Slash + 1);
  auto Beside = [&](std::string_view File) {
    return platform::ReadFileIfPossible(Folder + std::string(File), MaxXmlSize).value_or("");
  };
  return EditionOfClientFiles(Name, Beside(GameInfoFileName), Beside("version.xml"));
}

std::string EditionName(Edition Which) {
  switch (Which) {
  case Edition::Wargaming:
    return std::string(std::string_view(texts::EditionWargaming));
  case Edition::Lesta:
    return std::string(std::string_view(Say(texts::EditionLesta)));
  default:
    return Str(texts::EditionUnknown);
  }
}

} // namespace zandrel
