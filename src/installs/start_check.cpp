/*
 * Names the program at fault when a client cannot be started, either before the start or when the
 * launch itself fails. Both ways take their programs from ProgramsOf, so they name them alike.
 */
#include "installs/start_check.h"

#include "base/texts.h"

namespace zandrel {
namespace {

texts::Id NotStartedOf(StartedProgram What) {
  switch (What) {
  case StartedProgram::Client:
    return texts::NotStartedClient;
  case StartedProgram::Wine:
    return texts::NotStartedWine;
  case StartedProgram::Proton:
    return texts::NotStartedProton;
  case StartedProgram::SteamRuntime:
    return texts::NotStartedSteamRuntime;
  case StartedProgram::UmuRun:
    return texts::NotStartedUmu;
  case StartedProgram::Flatpak:
    return texts::NotStartedFlatpak;
  }
  // Reached only by a value outside the cases above.
  return texts::NotStartedClient;
}

std::vector<ProgramToStart> ProgramsOf(const ClientStart &Start) {
  // A start that lists no programs is judged by the first word of its command, taken as the
  // client; without arguments the list stays empty.
  if (!Start.Programs.empty() || Start.Command.Arguments.empty())
    return Start.Programs;
  return {{Start.Command.Arguments.front(), StartedProgram::Client}};
}

} // namespace

void CheckStartable(const ClientStart &Start) {
  if (Start.Fault)
    throw *Start.Fault;
  for (const ProgramToStart &Program : ProgramsOf(Start))
    if (std::optional<std::string> Fault = platform::StartFault(Program.Path))
      throw Error(texts::NotStartedText(NotStartedOf(Program.What), Program.Path, *Fault));
}

void StartClient(const ClientStart &Start) {
  std::vector<ProgramToStart> Programs = ProgramsOf(Start);
  try {
    LaunchClient(Start);
  } catch (const Error &Failed) {
    // With no program to name, the error goes on unchanged; front() below needs a list that is not
    // empty.
    if (Programs.empty())
      throw;
    throw Error(texts::NotStartedText(NotStartedOf(Programs.front().What), Programs.front().Path,
                                      Failed.what()));
  }
}

} // namespace zandrel
