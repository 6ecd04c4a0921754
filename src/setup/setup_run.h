#pragma once

// zandrel-setup: finds the installed clients, writes their rows into the
// paths file beside the program, and makes replays open with the launcher.
//
//   zandrel-setup [--dry-run] [FOLDER...]  find clients, update wot_paths.ini
//   zandrel-setup --register | --unregister
//   zandrel-setup                          everything
// With a console of its own (opened from the file manager) it waits for
// Enter at the end.

namespace zandrel {

// The whole run inside the one error trap; the exit code: 0 when it ran, 1
// when an error ended it, after its message. An error met while the trap
// writes its message goes to standard error instead.
int RunSetup(int Argc, char **Argv) noexcept;

} // namespace zandrel
