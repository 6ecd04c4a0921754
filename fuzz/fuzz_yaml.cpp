// The YAML of the tools' files: whatever the bytes, values or none; the
// values written back, each as a flow sequence of its keys and its value
// in double quotes, read as the same values.

#include "platform/yaml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Quote(std::string &Out, const std::string &Text) {
  Out += '"';
  for (char C : Text) {
    auto Byte = static_cast<unsigned char>(C);
    if (C == '\\' || C == '"') {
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
