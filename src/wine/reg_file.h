#pragma once

// Reading the registry files of a Wine prefix (system.reg, user.reg): a key
// starts at a line "[Key\\Name] stamp", its values follow as lines
// "name"="value", with backslashes and quotes escaped and letters beyond
// ASCII written \xNNNN.

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The next line of Text, without its line end; Text moves past it.
std::string_view NextRegLine(std::string_view &Text);

// The key a line "[...] stamp" opens, as the file writes it (backslashes
// doubled); nullopt for any other line.
std::optional<std::string_view> RegKeyOf(std::string_view Line);

// The string of a line "Name"="..." (or "Name"=str(2):"...", an expandable
// one) when its name equals Name ignoring case, escapes undone and \x as
// UTF-8; nullopt for another name or a string that does not end on the line.
std::optional<std::string> RegStringValue(std::string_view Line, std::string_view Name);

} // namespace zandrel
