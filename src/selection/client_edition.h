#pragma once

// Which edition a client belongs to, told by the files of its folder.

#include "replay/edition.h"

#include <string>
#include <string_view>

namespace zandrel {

// The file the game's launcher keeps in each client folder it installed.
inline constexpr std::string_view GameInfoFileName = "game_info.xml";

// The edition a client's executable, game_info.xml and version.xml tell:
// Lesta's for Tanki.exe (its client's name from 1.32 on, in any case); else
// the publisher the game's launcher wrote in game_info.xml
// (<protocol wgc_publisher_id="lesta">, "wargaming"), for a client it
// installed or updated; else by meta/realm: EU, NA, ASIA, CT and CN are
// Wargaming's; RU and RPT Lesta's for a client of 1.19 on (the version of
// <version>), Wargaming's before: RU was Wargaming's realm until the split
// of 2022. Unknown for any other realm, a document that is not XML, or
// none.
Edition EditionOfClientFiles(std::string_view ExeName, std::string_view GameInfoXml,
                             std::string_view VersionXml);

// The edition of the client at that path, from its name and the
// game_info.xml and version.xml beside it.
Edition EditionOfClient(const std::string &Exe);

// The edition's name for the player: "World of Tanks", "Мир танков", or
// the catalogue's word for unknown.
std::string EditionName(Edition Which);

} // namespace zandrel
