/*
 * Flattens an XML document into path and text pairs in one pass of expat. The parser calls the
 * handlers as tags open, text arrives and tags close; they share one Reading through the user-data
 * pointer and keep its two stacks in step. What they found is returned only if the whole parse
 * succeeds.
 */
#include "platform/xml.h"

#include "base/case_fold.h"
#include "base/utf8.h"

#include <expat.h>

namespace zandrel::platform {
namespace {

struct Reading {
  std::vector<std::string> Open; // names below the root, and each one's text
  std::vector<std::string> Texts;
  std::vector<XmlText> Found;
};

// The open element's path below the root.
std::string OpenPath(const Reading &State) {
  std::string Path;
  // The root at index 0 is skipped: version.xml, meta and realm open give "meta/realm", the root
  // alone an empty path.
  for (std::size_t I = 1; I < State.Open.size(); ++I)
    Path += (I > 1 ? "/" : "") + State.Open[I];
  return Path;
}

void StartElement(void *Data, const XML_Char *Name, const XML_Char **Attributes) {
  auto *State = static_cast<Reading *>(Data);
  State->Open.emplace_back(Name);
  State->Texts.emplace_back();
  for (const XML_Char **Each = Attributes; Each[0] && Each[1]; Each += 2)
    State->Found.push_back({OpenPath(*State) + "@" + Each[0], Each[1]});
}

void EndElement(void *Data, const XML_Char *) {
  auto *State = static_cast<Reading *>(Data);
  // The path has to be built before the pops below, while the closing element is still the last
  // name. The root's own text is dropped.
  if (State->Open.size() > 1)
    State->Found.push_back({OpenPath(*State), std::move(State->Texts.back())});
  State->Open.pop_back();
  State->Texts.pop_back();
}

void Characters(void *Data, const XML_Char *Text, int Length) {
  auto *State = static_cast<Reading *>(Data);
  // Expat may deliver one text in several pieces, so each is appended to the innermost open
  // element.
  if (!State->Texts.empty())
    State->Texts.back().append(Text, static_cast<std::size_t>(Length));
}

// Expat knows the Unicode encodings and Latin-1 only; the launcher may write
// its files in Windows-1251.
int UnknownEncoding(void *, const XML_Char *Name, XML_Encoding *Info) {
  if (!EqualIgnoringCase1251(Name, "windows-1251") && !EqualIgnoringCase1251(Name, "cp1251"))
    return XML_STATUS_ERROR;
  // One byte is one character here, so the map is enough and no convert function is set.
  for (int Byte = 0; Byte < 256; ++Byte)
    Info->map[Byte] = static_cast<int>(Cp1251Char(static_cast<unsigned char>(Byte)));
  Info->data = nullptr;
  Info->convert = nullptr;
  Info->release = nullptr;
  return XML_STATUS_OK;
}

} // namespace

std::optional<std::vector<XmlText>> ReadXmlTexts(std::string_view Document) {
  XML_Parser Parser = XML_ParserCreate(nullptr);
  if (!Parser)
    return std::nullopt;
  Reading State;
  XML_SetUserData(Parser, &State);
  XML_SetElementHandler(Parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(Parser, Characters);
  XML_SetUnknownEncodingHandler(Parser, UnknownEncoding, nullptr);
  // Documents come whole and small; one call parses them to the end.
  bool Parsed =
      Document.size() <= static_cast<std::size_t>(INT32_MAX) &&
      XML_Parse(Parser, Document.data(), static_cast<int>(Document.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(Parser);
  if (!Parsed)
    return std::nullopt;
  return std::move(State.Found);
}

} // namespace zandrel::platform
