#pragma once

// The desktop's mimeapps.list, as xdg-mime writes it: a key file whose groups [Default
// Applications] and [Added Associations] give, for a MIME type, desktop entries separated by ';'
// ("application/x-wot-replay=zandrel.desktop;").

#include <string>
#include <string_view>

namespace zandrel {

// The file's text without the entry in those two groups: it leaves each
// type's line that names it (comments aside), and a line left naming none
// goes. Every other
// line, group and byte stays as it was, line ends included.
std::string WithoutDesktopEntry(std::string_view MimeApps, std::string_view Entry);

} // namespace zandrel
