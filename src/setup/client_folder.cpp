/*
 * Turns the contents of launcher files and of a client's version.xml, already read by the caller,
 * into paths and client details. A launcher record gives a folder, the preferences.xml there gives
 * game folders, and each game folder's version.xml gives a version and region. Record bytes pass
 * through UTF-8 on their way from UTF-16LE to the narrow encoding. The functions share no state,
 * and input that is not XML gives an empty result.
 */
#include "setup/client_folder.h"

#include "base/utf8.h"
#include "platform/platform.h"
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
    // The first text that leaves a field non-empty wins; later ones do not overwrite it. Exe stays
    // unset for the caller to fill.
    if (Text.Path == "version" && Client.Version.empty())
      Client.Version = RowNameFromVersionText(Text.Text);
    else if (Text.Path == "meta/realm" && Client.Region.empty())
      Client.Region = std::string(Trim(Text.Text));
  }
  if (!IsRowName(Client.Version))
    return std::nullopt;
  return Client;
}

namespace {

// UTF-16LE text in UTF-8; a lone surrogate becomes '?'.
std::string Utf8FromUtf16(std::string_view Bytes) {
  std::string Utf8;
  auto Unit = [&](std::size_t I) {
    // Low byte first; without the unsigned casts, bytes from 0x80 up could sign-extend and spoil
    // the unit.
    return static_cast<char32_t>(static_cast<unsigned char>(Bytes[I]) |
                                 static_cast<unsigned char>(Bytes[I + 1]) << 8);
  };
  // An odd last byte is dropped.
  for (std::size_t I = 0; I + 1 < Bytes.size(); I += 2) {
    char32_t Char = Unit(I);
    if (Char >= 0xD800 && Char < 0xDC00 && I + 3 < Bytes.size() && Unit(I + 2) >= 0xDC00 &&
        Unit(I + 2) < 0xE000) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step skips the low half.
      Char = 0x10000 + ((Char - 0xD800) << 10) + (Unit(I + 2) - 0xDC00);
      I += 2;
    } else if (Char >= 0xD800 && Char < 0xE000) {
      Char = '?';
    }
    AppendUtf8(Utf8, Char);
  }
  return Utf8;
}

// UTF-8 text in the narrow encoding.
std::string NarrowFromUtf8(std::string_view Utf8) {
  // The mark put in front declares the text as UTF-8, and is taken off again if the conversion
  // keeps it.
  std::string Narrow = platform::NarrowFromTextFile(std::string(Utf8Mark) + std::string(Utf8));
  if (Narrow.rfind(Utf8Mark, 0) == 0)
    Narrow.erase(0, Utf8Mark.size());
  return Narrow;
}

} // namespace

std::string PathFromLauncherRecord(std::string_view Bytes) {
  constexpr std::string_view Utf16Mark = "\xFF\xFE";
  std::string Narrow;
  // Marks are tested at the start only, while a zero byte anywhere means UTF-16LE without a mark.
  if (Bytes.rfind(Utf16Mark, 0) == 0)
    Narrow = NarrowFromUtf8(Utf8FromUtf16(Bytes.substr(Utf16Mark.size())));
  else if (Bytes.find('\0') != std::string_view::npos)
    Narrow = NarrowFromUtf8(Utf8FromUtf16(Bytes));
  else if (Bytes.rfind(Utf8Mark, 0) == 0)
    Narrow = NarrowFromUtf8(Bytes.substr(Utf8Mark.size()));
  else
    Narrow = platform::NarrowFromTextFile(std::string(Bytes));
  return std::string(Trim(Narrow));
}

std::vector<std::string> GameFoldersInPreferences(std::string_view Document) {
  std::vector<std::string> Folders;
  std::optional<std::vector<platform::XmlText>> Texts = platform::ReadXmlTexts(Document);
  if (!Texts)
    return Folders;
  // Document order and duplicates are kept; blank entries are skipped.
  for (const platform::XmlText &Text : *Texts)
    if (Text.Path == "application/games_manager/games/game/working_dir" && !Trim(Text.Text).empty())
      Folders.emplace_back(Trim(Text.Text));
  return Folders;
}

} // namespace zandrel
