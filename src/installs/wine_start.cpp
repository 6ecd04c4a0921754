/*
 * Puts together what a Windows client needs to start under Wine: the command line, the
 * environment, the temporary folder and the replay's Windows path. WineStart takes the program
 * from WineProgram and passes the environment through WithMenuBuilderOff last, so that overrides
 * set by the runner are extended. A missing wine does not end the build: the error is kept in the
 * returned start.
 */
#include "installs/wine_start.h"

#include "base/texts.h"
#include "platform/dirs.h"
#include "wine/wine_paths.h"
#include "wine/wine_prefix.h"

namespace zandrel {

std::variant<std::string, Error> WineProgram(const WineRunner &Runner) {
  if (Runner.Wine) {
    if (!platform::FileExists(*Runner.Wine))
      return Error(texts::RunnerWineNotFoundText(*Runner.Wine));
    return *Runner.Wine;
  }
  std::optional<std::string> Wine = platform::FindOnPath("wine");
  if (!Wine)
    return Error(Str(texts::WineNotFound));
  return *Wine;
}

std::string ProtonUserTemp(const std::string &Prefix) {
  std::string User = Prefix + "/drive_c/users/steamuser";
  for (const char *Temp : {"/AppData/Local/Temp", "/Temp"})
    if (platform::DirectoryExists(User + Temp))
      return User + Temp + "/";
  return WineTempPath(Prefix).value_or(platform::GetTempPath());
}

std::vector<std::string> WithMenuBuilderOff(std::vector<std::string> Environment) {
  constexpr std::string_view Name = "WINEDLLOVERRIDES=";
  constexpr std::string_view Off = "winemenubuilder.exe=d";
  for (std::string &Variable : Environment)
    if (Variable.rfind(Name, 0) == 0) {
      // Overrides are separated by semicolons: "WINEDLLOVERRIDES=d3d11=n" becomes
      // "WINEDLLOVERRIDES=d3d11=n;winemenubuilder.exe=d", while a bare "WINEDLLOVERRIDES=" gets no
      // separator.
      Variable += (Variable.size() > Name.size() ? ";" : "") + std::string(Off);
      return Environment;
    }
  // No entry sets the variable, so the new one starts from the value in our own environment;
  // without it the entry would hold our override alone.
  std::string Inherited = platform::GetEnvironment("WINEDLLOVERRIDES").value_or("");
  Environment.push_back(std::string(Name) + Inherited + (Inherited.empty() ? "" : ";") +
                        std::string(Off));
  return Environment;
}

ClientStart WineStart(const WineRunner &Runner, const ClientAt &Client) {
  ClientStart Start;
  Start.UnderWine = true;
  Start.Prefix = Runner.Prefix;
  Start.TempPath =
      WineTempPath(Runner.Prefix.value_or(DefaultWinePrefix())).value_or(platform::GetTempPath());
  Start.Replay = WindowsPathForWine(platform::FullPathName(Client.Replay), Runner.Prefix);
  std::variant<std::string, Error> Wine = WineProgram(Runner);
  if (const Error *Missing = std::get_if<Error>(&Wine))
    Start.Fault = *Missing;
  std::string *Found = std::get_if<std::string>(&Wine);
  // When no wine is found the command still names one, the runner's path or plain "wine", so the
  // arguments keep their order and front() below has an element even beside a Fault.
  Start.Command.Arguments = {Found ? *Found : Runner.Wine.value_or("wine"), Client.Exe};
  Start.Programs = {{Start.Command.Arguments.front(), StartedProgram::Wine}};
  Start.Command.Arguments.insert(Start.Command.Arguments.end(), Runner.Arguments.begin(),
                                 Runner.Arguments.end());
  Start.Command.Arguments.push_back(Start.Replay);
  if (Runner.Prefix)
    Start.Command.Environment.push_back("WINEPREFIX=" + *Runner.Prefix);
  Start.Command.Environment.insert(Start.Command.Environment.end(), Runner.Environment.begin(),
                                   Runner.Environment.end());
  Start.Command.Environment = WithMenuBuilderOff(std::move(Start.Command.Environment));
  return Start;
}

} // namespace zandrel
