#include "selection/paths_file.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/platform.h"
#include "text/patterns.h"

namespace zandrel {

std::vector<std::string_view> SplitLines(std::string_view Text) {
  Text = Text.substr(0, Text.find('\0'));
  std::vector<std::string_view> Lines;
  std::size_t Start = 0;
  for (std::size_t End = 0; End < Text.size(); ++End) {
    if (Text[End] != '\r' && Text[End] != '\n')
      continue;
    Lines.push_back(Text.substr(Start, End - Start));
    if (Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n')
      ++End;
    Start = End + 1;
  }
  if (Start < Text.size())
    Lines.push_back(Text.substr(Start));
  return Lines;
}

std::string ChooseClient(std::string_view PathsText, std::string_view DatStr,
                         std::string_view XmlVer, SameNameFunction *SameName) {
  std::vector<std::string_view> Lines = SplitLines(PathsText);
  if (!XmlVer.empty()) {
    for (std::string_view Line : Lines) {
      std::size_t Equals = Line.find('=');
      if (Equals == std::string_view::npos || !SameName(Line.substr(0, Equals), XmlVer))
        continue;
      std::string_view Value = Line.substr(Equals + 1);
      if (!Value.empty())
        return std::string(Value);
      break;
    }
  }
  for (std::string_view Line : Lines) {
    std::optional<DateRow> Row = MatchDateRow(Line);
    if (!Row)
      continue;
    // The ten digits stand together in the line.
    std::string_view Key(Row->Year.data(), 10);
    // Stamps have one width, so byte order is time order.
    if (!DatStr.empty() && DatStr >= Key)
      continue;
    return std::string(Row->Value);
  }
  return {};
}

std::string GetCurrApplicationPath() {
  std::string Path = platform::GetExecutablePath();
  return Path.substr(0, Path.find_last_of(platform::PathSeparators) + 1);
}

std::string ReadPathsFile(const std::string &Path) {
  std::string Text = platform::ReadWholeFile(Path, platform::Sharing::Read, MaxPathsFileSize);
  if (Text.size() > MaxPathsFileSize)
    throw Error(texts::FileTooLarge.str() + "\r\n" + platform::FullPathName(Path));
  return Text;
}

std::string WotPathsPath() {
  std::string Dir = GetCurrApplicationPath();
  if (Dir.empty() || platform::PathSeparators.find(Dir.back()) == std::string_view::npos)
    Dir += platform::PathSeparators.front();
  return Dir + WotPathsFilename;
}

std::string GetBestWotEXE(std::string_view PathsText, const std::string &DatStr,
                          const std::string &XmlVer) {
  return ChooseClient(PathsText, DatStr, XmlVer, platform::SameTextIgnoringCase);
}

} // namespace zandrel
