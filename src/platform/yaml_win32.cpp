/*
 * Reports every YAML text as unreadable, without looking at it.
 */
#include "platform/yaml.h"

namespace zandrel::platform {

std::optional<std::vector<YamlScalar>> ReadYamlScalars(std::string_view) { return std::nullopt; }

} // namespace zandrel::platform
