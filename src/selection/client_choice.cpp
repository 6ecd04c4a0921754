/*
 * Chooses the client for a replay in up to three steps. The row found by version or date comes
 * first, and one fitting the recorded edition may replace it. With no file by then, a known
 * version is matched to a row of its release.
 */
#include "selection/client_choice.h"

#include "platform/platform.h"
#include "selection/client_edition.h"
#include "selection/release.h"
#include "text/trim.h"

namespace zandrel {

ClientChoice ChooseClientForReplay(std::string_view PathsText, const RowFileRules &Rules,
                                   const std::string &Stamp, const std::string &XmlVer,
                                   Edition Recorded, const std::vector<VersionRow> *KnownRows) {
  ClientChoice Choice;
  Choice.Exe = RowFile(Trim(GetBestWotEXE(PathsText, Stamp, XmlVer, &Choice.VersionLine)), Rules);
  if (Choice.VersionLine != 0 && Recorded != Edition::Unknown) {
    EditionChoice ByEdition =
        ChooseByEdition(PathsText, Choice.VersionLine, XmlVer, Recorded,
                        platform::SameTextIgnoringCase, Rules, EditionOfClient);
    if (ByEdition.Line != Choice.VersionLine) {
      // Saves the old line before it is overwritten: if 7 replaces 4, OtherEdition keeps 4.
      Choice.OtherEdition = {Choice.VersionLine, ByEdition.FirstName, ByEdition.FirstEdition};
      Choice.VersionLine = ByEdition.Line;
      Choice.Exe = ByEdition.Exe;
    }
  }
  if (Choice.Exe.empty() && !XmlVer.empty()) {
    // Kept even without a match, so the caller's error hint can reuse them.
    Choice.Rows = KnownRows ? *KnownRows : RowsWithClient(PathsText, Rules, platform::FileExists);
    if (const VersionRow *Row = NearestOfRelease(*Choice.Rows, XmlVer)) {
      Choice.SameRelease = std::string(Row->Name);
      Choice.Exe = Row->Exe;
    }
  }
  return Choice;
}

} // namespace zandrel
