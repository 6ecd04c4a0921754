#include "platform/xml.h"

#include "platform/win32_api.h"

#include <objbase.h>
#include <shlwapi.h>
#include <xmllite.h>

namespace zandrel::platform {
namespace {

// mingw-w64 has no import library for xmllite.dll: the one function we
// need is looked up in the DLL every Windows since XP SP3 ships.
using CreateXmlReaderFunction = HRESULT(WINAPI *)(REFIID, void **, IMalloc *);

CreateXmlReaderFunction XmlReaderFactory() {
  static CreateXmlReaderFunction Factory = [] {
    HMODULE Module = LoadLibraryW(L"xmllite.dll");
    return Module ? reinterpret_cast<CreateXmlReaderFunction>(
                        reinterpret_cast<void *>(GetProcAddress(Module, "CreateXmlReader")))
                  : nullptr;
  }();
  return Factory;
}

template <typename T> struct Released {
  T *Object = nullptr;
  ~Released() {
    if (Object)
      Object->Release();
  }
};

struct Reading {
  std::vector<std::string> Open;
  std::vector<std::wstring> Texts;
  std::vector<XmlText> Found;

  bool Started = false;

  void Start(const wchar_t *Name) {
    Started = true;
    Open.push_back(AnsiText(Name));
    Texts.emplace_back();
  }

  void End() {
    if (Open.size() > 1) {
      std::string Path;
      for (std::size_t I = 1; I < Open.size(); ++I)
        Path += (I > 1 ? "/" : "") + Open[I];
      // A folder the game's launcher recorded may hold letters the code
      // page lacks: it is named by its short form where it exists.
      Found.push_back({std::move(Path), NarrowPath(Texts.back())});
    }
    Open.pop_back();
    Texts.pop_back();
  }
};

bool ReadNodes(IXmlReader *Reader, Reading &State) {
  XmlNodeType Type;
  HRESULT Status;
  while ((Status = Reader->Read(&Type)) == S_OK) {
    const wchar_t *Text = nullptr;
    if (Type == XmlNodeType_Element) {
      if (FAILED(Reader->GetLocalName(&Text, nullptr)))
        return false;
      State.Start(Text);
      if (Reader->IsEmptyElement())
        State.End();
    } else if (Type == XmlNodeType_EndElement && !State.Open.empty()) {
      State.End();
    } else if ((Type == XmlNodeType_Text || Type == XmlNodeType_CDATA ||
                Type == XmlNodeType_Whitespace) &&
               !State.Texts.empty()) {
      if (FAILED(Reader->GetValue(&Text, nullptr)))
        return false;
      State.Texts.back() += Text;
    }
  }
  // Wine's XmlLite ends an unclosed document without an error: every
  // element must have ended.
  return Status == S_FALSE && State.Open.empty() && State.Started;
}

} // namespace

std::optional<std::vector<XmlText>> ReadXmlTexts(std::string_view Document) {
  CreateXmlReaderFunction Factory = XmlReaderFactory();
  if (!Factory || Document.size() > 0x7FFFFFFF)
    return std::nullopt;
  Released<IStream> Stream{SHCreateMemStream(reinterpret_cast<const BYTE *>(Document.data()),
                                             static_cast<UINT>(Document.size()))};
  Released<IXmlReader> Reader;
  if (!Stream.Object ||
      FAILED(Factory(__uuidof(IXmlReader), reinterpret_cast<void **>(&Reader.Object), nullptr)) ||
      FAILED(Reader.Object->SetInput(Stream.Object)))
    return std::nullopt;
  Reading State;
  if (!ReadNodes(Reader.Object, State))
    return std::nullopt;
  return std::move(State.Found);
}

} // namespace zandrel::platform
