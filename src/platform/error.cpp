/*
 * Puts together the error texts shown to the user and tidies the system's messages for use in
 * them.
 */
#include "platform/error.h"

namespace zandrel {

std::string OpenErrorText(const std::string &FullPath, const std::string &OsText) {
  return "Cannot open file \"" + FullPath + "\". " + OsText;
}

std::string CreateErrorText(const std::string &FullPath, const std::string &OsText) {
  return "Cannot create file \"" + FullPath + "\". " + OsText;
}

std::string SystemErrorText(unsigned long Code, const std::string &OsText) {
  if (Code == 0)
    return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(Code) + ".\r\n" + OsText;
}

std::string TrimOsMessage(std::string Text) {
  // The cut comes before the trimming, since it can leave a space or full stop at the new end.
  if (Text.size() > 256)
    Text.resize(256);
  while (!Text.empty() &&
         (static_cast<unsigned char>(Text.back()) <= 32 || Text.back() == '.'))
    Text.pop_back();
  return Text;
}

} // namespace zandrel
