#include "installs/start_check.h"

#include "base/texts.h"

namespace zandrel {
namespace {

std::string_view NameOf(StartedProgram What) {
  switch (What) {
  case StartedProgram::Client:
    return texts::StartedClient;
  case StartedProgram::Wine:
    return texts::StartedWine;
  case StartedProgram::Proton:
    return texts::StartedProton;
  case StartedProgram::SteamRuntime:
    return texts::StartedSteamRuntime;
  case StartedProgram::UmuRun:
    return texts::StartedUmu;
  case StartedProgram::Flatpak:
    return texts::StartedFlatpak;
  }
  return texts::StartedClient;
}

std::vector<ProgramToStart> ProgramsOf(const ClientStart &Start) {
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
      throw Error(texts::NotStartedText(NameOf(Program.What), Program.Path, *Fault));
}

void StartClient(const ClientStart &Start) {
  std::vector<ProgramToStart> Programs = ProgramsOf(Start);
  try {
    LaunchClient(Start);
  } catch (const Error &Failed) {
    if (Programs.empty())
      throw;
    throw Error(
        texts::NotStartedText(NameOf(Programs.front().What), Programs.front().Path, Failed.what()));
  }
}

} // namespace zandrel
