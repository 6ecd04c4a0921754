#include "run/missing_paths_file.h"

#include "base/error.h"
#include "base/texts.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "selection/paths_file.h"

namespace zandrel {
namespace {

// Explorer runs a program opened inside a zip file from a copy in the
// temporary folder (...\Temp\Temp1_zandrel.zip\), with nothing beside it.
bool StartedFromTempFolder() {
  if (!platform::RunsWindowsPrograms)
    return false;
  try {
    return platform::PathIsWithin(platform::GetExecutablePath(), platform::GetTempPath());
  } catch (const Error &) {
    // No temporary folder to compare with.
    return false;
  }
}

// The lines after the open error of a paths file that is not there: each
// place it is looked for, and how to get one.
std::string MissingPathsFileHint() {
  std::string Hint = "\r\n" + Str(texts::HintPathsLookedFor);
  if (std::optional<std::string> Own = PlayersPathsPath())
    Hint += "\r\n  " + *Own;
  Hint += "\r\n  " + platform::FullPathName(InstallsPathsPath());
  return Hint + "\r\n" +
         (StartedFromTempFolder() ? Str(texts::HintUnpackZip) : Str(texts::HintRunSetup));
}

} // namespace

std::string ReadWotPaths(const std::string &PathsFile) {
  try {
    return ReadPathsFile(PathsFile);
  } catch (const Error &Failure) {
    if (Failure.FileFaultMet() != FileFault::NotFound)
      throw;
    throw Error(Failure.what() + MissingPathsFileHint());
  }
}

} // namespace zandrel
