#include "platform/yaml.h"

#include <yaml.h>

#include <map>
#include <memory>

namespace zandrel::platform {
namespace {

// One open collection: a mapping waits for a key, then for its value.
struct Open {
  bool Mapping = false;
  std::size_t Index = 0;          // a sequence's next item
  std::optional<std::string> Key; // a mapping's key, once read
  // A key that is no scalar: 1 while it is read, 2 while its value is,
  // which is passed over.
  int Skipped = 0;
  std::vector<YamlScalar> Anchored; // what its anchor holds, relative to it
  std::string Anchor;
};

bool IsNull(const yaml_event_t &Event) {
  if (Event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE)
    return false;
  std::string_view Text(reinterpret_cast<const char *>(Event.data.scalar.value),
                        Event.data.scalar.length);
  return Text.empty() || Text == "~" || Text == "null" || Text == "Null" || Text == "NULL";
}

class Reader {
public:
  bool Take(const yaml_event_t &Event) {
    switch (Event.type) {
    case YAML_DOCUMENT_END_EVENT:
      Done = true;
      return true;
    case YAML_SCALAR_EVENT:
      return Scalar(Event);
    case YAML_ALIAS_EVENT:
      return Alias(reinterpret_cast<const char *>(Event.data.alias.anchor));
    case YAML_MAPPING_START_EVENT:
      return Start(true, Event.data.mapping_start.anchor);
    case YAML_SEQUENCE_START_EVENT:
      return Start(false, Event.data.sequence_start.anchor);
    case YAML_MAPPING_END_EVENT:
    case YAML_SEQUENCE_END_EVENT:
      return End();
    default:
      return true;
    }
  }

  bool Done = false;
  std::vector<YamlScalar> Found;

private:
  bool WantsKey() const {
    return !Stack.empty() && Stack.back().Mapping && !Stack.back().Key && !Stack.back().Skipped;
  }

  // Where the next node goes: its keys, or nullopt when it is a key, or
  // stands under a key that is no scalar.
  std::optional<std::vector<std::string>> NextPath() {
    std::vector<std::string> Keys;
    for (Open &Each : Stack) {
      if (Each.Mapping && (!Each.Key || Each.Skipped))
        return std::nullopt;
      Keys.push_back(Each.Mapping ? *Each.Key : std::to_string(Each.Index));
    }
    return Keys;
  }

  // After a node: the mapping waits for its next key, the sequence for its
  // next item.
  void Placed() {
    if (Stack.empty())
      return;
    Open &Top = Stack.back();
    if (!Top.Mapping)
      ++Top.Index;
    else if (Top.Skipped == 1)
      Top.Skipped = 2;
    else if (Top.Key || Top.Skipped == 2) {
      Top.Key.reset();
      Top.Skipped = 0;
    }
  }

  bool Add(YamlScalar Scalar) {
    if (++Count > MaxYamlScalars)
      return false;
    for (std::size_t Level = 0; Level < Stack.size(); ++Level)
      if (!Stack[Level].Anchor.empty())
        Stack[Level].Anchored.push_back(
            {std::vector<std::string>(Scalar.Keys.begin() + static_cast<long>(Level),
                                      Scalar.Keys.end()),
             Scalar.Value});
    Found.push_back(std::move(Scalar));
    return true;
  }

  bool Scalar(const yaml_event_t &Event) {
    std::string Value(reinterpret_cast<const char *>(Event.data.scalar.value),
                      Event.data.scalar.length);
    if (WantsKey()) {
      Stack.back().Key = std::move(Value);
      return true;
    }
    if (Event.data.scalar.anchor)
      Anchors[reinterpret_cast<const char *>(Event.data.scalar.anchor)] =
          IsNull(Event) ? std::vector<YamlScalar>() : std::vector<YamlScalar>{{{}, Value}};
    std::optional<std::vector<std::string>> Keys = NextPath();
    bool Kept = true;
    if (Keys && !IsNull(Event))
      Kept = Add({std::move(*Keys), std::move(Value)});
    Placed();
    return Kept;
  }

  bool Alias(const std::string &Anchor) {
    auto Held = Anchors.find(Anchor);
    if (Held == Anchors.end())
      return false;
    if (WantsKey()) {
      // A key given by an alias: a scalar's is its text.
      if (Held->second.size() == 1 && Held->second.front().Keys.empty())
        Stack.back().Key = Held->second.front().Value;
      else
        Stack.back().Skipped = 2;
      return true;
    }
    std::optional<std::vector<std::string>> Keys = NextPath();
    if (Keys)
      for (const YamlScalar &Each : std::vector<YamlScalar>(Held->second)) {
        YamlScalar Copy{*Keys, Each.Value};
        Copy.Keys.insert(Copy.Keys.end(), Each.Keys.begin(), Each.Keys.end());
        if (!Add(std::move(Copy)))
          return false;
      }
    Placed();
    return true;
  }

  bool Start(bool Mapping, const yaml_char_t *Anchor) {
    if (Stack.size() >= MaxYamlDepth)
      return false;
    if (WantsKey())
      Stack.back().Skipped = 1;
    Open Opened;
    Opened.Mapping = Mapping;
    if (Anchor)
      Opened.Anchor = reinterpret_cast<const char *>(Anchor);
    Stack.push_back(std::move(Opened));
    return true;
  }

  bool End() {
    if (Stack.empty())
      return false;
    Open Closed = std::move(Stack.back());
    Stack.pop_back();
    if (!Closed.Anchor.empty())
      Anchors[Closed.Anchor] = std::move(Closed.Anchored);
    Placed();
    return true;
  }

  std::vector<Open> Stack;
  std::map<std::string, std::vector<YamlScalar>> Anchors;
  std::size_t Count = 0;
};

} // namespace

std::optional<std::vector<YamlScalar>> ReadYamlScalars(std::string_view Text) {
  if (Text.size() > MaxYamlSize)
    return std::nullopt;
  yaml_parser_t Parser;
  if (!yaml_parser_initialize(&Parser))
    return std::nullopt;
  std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t *)> Owned(&Parser, yaml_parser_delete);
  yaml_parser_set_input_string(&Parser, reinterpret_cast<const unsigned char *>(Text.data()),
                               Text.size());
  Reader Read;
  while (!Read.Done) {
    yaml_event_t Event;
    if (!yaml_parser_parse(&Parser, &Event))
      return std::nullopt;
    // A text of no document at all is an empty one.
    if (Event.type == YAML_STREAM_END_EVENT)
      Read.Done = true;
    bool Taken = Read.Done || Read.Take(Event);
    yaml_event_delete(&Event);
    if (!Taken)
      return std::nullopt;
  }
  return std::move(Read.Found);
}

} // namespace zandrel::platform
