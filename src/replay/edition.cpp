/*
 * Settles the edition by the file name's extension first, without looking at the value, and
 * otherwise by the game's name found in the decoded value.
 */
#include "replay/edition.h"

#include "base/case_fold.h"
#include "text/json_text.h"

#include <string>

namespace zandrel {

Edition EditionOfReplay(std::string_view Raw, std::string_view FileName) {
  if (EndsWithIgnoringAsciiCase(FileName, ".mtreplay"))
    return Edition::Lesta;
  // Words apart by a space, however the value writes it.
  std::string Decoded = JsonStringText(Raw), Text;
  for (std::string_view Rest = Decoded; !Rest.empty();) {
    // In UTF-8 a no-break space is two bytes, so both are dropped for the one space added.
    bool NoBreak = Rest.substr(0, 2) == "\xC2\xA0";
    Text += NoBreak ? ' ' : Rest.front();
    Rest.remove_prefix(NoBreak ? 2 : 1);
  }
  if (Text.find("Мир танков") != std::string::npos)
    return Edition::Lesta;
  if (Text.find("World of Tanks") != std::string::npos)
    return Edition::Wargaming;
  return Edition::Unknown;
}

} // namespace zandrel
