// The YAML of the tools' files: whatever the bytes, values or none; the
// values written back, each as a flow sequence of its keys and its value
// in double quotes, read as the same values.

#include "platform/yaml.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

// YAML reads U+0085, U+2028 and U+2029 as line breaks, which a flow scalar
// folds: they are written as their escapes.
constexpr std::pair<std::string_view, std::string_view> Breaks[] = {
    {"\xC2\x85", "\\N"}, {"\xE2\x80\xA8", "\\L"}, {"\xE2\x80\xA9", "\\P"}};

void Quote(std::string &Out, const std::string &Text) {
  Out += '"';
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char C = Text[I];
    auto Byte = static_cast<unsigned char>(C);
    std::string_view Rest = std::string_view(Text).substr(I);
    auto Break = std::find_if(std::begin(Breaks), std::end(Breaks),
                              [&](const auto &Each) { return Rest.starts_with(Each.first); });
    if (Break != std::end(Breaks)) {
      Out += Break->second;
      I += Break->first.size() - 1;
    } else if (C == '\\' || C == '"') {
      Out += '\\';
      Out += C;
    } else if (Byte < 0x20 || Byte == 0x7F) {
      char Escape[5];
      std::snprintf(Escape, sizeof Escape, "\\x%02X", Byte);
      Out += Escape;
    } else {
      Out += C;
    }
  }
  Out += '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  using zandrel::platform::YamlScalar;
  std::string_view Input(reinterpret_cast<const char *>(Data), Size);
  std::optional<std::vector<YamlScalar>> Values = zandrel::platform::ReadYamlScalars(Input);
  if (!Values)
    return 0;
  std::string Again;
  std::size_t Scalars = 0;
  for (const YamlScalar &Value : *Values) {
    Again += "- [";
    for (const std::string &Key : Value.Keys) {
      Quote(Again, Key);
      Again += ", ";
    }
    Quote(Again, Value.Value);
    Again += "]\n";
    Scalars += Value.Keys.size() + 1;
  }
  if (Again.size() > zandrel::platform::MaxYamlSize || Scalars > zandrel::platform::MaxYamlScalars)
    return 0;
  std::optional<std::vector<YamlScalar>> Reread = zandrel::platform::ReadYamlScalars(Again);
  if (!Reread || Reread->size() != Scalars)
    std::abort();
  std::size_t At = 0;
  for (const YamlScalar &Value : *Values)
    for (std::size_t Part = 0; Part <= Value.Keys.size(); ++Part, ++At)
      if ((*Reread)[At].Value != (Part < Value.Keys.size() ? Value.Keys[Part] : Value.Value))
        std::abort();
  return 0;
}
