#include "setup/client_folder.h"

#include "platform/xml.h"
#include "setup/version_name.h"
#include "text/trim.h"

namespace zandrel {

std::optional<FoundClient> ClientFromVersionXml(std::string_view Document) {
  std::optional<std::vector<platform::XmlText>> Texts = platform::ReadXmlTexts(Document);
  if (!Texts)
    return std::nullopt;
  FoundClient Client;
  for (const platform::XmlText &Text : *Texts) {
    if (Text.Path == "version" && Client.Version.empty())
      Client.Version = RowNameFromVersionText(Text.Text);
    else if (Text.Path == "meta/realm" && Client.Region.empty())
      Client.Region = std::string(Trim(Text.Text));
  }
  if (!IsRowName(Client.Version))
    return std::nullopt;
  return Client;
}

std::string PathFromLauncherRecord(std::string_view Bytes) {
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  if (Bytes.substr(0, Utf8Mark.size()) == Utf8Mark)
    Bytes.remove_prefix(Utf8Mark.size());
  if (Bytes.find('\0') == std::string_view::npos)
    return std::string(Trim(Bytes));
  std::string Narrow;
  for (std::size_t I = 0; I + 1 < Bytes.size(); I += 2)
    if (Bytes[I + 1] == '\0' && static_cast<unsigned char>(Bytes[I]) < 0x80 && Bytes[I] != '\0')
      Narrow += Bytes[I];
  return std::string(Trim(Narrow));
}

std::vector<std::string> GameFoldersInPreferences(std::string_view Document) {
  std::vector<std::string> Folders;
  std::optional<std::vector<platform::XmlText>> Texts = platform::ReadXmlTexts(Document);
  if (!Texts)
    return Folders;
  for (const platform::XmlText &Text : *Texts)
    if (Text.Path == "application/games_manager/games/game/working_dir" && !Trim(Text.Text).empty())
      Folders.emplace_back(Trim(Text.Text));
  return Folders;
}

} // namespace zandrel
