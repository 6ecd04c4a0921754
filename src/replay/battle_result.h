#pragma once

// How the battle went for the player who recorded the replay, from the
// results block the game writes after the leading one when the player
// stayed to the battle's end: the block count is 2 or more, and the second
// block (offset 12 + the first's size: its 4-byte size, then JSON) holds
// "personal" results with the player's "team" and, in "common", the
// "winnerTeam" (0 for a draw).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

enum class BattleResult { Victory, Defeat, Draw };

// Far above a real results block (tens of KB).
inline constexpr std::size_t MaxResultsBlockSize = 8 * 1024 * 1024;

// The result a results block's JSON gives: the first "team" number after
// its first "personal" key against the first "winnerTeam" number; nullopt
// when either is missing.
std::optional<BattleResult> ResultOfBlock(std::string_view Json);

// The result of the replay at that path; nullopt when it has no results
// block (the player left early), it is cut short, or it cannot be read.
std::optional<BattleResult> ReadBattleResult(const std::string &Path);

} // namespace zandrel
