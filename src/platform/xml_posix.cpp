#include "platform/xml.h"

#include <expat.h>

namespace zandrel::platform {
namespace {

struct Reading {
  std::vector<std::string> Open; // names below the root, and each one's text
  std::vector<std::string> Texts;
  std::vector<XmlText> Found;
};

void StartElement(void *Data, const XML_Char *Name, const XML_Char **) {
  auto *State = static_cast<Reading *>(Data);
  State->Open.emplace_back(Name);
  State->Texts.emplace_back();
}

void EndElement(void *Data, const XML_Char *) {
  auto *State = static_cast<Reading *>(Data);
  if (State->Open.size() > 1) {
    std::string Path;
    for (std::size_t I = 1; I < State->Open.size(); ++I)
      Path += (I > 1 ? "/" : "") + State->Open[I];
    State->Found.push_back({std::move(Path), std::move(State->Texts.back())});
  }
  State->Open.pop_back();
  State->Texts.pop_back();
}

void Characters(void *Data, const XML_Char *Text, int Length) {
  auto *State = static_cast<Reading *>(Data);
  if (!State->Texts.empty())
    State->Texts.back().append(Text, static_cast<std::size_t>(Length));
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
