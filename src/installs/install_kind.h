#pragma once

// What every kind of install answers: how a client of its own is started,
// and where set-up looks for its clients. Each kind lives in files of its
// own beside this one; install_kinds.h lists them.

#include "installs/client_start.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The folders of a Linux home the tools keep their files in.
struct HomeFolders {
  std::optional<std::string> Home;       // $HOME
  std::optional<std::string> WinePrefix; // $WINEPREFIX
  std::optional<std::string> DataHome;   // $XDG_DATA_HOME
  std::optional<std::string> ConfigHome; // $XDG_CONFIG_HOME

  // As the environment gives them, unchanged.
  static HomeFolders OfEnvironment();
  // $XDG_DATA_HOME, else ~/.local/share.
  std::string DataFolder() const;
};

// The client a kind is asked about.
struct ClientAt {
  std::string Exe;     // as the row names it
  std::string FullExe; // its full path
  std::string Replay;  // the replay's path, as given
  bool WindowsProgram; // a Windows program elsewhere than on Windows: run through Wine
  const HomeFolders &Home;
};

// A place Wine prefixes are kept: a prefix itself, or a folder of them
// (each in a "pfx" folder of its own for Steam).
struct PrefixPlace {
  std::string Path;
  bool Folder;
  std::string_view Below;
};

// Where set-up looks for a kind's clients, in three rounds: the folders of
// its apps, searched a level or two deep before any prefix; its prefixes,
// looked into as every prefix is; and the folders tried as a client's own
// after every prefix.
struct KindPlaces {
  std::vector<std::string> Looked; // told to the player as looked into
  std::vector<std::string> AppFolders;
  std::vector<PrefixPlace> Prefixes;
  std::vector<std::string> ClientFolders;
  std::vector<std::string> Damaged; // the tool's files skipped as damaged
};

struct InstallKind {
  // The start of a client of this kind; nullopt when it is none of its.
  // Raises when the client is one but cannot be started at all.
  std::optional<ClientStart> (*StartOf)(const ClientAt &Client);
  // Adds the places of this kind's clients in the home.
  void (*AddPlaces)(const HomeFolders &Home, KindPlaces &Places);
};

} // namespace zandrel
