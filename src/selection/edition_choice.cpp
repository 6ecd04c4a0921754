/*
 * Settles which of a version's rows serves a replay: the first row stands unless its client is of
 * another edition than the replay's and a later row's client matches.
 */
#include "selection/edition_choice.h"

#include "text/trim.h"

#include <vector>

namespace zandrel {

EditionChoice ChooseByEdition(std::string_view PathsText, std::size_t FirstLine,
                              std::string_view XmlVer, Edition Recorded, SameNameFunction *SameName,
                              const RowFileRules &Rules, const EditionFunction &EditionOf) {
  std::vector<std::string_view> Lines = SplitLines(PathsText);
  // Line numbers count from 1, as LineReader gives them, so FirstLine must be at least 1 and come
  // from this same text.
  auto RowAt = [&](std::size_t Line) { return SplitRow(Lines[Line - 1]).value_or(PathsRow{}); };
  PathsRow First = RowAt(FirstLine);
  EditionChoice Choice{FirstLine, RowFile(Trim(First.Value), Rules), std::string(First.Name),
                       EditionOf(RowFile(Trim(First.Value), Rules))};
  // Returning here spares the later rows' clients a look.
  if (Recorded == Edition::Unknown || Choice.FirstEdition == Recorded)
    return Choice;
  for (const NumberedRow &Later : LaterRowsNamed(PathsText, FirstLine, XmlVer, SameName)) {
    std::string Exe = RowFile(Trim(RowAt(Later.Line).Value), Rules);
    if (EditionOf(Exe) == Recorded) {
      Choice.Line = Later.Line;
      Choice.Exe = Exe;
      return Choice;
    }
  }
  return Choice;
}

} // namespace zandrel
