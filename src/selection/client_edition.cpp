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

// version.xml is a few hundred bytes.
constexpr std::size_t MaxVersionXmlSize = 1024 * 1024;

bool IsOneOf(std::string_view Realm, std::initializer_list<std::string_view> Realms) {
  for (std::string_view Each : Realms)
    if (EqualIgnoringAsciiCase(Realm, Each))
      return true;
  return false;
}

} // namespace

Edition EditionOfClientFiles(std::string_view ExeName, std::string_view VersionXml) {
  if (EqualIgnoringAsciiCase(ExeName, "Tanki.exe"))
    return Edition::Lesta;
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
  return Numbers >= std::vector<unsigned long>{1, 19} ? Edition::Lesta : Edition::Wargaming;
}

Edition EditionOfClient(const std::string &Exe) {
  std::size_t Slash = Exe.find_last_of(platform::PathSeparators);
  std::string Folder = Slash == std::string::npos ? std::string() : Exe.substr(0, Slash + 1);
  std::string Name = Slash == std::string::npos ? Exe : Exe.substr(Slash + 1);
  std::optional<std::string> Document =
      platform::ReadFileIfPossible(Folder + "version.xml", MaxVersionXmlSize);
  return EditionOfClientFiles(Name, Document.value_or(""));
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
