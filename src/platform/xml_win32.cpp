#include "platform/xml.h"

#include "base/case_fold.h"
#include "platform/win32_api.h"

#include <algorithm>
#include <objbase.h>
#include <xmllite.h>

namespace zandrel::platform {
namespace {

// The one function we need of xmllite.dll, which every Windows since XP SP3
// ships, taken from the system folder's copy: mingw-w64 has no import
// library for it, and it is not one of the DLLs Windows takes from its own
// folder alone.
using CreateXmlReaderFunction = HRESULT(WINAPI *)(REFIID, void **, IMalloc *);

CreateXmlReaderFunction XmlReaderFactory() {
  static const CreateXmlReaderFunction Factory = ExportedFunction<CreateXmlReaderFunction>(
      LoadSystemLibrary(L"xmllite.dll"), "CreateXmlReader");
  return Factory;
}

// The document as XmlLite reads it: a stream of our own, so that no DLL is
// imported for shlwapi's memory stream alone. It lives on the stack, beyond
// the reader that holds it, and so counts no references.
class DocumentStream final : public ISequentialStream {
public:
  explicit DocumentStream(std::string_view Document) : Rest(Document) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void **Object) override {
    if (Id != __uuidof(IUnknown) && Id != __uuidof(ISequentialStream)) {
      *Object = nullptr;
      return E_NOINTERFACE;
    }
    *Object = static_cast<ISequentialStream *>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Read(void *Buffer, ULONG Size, ULONG *Got) override {
    ULONG Count = static_cast<ULONG>(std::min<std::size_t>(Size, Rest.size()));
    std::copy_n(Rest.data(), Count, static_cast<char *>(Buffer));
    Rest.remove_prefix(Count);
    if (Got)
      *Got = Count;
    return Count < Size ? S_FALSE : S_OK;
  }

  HRESULT STDMETHODCALLTYPE Write(const void *, ULONG, ULONG *) override {
    return STG_E_ACCESSDENIED;
  }

private:
  std::string_view Rest;
};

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

  // The open element's path below the root.
  std::string OpenPath() const {
    std::string Path;
    for (std::size_t I = 1; I < Open.size(); ++I)
      Path += (I > 1 ? "/" : "") + Open[I];
    return Path;
  }

  void Attribute(const wchar_t *Name, const wchar_t *Value) {
    Found.push_back({OpenPath() + "@" + AnsiText(Name), NarrowPath(Value)});
  }

  void End() {
    // A folder the game's launcher recorded may hold letters the code
    // page lacks: it is named by its short form where it exists.
    if (Open.size() > 1)
      Found.push_back({OpenPath(), NarrowPath(Texts.back())});
    Open.pop_back();
    Texts.pop_back();
  }
};

bool ReadAttributes(IXmlReader *Reader, Reading &State) {
  HRESULT Status = Reader->MoveToFirstAttribute();
  for (; Status == S_OK; Status = Reader->MoveToNextAttribute()) {
    const wchar_t *Name = nullptr, *Value = nullptr;
    if (FAILED(Reader->GetLocalName(&Name, nullptr)) || FAILED(Reader->GetValue(&Value, nullptr)))
      return false;
    State.Attribute(Name, Value);
  }
  return SUCCEEDED(Status) && SUCCEEDED(Reader->MoveToElement());
}

bool ReadNodes(IXmlReader *Reader, Reading &State) {
  XmlNodeType Type;
  HRESULT Status;
  while ((Status = Reader->Read(&Type)) == S_OK) {
    const wchar_t *Text = nullptr;
    if (Type == XmlNodeType_Element) {
      if (FAILED(Reader->GetLocalName(&Text, nullptr)))
        return false;
      State.Start(Text);
      // Told before the attributes are read: on one, the answer is false.
      bool Empty = Reader->IsEmptyElement();
      if (!ReadAttributes(Reader, State))
        return false;
      if (Empty)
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

// The encoding a document's declaration names, as a view into it.
std::optional<std::string_view> DeclaredEncoding(std::string_view Document) {
  if (Document.rfind("<?xml", 0) != 0)
    return std::nullopt;
  std::string_view Declaration = Document.substr(0, Document.find("?>"));
  std::size_t Start = Declaration.find_first_of("\"'", Declaration.find("encoding"));
  if (Declaration.find("encoding") == std::string_view::npos || Start == std::string_view::npos)
    return std::nullopt;
  std::size_t End = Declaration.find(Declaration[Start], Start + 1);
  if (End == std::string_view::npos)
    return std::nullopt;
  return Declaration.substr(Start + 1, End - Start - 1);
}

// Wine's XmlLite knows UTF-8 and UTF-16 only, Windows' takes the others from
// MLang: a Windows-1251 document is handed to either as UTF-16, its
// declaration saying so.
std::string Windows1251AsUtf16(std::string_view Document) {
  std::optional<std::string_view> Name = DeclaredEncoding(Document);
  if (!Name ||
      (!EqualIgnoringCase1251(*Name, "windows-1251") && !EqualIgnoringCase1251(*Name, "cp1251")))
    return std::string(Document);
  std::size_t At = static_cast<std::size_t>(Name->data() - Document.data());
  std::string Renamed = std::string(Document.substr(0, At)) + "UTF-16" +
                        std::string(Document.substr(At + Name->size()));
  std::string Bytes = "\xFF\xFE";
  for (wchar_t Char : WideText(Renamed, 1251)) {
    Bytes += static_cast<char>(Char & 0xFF);
    Bytes += static_cast<char>((Char >> 8) & 0xFF);
  }
  return Bytes;
}

} // namespace

std::optional<std::vector<XmlText>> ReadXmlTexts(std::string_view Document) {
  CreateXmlReaderFunction Factory = XmlReaderFactory();
  if (!Factory)
    return std::nullopt;
  std::string Readable = Windows1251AsUtf16(Document);
  DocumentStream Stream(Readable);
  Released<IXmlReader> Reader;
  if (FAILED(Factory(__uuidof(IXmlReader), reinterpret_cast<void **>(&Reader.Object), nullptr)) ||
      FAILED(Reader.Object->SetInput(&Stream)))
    return std::nullopt;
  Reading State;
  if (!ReadNodes(Reader.Object, State))
    return std::nullopt;
  return std::move(State.Found);
}

} // namespace zandrel::platform
