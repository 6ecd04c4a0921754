#pragma once

// Bringing wot_paths.ini up to date with the clients found, without losing
// anything of what the player wrote.

#include "replay/edition.h"
#include "selection/paths_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// A client found on this machine. Exe is the full path of its executable,
// in the form a row names it.
struct FoundClient {
  std::string Version;
  std::string Region;
  std::string Exe;
  Edition Of = Edition::Unknown; // see EditionOfClientFiles
};

enum class RowAction {
  Replaced,   // its version's row named a missing file; now it names this client
  Added,      // its version had no row; one is added (see UpdatePathsText)
  Unchanged,  // its version's row already names this client
  Kept,       // its version's row names another existing file: the player's choice
  Duplicate,  // a client of this version was found before; listed only
  Filled,     // a placeholder row of another version of its release now names it
  Unwritable, // its path cannot be spelt in the file's encoding; nothing written
};

// What happened for one client, or, for Filled, for one row of its release.
struct RowOutcome {
  std::size_t Client; // index into the clients given
  RowAction Action;
  std::string RowName;  // the version row's name as the file spells it
  std::string RowValue; // for Kept: the file the row names
};

struct PathsUpdate {
  std::string Text;
  bool Changed = false;
  std::vector<RowOutcome> Outcomes;
};

// Whether a row's value, as the file spells it, names an existing file.
using ExistsFunction = std::function<bool(const std::string &)>;
// A text of ours (a version, a path) as the file spells it; nullopt when
// the file's encoding cannot.
using ToFileFunction = std::function<std::optional<std::string>(const std::string &)>;
// The edition of the client a row's value, as the file spells it, names.
using RowEditionFunction = std::function<Edition(const std::string &)>;

// The paths file's new text. Per client, in order: the first row whose name
// equals its version (SameName) is replaced in place when its trimmed value
// names no existing file (Exists), and kept otherwise; a version without a
// row gets "<version>=<exe>" CR LF at the end (before the first zero byte,
// after a line end of its own when the last line has none). The first row of
// every other version of a client's release (SameRelease) that names no
// existing file is filled with the first such client, unless a client of
// that exact version was found. Every other byte stays as it was, line ends
// included. Versions and paths are written as ToFile spells them; a client
// it cannot spell is Unwritable.
// A client of a release whose replays carry no version (DatedReleases) gets
// no version row but its release's date row, by the same rules: the first
// row of its key (RowName) is replaced or kept; without one, a row of its
// key is put before the first date row of a later key, with a comment line
// naming the version when comment lines stand right above that row (then
// before them, an empty line after), else at the end; rows put in one
// place go in key order.
// With EditionOf, a client of a known edition (see FoundClient::Of) takes
// among the rows of its version the one whose client is of its edition
// (Unchanged, Kept), else the first whose file is missing (Replaced), else
// one whose client's edition is not known (Kept); when every one names a
// client of the other edition, a row of its own is added, under a comment
// line naming its edition. A client is a Duplicate only of one of its
// version and edition found before (an edition not known counts as the
// same).
PathsUpdate UpdatePathsText(std::string_view Old, const std::vector<FoundClient> &Clients,
                            const ExistsFunction &Exists, SameNameFunction *SameName,
                            const ToFileFunction &ToFile,
                            const RowEditionFunction &EditionOf = nullptr);

} // namespace zandrel
