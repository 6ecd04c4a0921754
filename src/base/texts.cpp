#include "base/texts.h"

namespace zandrel::texts {

std::string PathNotInCodePageText(const std::string &Path) {
  return PathNotInCodePage.str() + "\r\n" + Path;
}

std::string PathTooLongText(const std::string &Path) { return PathTooLong.str() + "\r\n" + Path; }

std::string RunnerWineNotFoundText(const std::string &Wine) {
  return RunnerWineNotFound.str() + "\r\n" + Wine;
}

std::string NotStartedText(std::string_view What, const std::string &Path,
                           const std::string &SystemError) {
  return NotStarted.str() + std::string(What) + ":\r\n" + Path + "\r\n" + SystemError;
}

std::string OthersFileText(const std::string &Path, const std::string &Who) {
  return OthersFile.str() + "\r\n" + Path + " (" + Who + ")";
}

std::string FlatpakNotFoundText(const std::string &Bottle) {
  return FlatpakNotFound.str() + "\r\n" + Bottle;
}

std::string PortProtonWineOlderText(const std::string &Build, const std::string &PrefixBuild,
                                    const std::string &Folder) {
  return PortProtonWineOlder.str() + Build + PortProtonWineOlderThan.str() + PrefixBuild +
         PortProtonWineOlderEnd.str() + "\r\n" + Folder;
}

std::string RuntimeMissingText(const std::string &Runtime, const std::string &Proton) {
  return RuntimeMissing.str() + Runtime + RuntimeMissingEnd.str() + "\r\n" + Proton;
}

std::string ProtonOlderText(const std::string &ProtonVersion, const std::string &PrefixVersion,
                            const std::string &Proton) {
  return ProtonOlder.str() + ProtonVersion + ProtonOlderThan.str() + PrefixVersion +
         ProtonOlderEnd.str() + "\r\n" + Proton;
}

std::string OtherEditionRowText(std::size_t Line, std::string_view Name, std::string_view Edition,
                                std::size_t Decides) {
  return ReportRowLine.str() + std::to_string(Line) + " (" + std::string(Name) + ", " +
         std::string(Edition) + ")" + ReportRowOtherEdition.str() + std::to_string(Decides) +
         ReportRowDecides.str();
}

std::string ShadowedRowText(std::size_t Line, std::string_view Name, std::size_t Decides) {
  return ReportRowLine.str() + std::to_string(Line) + " (" + std::string(Name) + ")" +
         ReportRowIgnored.str() + std::to_string(Decides) + ReportRowDecides.str();
}

std::string IoErrorText(unsigned long Code) {
  struct Message {
    unsigned long Code;
    const char *Text;
  };
  static constexpr Message Messages[] = {{IoFileNotFound, "File not found"},
                                         {3, "Invalid filename"},
                                         {IoTooManyOpenFiles, "Too many open files"},
                                         {IoAccessDenied, "File access denied"},
                                         {100, "Read beyond end of file"},
                                         {IoDiskFull, "Disk full"},
                                         {106, "Invalid numeric input"}};
  for (const Message &M : Messages)
    if (M.Code == Code)
      return M.Text;
  return "I/O error " + std::to_string(Code);
}

std::string TrimOsMessage(std::string Text) {
  if (Text.size() > 256)
    Text.resize(256);
  while (!Text.empty() && (static_cast<unsigned char>(Text.back()) <= 32 || Text.back() == '.'))
    Text.pop_back();
  return Text;
}

std::string OpenErrorText(const std::string &FullPath, const std::string &OsText) {
  return "Cannot open file \"" + FullPath + "\". " + OsText;
}

std::string CreateErrorText(const std::string &FullPath, const std::string &OsText,
                            FileFault Fault) {
  return "Cannot create file \"" + FullPath + "\". " + OsText + "\r\n" +
         std::string(WriteHint(Fault, platform::UserLanguage()));
}

std::string StreamWriteErrorText(const std::string &FullPath, FileFault Fault) {
  return std::string(StreamWriteError) + "\r\n" + FullPath + "\r\n" +
         std::string(WriteHint(Fault, platform::UserLanguage()));
}

std::string_view WriteHint(FileFault Fault, Language Which) {
  switch (Fault) {
  case FileFault::NoSpace:
    return WriteHintNoSpace.In(Which);
  case FileFault::NoRight:
    return WriteHintNoRight.In(Which);
  case FileFault::NotFound:
  case FileFault::Other:
    break;
  }
  return WriteHintOther.In(Which);
}

std::string SystemErrorText(unsigned long Code, const std::string &OsText) {
  if (Code == 0)
    return "A call to an OS function failed";
  // Two spaces after "Error.", as the run-time library writes it.
  return "System Error.  Code: " + std::to_string(Code) + ".\r\n" + OsText;
}

std::string UnknownSystemError(unsigned long Code) { return "Error " + std::to_string(Code); }

std::string EscapedErrorText(const std::string &Class, const std::string &Module,
                             std::string Message) {
  if (Message.empty() || Message.back() != '.')
    Message += '.';
  return "Exception " + Class + " in module " + Module + " at 00000000.\r\n" + Message + "\r\n";
}

std::string VersionLine(std::string_view Program) {
  return std::string(Program) + " " + ZANDREL_VERSION;
}

} // namespace zandrel::texts
