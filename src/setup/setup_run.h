#pragma once

// zandrel-setup: finds the installed clients, writes their rows into the
// paths file beside the program, and makes replays open with the launcher.
//
//   zandrel-setup [--dry-run] [FOLDER...]  find clients, update wot_paths.ini
//   zandrel-setup --register | --unregister
//   zandrel-setup                          everything
// With a console of its own (opened from the file manager) it waits for
// Enter at the end.

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The set-up's run with the program's arguments; raises the error that
// ends it.
void RunSetup(const std::vector<std::string> &Arguments);

// The end of the run: in a console of its own, the wait for Enter, whether
// the run failed or not.
void EndSetup(bool Failed, std::string_view Message);

} // namespace zandrel
