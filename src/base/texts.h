#pragma once

// Every user-visible text of the program: its own, by name (text_ids.h),
// in the language of the run (see languages.h), and the English ones of the
// run-time services it reports through.

#include "base/error.h"
#include "base/language.h"
#include "base/text_ids.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zandrel::texts {

// A text of ours in the user's language (platform::UserLanguage), in the
// platform's narrow encoding: UTF-8, or the system's ANSI code page on
// Windows. A text that code page cannot spell is the English one.
std::string_view Say(Id Which);
std::string Str(Id Which);
// The same in a language asked for.
std::string_view In(Id Which, Language Spoken);
// The text with each {1}, {2}... replaced by the value of that number.
std::string Fill(Id Which, std::initializer_list<std::string_view> Values);
std::string FillText(std::string_view Text, std::initializer_list<std::string_view> Values);

// The same in every language: the help's indent, and its last two lines
// (one space, then "<Enter>"); the games' name for the edition of every
// realm but one, and the --list's short names; its mark of no result.
inline constexpr std::string_view HelpIndent = "     ";
inline constexpr std::string_view HelpSpace = " ";
inline constexpr std::string_view HelpEnter = "<Enter>";
inline constexpr std::string_view EditionWargaming = "World of Tanks";
inline constexpr std::string_view ListWargaming = "WoT";
inline constexpr std::string_view ListNoResult = "-";

// Both programs' texts that take a path or values after them.
std::string ShadowedRowText(std::size_t Line, std::string_view Name, std::size_t Decides);
std::string OtherEditionRowText(std::size_t Line, std::string_view Name, std::string_view Edition,
                                std::size_t Decides);
std::string PathNotInCodePageText(const std::string &Path);
std::string PathTooLongText(const std::string &Path);
std::string RuntimeMissingText(const std::string &Runtime, const std::string &Proton);
std::string ProtonOlderText(const std::string &ProtonVersion, const std::string &PrefixVersion,
                            const std::string &Proton);
std::string OthersFileText(const std::string &Path, const std::string &Who);
std::string RunnerWineNotFoundText(const std::string &Wine);
std::string FlatpakNotFoundText(const std::string &Bottle);
std::string PortProtonWineOlderText(const std::string &Build, const std::string &PrefixBuild,
                                    const std::string &Folder);
// What cannot be started (one of the NotStarted texts), its path, and the
// system's error.
std::string NotStartedText(Id What, const std::string &Path, const std::string &SystemError);

// The title of the launcher's error dialog on a Linux desktop.
inline constexpr const char *DialogTitle = "Zandrel";

// The run-time services' texts are English, as the system's own are.
inline constexpr const char *StreamWriteError = "Stream write error";
inline constexpr const char *OutOfMemory = "Out of memory";
// Linux only: the reasons a name that opens is no file of ours, where the
// system has no message: a device or a FIFO to read, anything but a regular
// file of the user's own to write.
inline constexpr const char *NotARegularFile = "Not a regular file";
inline constexpr const char *NotOwnRegularFile = "Not a regular file of the user's own";

// A text file's error (the console's) by its code: the run-time library's
// own message for the codes that have one (2, 3, 4, 5, 100, 101, 106), else
// "I/O error N". The codes the platform gives by name follow; a write that
// wrote nothing counts as a full disk.
inline constexpr unsigned long IoFileNotFound = 2;
inline constexpr unsigned long IoTooManyOpenFiles = 4;
inline constexpr unsigned long IoAccessDenied = 5;
inline constexpr unsigned long IoDiskFull = 101;
inline constexpr unsigned long IoNotOpenForOutput = 105;
std::string IoErrorText(unsigned long Code);

// A message from the operating system as the program shows it: at most 256
// characters, then every trailing byte <= 32 and every trailing full stop
// removed.
std::string TrimOsMessage(std::string Text);

// OsText is the system's message, already trimmed (see TrimOsMessage). A
// code of 0 means the system gave no reason.
std::string OpenErrorText(const std::string &FullPath, const std::string &OsText);
// The create error, then on a line of its own what to do (WriteHint).
std::string CreateErrorText(const std::string &FullPath, const std::string &OsText,
                            FileFault Fault);
// A write that stopped short: StreamWriteError, the file's full path and
// WriteHint, each on a line of its own.
std::string StreamWriteErrorText(const std::string &FullPath, FileFault Fault);

// What to do about a file that could not be written, by what the system
// said: make room, give the right to write, or see what holds it.
std::string_view WriteHint(FileFault Fault, Language Which);
std::string SystemErrorText(unsigned long Code, const std::string &OsText);
// When the system has no message of its own for a code.
std::string UnknownSystemError(unsigned long Code);

// An error that escaped the run's trap, on standard error. Class is "Error"
// for the program's own errors, else "Exception"; the address is always 0
// (the program has none worth showing). Message gains a final full stop.
std::string EscapedErrorText(const std::string &Class, const std::string &Module,
                             std::string Message);

// --version of either program: its name and the project's version, as
// "zandrel 1.0.0".
std::string VersionLine(std::string_view Program);

} // namespace zandrel::texts
