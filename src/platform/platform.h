#pragma once

// The operating-system services of the program, each implemented by a twin
// pair of files, <service>_posix.cpp and <service>_win32.cpp, with the same
// functions in the same order; everything else is portable. Texts are byte
// strings in the platform's narrow encoding: the ANSI code page
// (Windows-1251) on Windows, UTF-8 elsewhere. Failures raise zandrel::Error.
// The services only zandrel-setup uses have headers of their own: dirs.h
// (dirs_*), registry.h (registry_*) and xml.h (xml_*).

#include "base/error.h"
#include "base/language.h"
#include "base/pe_version.h"
#include "base/replay_copies.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::platform {

// --- startup_*: the first call of both programs

// From now on the system loads the DLLs the program (or a system DLL on its
// behalf) asks for by name only from the system folder, never from the
// program's folder, where a download may have left one under a system DLL's
// name. Windows Vista and 7 without their 2011 loader update cannot: there
// nothing changes. Elsewhere than on Windows it does nothing.
void RestrictDllSearch();

// --- files_*: files and the standard streams

// True when the name is an existing entry that is not a directory. An empty
// name, a missing name and a directory are absent.
bool FileExists(const std::string &Name);

// Deletes the directory entry (a file, a link, a FIFO...; not a folder);
// the outcome is not reported.
void RemoveFile(const std::string &Name);

// Gives the regular file at From a second name, To, for a client to read:
// a hard link, else (another file system, no right to link) a copy that
// only the user may read. Elsewhere than on Windows a file anyone but the
// user may read or write (its owner another, its mode beyond 0700) is
// always copied: a link keeps the file's own rights, and would open it to
// those its folders kept out. On Windows the file's own access list rules
// whatever its path (every user may pass through folders), so a link lets
// in no one new. Never follows a link at To nor replaces what is
// there: NameTaken when the name exists. Failed when From is no regular
// file or neither can be made; a copy cut short is removed. A link at From
// is followed (the player's own).
NewEntry LinkOrCopyFile(const std::string &From, const std::string &To);

// True when both names may be one file, by whatever path: the same inode
// of one device; on Windows the same file index, of whichever volume (Wine
// gives the drives of one file system serials of their own). For what to
// keep, where a rare false match errs on the safe side.
bool MaybeSameFile(const std::string &A, const std::string &B);

// The system's clock in seconds since 1970 (UTC), which stamps the names
// of the replay's copies.
std::int64_t SecondsNow();

// Deletes the entry when it is a regular file (never a folder or a link;
// elsewhere than on Windows, only the user's own); the outcome is not
// reported.
void RemoveRegularFile(const std::string &Path);

// What other programs may do with a file while we hold it open.
enum class Sharing { ReadWrite, Read, None };

// A file opened existing, for reading. Raises the open error with the
// file's full path when it cannot be opened or, elsewhere than on Windows,
// is not a regular file (a folder, a device, a FIFO).
class InputFile {
public:
  InputFile(const std::string &Path, Sharing Share);
  ~InputFile();
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  // Reads up to Size bytes; fewer only at the end of the file.
  std::size_t Read(char *Buffer, std::size_t Size);

  // The size the file has now, 0 when the system cannot tell (a pipe or a
  // device). Only a hint: the file may change while it is read.
  std::uint64_t SizeHint() const;

private:
  std::intptr_t Handle;
};

// The bytes of a whole file, read while others may do what Share allows:
// at most Limit and one more, which tells a file over the limit. Raises the
// open error as InputFile does.
inline std::string ReadWholeFile(const std::string &Path, Sharing Share, std::size_t Limit) {
  InputFile File(Path, Share);
  // The first read asks for the whole file and a byte more, so as to meet
  // its end at once; a file that grows meanwhile gets more room as it goes.
  std::size_t Room = static_cast<std::size_t>(std::min<std::uint64_t>(File.SizeHint(), Limit)) + 1;
  std::string Bytes;
  std::size_t Used = 0;
  for (;;) {
    Bytes.resize(Used + Room);
    std::size_t Got = File.Read(Bytes.data() + Used, Room);
    Used += Got;
    if (Got < Room || Used > Limit)
      break;
    Room = std::min(std::max<std::size_t>(Bytes.size(), 4096), Limit + 1 - Used);
  }
  Bytes.resize(Used);
  return Bytes;
}

// The bytes of a whole file of at most Limit bytes, others may read it
// meanwhile; nullopt when it cannot be read or is larger: for files that
// are looked into when they are there.
inline std::optional<std::string> ReadFileIfPossible(const std::string &Path, std::size_t Limit) {
  try {
    std::string Bytes = ReadWholeFile(Path, Sharing::Read, Limit);
    if (Bytes.size() <= Limit)
      return Bytes;
  } catch (const Error &) {
    // Looked into only when it is there.
  }
  return std::nullopt;
}

// The first bytes of a file, as many as it has of them; none when it
// cannot be read.
inline std::string HeadOf(const std::string &Path, std::size_t Size) {
  try {
    InputFile File(Path, Sharing::ReadWrite);
    std::string Bytes(Size, '\0');
    Bytes.resize(File.Read(Bytes.data(), Size));
    return Bytes;
  } catch (const Error &) {
    return {};
  }
}

// Appends Bytes to the file, creating it when missing; others may read it
// meanwhile. Never follows a symbolic link at Path, never blocks, and
// elsewhere than on Windows writes only to a regular file of the user's own;
// raises the open error otherwise, or "Stream write error".
void AppendToFile(const std::string &Path, std::string_view Bytes);

// Replaces the file with one holding Bytes; no sharing. Windows creates it
// anew or truncates it; elsewhere a new file is written beside it and
// renamed over the name, replacing whatever entry is there. Raises the
// create error naming Path, or "Stream write error".
void WriteNewFile(const std::string &Path, std::string_view Bytes);

// The line end of the console and the log: CR LF on Windows, LF elsewhere.
// Texts join their lines with CR LF; what writes them to the console or the
// log puts this in their place (see WithLineEnds). Files that other
// programs read, the hand-off file and the paths file, keep CR LF.
extern const std::string_view LineEnd;

// Writes all bytes to standard output at once; raises "I/O error %d".
void WriteStdout(std::string_view Bytes);
// Best effort, for the error that escapes the trap.
void WriteStderr(std::string_view Bytes) noexcept;
// Standard output sent from now on to a temporary file of no name (in
// GetTempPath), for a program whose console no one sees, until
// EndOutputCapture gives back what was written and standard output as it
// was. Best effort: a capture that cannot be made leaves standard output
// as it is and captures nothing. On Windows, where a program always has a
// console, nothing is captured.
struct OutputCapture {
  int File = -1;
  int Saved = -1;
};
OutputCapture CaptureStdout();
std::string EndOutputCapture(OutputCapture &Capture);
// Reads standard input up to and including a line feed, or to its end.
void WaitForEnter();
// True when the program has its console to itself, as a replay opened from
// the file manager gets one, which closes when the program ends: on Windows
// the console lists only this process; elsewhere the program leads its own
// session and standard input is that session's terminal. False from a
// shared console or terminal, a script or a pipe.
bool OwnsConsole();
// True when standard input or standard output is a terminal (on Windows,
// the console): someone may be there to read what the program shows.
bool HasTerminal();

// The columns of the terminal or console standard output writes to;
// nullopt when it writes to none (a file, a pipe).
std::optional<std::size_t> TerminalColumns();

// The fixed file version of an executable's version resource; nullopt when
// it has none or cannot be read.
std::optional<FileVersion> ReadFileVersion(const std::string &Path);

// --- replace_*: a file of the player's replaced whole (zandrel-setup);
// apart from files_* so that the launcher carries none of it

// Raises the create error naming the file when it cannot be written: no
// access, or marked read-only (also for the superuser on POSIX, who could
// write it anyway: read-only is the player's word). On POSIX a link is
// judged by the file it names.
void CheckWritable(const std::string &Path);

// Writes Bytes to Path + ".tmp" beside the file, flushes it to the disk and
// renames it over Path. Raises the create error naming the file that could
// not be written or replaced; Path is then as it was. On POSIX a link at
// Path is followed (the file it names is replaced, the link stays) and the
// new file gets the permissions of the file at RightsOf when there is one;
// on Windows it takes its folder's, as a new file does.
void ReplaceFileAtomically(const std::string &Path, std::string_view Bytes,
                           const std::string &RightsOf);

// An exclusive lock on a file beside one that runs read, change and replace
// whole, so that they take turns: a second run waits while the first holds
// it. The lock goes with the object; the file stays, so that every run locks
// the same one. It is opened without following a link, and on POSIX without
// blocking and only as a regular file.
class FileLock {
public:
  // Waits for the lock of the file at Path; when Create, the file is made
  // when missing (on POSIX with the permissions of its folder, execute
  // aside). A file that cannot be made, opened or locked is no error here:
  // the object then holds nothing, and Require says so.
  FileLock(const std::string &Path, bool Create);
  ~FileLock();
  FileLock(const FileLock &) = delete;
  FileLock &operator=(const FileLock &) = delete;

  // Raises the create error naming the file unless the lock is held.
  void Require() const;

private:
  std::string Path;
  std::intptr_t Handle = -1; // the open file; -1 when the lock is not held
  unsigned long Failure = 0; // the system's error that kept the lock
};

// --- paths_*: where things are

// The bytes that separate folders in a path; the first is the usual one.
extern const std::string_view PathSeparators;

// The temporary directory, ending with a path separator. Elsewhere than on
// Windows: $TMPDIR, else $XDG_RUNTIME_DIR, else /tmp/zandrel-<uid>, made
// with mode 0700 when missing; when that is no directory of the user's own
// (a link included) or cannot be made, $XDG_CACHE_HOME/zandrel (else
// ~/.cache/zandrel), made the same way with any missing folder above it.
// Raises TempFolderRefused, naming both, when neither serves.
std::string GetTempPath();

// The full path of the running program's executable.
std::string GetExecutablePath();

// The operating system's full-path form of a name, for error messages and
// for paths kept beyond the run.
std::string FullPathName(const std::string &Name);

// Whether the file at Path lies within Folder, at any depth: on Windows
// each in its long form (a short "RUNNER~1" matches its long name) and
// ignoring case, elsewhere byte for byte.
bool PathIsWithin(const std::string &Path, const std::string &Folder);

// Makes each missing folder on the way to Dir (on POSIX private, as the
// user's own cache and settings are meant to be); those that exist are left
// as they are. False when one cannot be made.
bool MakeFolders(const std::string &Dir);

// --- locale_*: the user's language and the narrow encoding

// A text file's bytes as narrow text, so that the paths in it name the same
// files. Windows: unchanged, but for a file that starts with the UTF-8 mark,
// which is converted to the ANSI code page (without the mark), each row's
// path the code page cannot spell in its short form. Elsewhere: unchanged
// when they are UTF-8, else taken as Windows-1251 (files made for or on
// Windows) and converted.
std::string NarrowFromTextFile(std::string Bytes);

// NarrowFromUtf8, a text of UTF-8 (a replay's, ours) as narrow text, is
// declared in base/language.h, which the texts use.

// Equality ignoring letter case: the system's comparison for the user's
// locale on Windows; elsewhere Latin and every Cyrillic letter of
// Windows-1251, each text read as UTF-8, or as Windows-1251 when it is not.
bool SameTextIgnoringCase(std::string_view A, std::string_view B);

// Converts a narrow text for the console: to the OEM code page on Windows,
// to the charset of the user's locale elsewhere (see ConsoleCharsetFor).
std::string StrToOem(std::string_view Text);

// The user's language, UserLanguage, is declared in base/language.h, which
// the texts read it through.

// --- process_*: our arguments and the client's start

// The command-line argument at Index (0 is the first after the program's
// own name), or nullopt when there is none. Windows splits the raw command
// line (see command_line.h) and converts only that argument, as the replay's
// path in the ANSI code page, or the path of its copy (see AnsiReplayPath in
// win32_api.h); POSIX takes argv and, as that rule skips an empty "", skips
// empty arguments.
std::optional<std::string> ArgumentAt(int Argc, char **Argv, std::size_t Index);
// The same argument as text, never an error and never a copy: to tell an
// option from a path before the path is taken.
std::optional<std::string> ArgumentTextAt(int Argc, char **Argv, std::size_t Index);

// Whether this system runs Windows programs as they are; elsewhere they are
// started through Wine.
extern const bool RunsWindowsPrograms;

// The full path of the program a bare name stands for on the PATH, of its
// absolute folders alone on POSIX; nullopt when there is none.
std::optional<std::string> FindOnPath(const std::string &Name);

// Why the program at that path could not be started, as a failed start
// raises it ("System Error.  Code: %d." and the system text); nullopt when
// it is a regular file, on POSIX one the user may run (links followed, as a
// start follows them). A name that is not there gives its own code; a
// folder, a device or a FIFO, and a file the user may not run, EACCES on
// POSIX, ERROR_ACCESS_DENIED on Windows.
std::optional<std::string> StartFault(const std::string &Program);

// A program to start: its path (taken as it is, never searched for) and
// arguments, and the variables ("NAME=value") it gets on top of ours,
// replacing ours of the same name.
struct Command {
  std::vector<std::string> Arguments;
  std::vector<std::string> Environment;
};

// Starts the program and does not wait for it. Windows asks the shell;
// POSIX spawns it directly, in a session of
// its own, with every signal at default and /dev/null for its standard
// input, output and error. A start that fails raises "System Error.  Code:
// %d." and the system text.
void StartDetached(const Command &Program);

// Runs the program with our standard input, its output and error sent away
// (the null device), and waits for it; true when it ran and exited with 0.
// A program that cannot start gives false.
bool RunToCompletion(const Command &Program);

// Runs the program as RunToCompletion does, its standard output read into
// the text given back (its error sent away); nullopt when it could not start or did not exit
// with 0, or wrote more than Limit bytes (the rest is not read: the
// program is left to fail on its next write).
std::optional<std::string> OutputOf(const Command &Program, std::size_t Limit);

} // namespace zandrel::platform
