/*
 * Lists replays with their battle, its result and the client that would play them, as columns of
 * text or as one JSON object a line. The places given, or else the replays folders beside the
 * clients of the paths file, are turned into replay paths. Each path becomes one record, read from
 * the file and matched with a client; the records are then filtered, sorted newest first and
 * printed. The rows whose client exists are looked up once and shared by all replays. An Error met
 * in reading a replay is kept in its record and does not end the list.
 */
#include "run/replay_list.h"

#include "base/case_fold.h"
#include "base/error.h"
#include "base/texts.h"
#include "base/utf8.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "replay/battle_result.h"
#include "replay/header.h"
#include "run/missing_paths_file.h"
#include "selection/client_choice.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "selection/row_file.h"
#include "text/console_lines.h"
#include "text/letters.h"
#include "text/trim.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zandrel {
namespace {

// One replay's record. When Fault is set, the fields filled before the error keep their values and
// Client is empty.
struct Listed {
  std::string Path;
  std::string SortKey; // yyyymmddhhmmss, or the stamp; empty sorts last
  std::string Date;    // "dd.mm.yyyy hh:mm"
  BattleFacts Battle;
  std::string Version;
  Edition Of = Edition::Unknown;
  std::optional<BattleResult> Result;
  std::string Client;  // the file that would play it; empty for none
  std::string Nearest; // for none: the nearest version with a client
  std::string Fault;   // why it could not be read
};

// The name must be longer than the extension: a file called just ".wotreplay" is no replay.
bool IsReplayName(std::string_view Name) {
  for (std::string_view Extension : {".wotreplay", ".mtreplay"})
    if (Name.size() > Extension.size() && EndsWithIgnoringAsciiCase(Name, Extension))
      return true;
  return false;
}

// An empty Folder gets a separator too, so the result then starts at the root.
std::string Joined(const std::string &Folder, const std::string &Name) {
  bool Ends =
      !Folder.empty() && platform::PathSeparators.find(Folder.back()) != std::string_view::npos;
  return Folder + (Ends ? "" : std::string(1, platform::PathSeparators.front())) + Name;
}

// The path up to its last separator, without it; empty when there is none.
std::string ParentOf(const std::string &Path) {
  std::size_t At = Path.find_last_of(platform::PathSeparators);
  return At == std::string::npos ? std::string() : Path.substr(0, At);
}

// The replays folder beside each client a row names, each once.
std::vector<std::string> ClientsReplayFolders(std::string_view PathsText,
                                              const RowFileRules &Rules) {
  std::vector<std::string> Folders;
  platform::FoldersMet Met;
  LineReader Lines(PathsText);
  while (std::optional<std::string_view> Line = Lines.Next())
    if (std::optional<PathsRow> Row = SplitRow(*Line)) {
      std::string Exe = RowFile(Trim(Row->Value), Rules);
      std::string Folder = Joined(ParentOf(Exe), "replays");
      // An empty Exe is ruled out first. The test for a repeat comes last, so it is made only for
      // folders that exist.
      if (!Exe.empty() && platform::FileExists(Exe) && platform::DirectoryExists(Folder) &&
          Met.First(Folder))
        Folders.push_back(Folder);
    }
  return Folders;
}

std::vector<std::string> ReplaysOf(const std::vector<std::string> &Places) {
  std::vector<std::string> Replays;
  for (const std::string &Place : Places) {
    if (!platform::DirectoryExists(Place)) {
      // What is not an existing folder is taken for a replay whatever its extension, so that a
      // mistyped path can still be reported by its open error.
      Replays.push_back(Place);
      continue;
    }
    std::vector<std::string> Names;
    for (const platform::DirEntry &Entry : platform::ListDirectory(Place))
      if (!Entry.IsDirectory && IsReplayName(Entry.Name))
        Names.push_back(Entry.Name);
    // Replays with equal sort keys keep this order in the final list, so it must not depend on how
    // the system lists a folder.
    std::sort(Names.begin(), Names.end());
    for (const std::string &Name : Names)
      Replays.push_back(Joined(Place, Name));
  }
  return Replays;
}

// "dd.mm.yyyy hh:mm:ss" as yyyymmddhhmmss, to sort by.
std::string SortKeyOf(const std::string &DateTime, const std::string &Stamp) {
  // The length test keeps every position below inside the text: "11.04.2020 14:19:40" becomes
  // "20200411141940". Otherwise the stamp serves, "2020041114", which compares as less than any
  // full key of the same hour.
  if (DateTime.size() >= 19)
    return DateTime.substr(6, 4) + DateTime.substr(3, 2) + DateTime.substr(0, 2) +
           DateTime.substr(11, 2) + DateTime.substr(14, 2) + DateTime.substr(17, 2);
  return Stamp;
}

// The client that would play a replay, or the nearest version that has
// one: the same for every replay of one stamp, version and edition, so each
// is chosen once.
struct Player {
  std::string Client;
  std::string Nearest;
};

// Keeps a view of the paths text and a reference to the rules, not copies, so both must outlive
// it.
class PlayerChoices {
public:
  PlayerChoices(std::string_view Paths, const RowFileRules &RowRules)
      : PathsText(Paths), Rules(RowRules),
        Rows(RowsWithClient(Paths, RowRules, platform::FileExists)) {}

  // The reference stays good while more replays are looked up, since a std::map does not move its
  // entries when others are added.
  const Player &For(const std::string &Stamp, const std::string &Version, Edition Of) {
    auto [At, New] = Chosen.try_emplace({Stamp, Version, Of});
    if (New)
      At->second = Choose(Stamp, Version, Of);
    return At->second;
  }

private:
  Player Choose(const std::string &Stamp, const std::string &Version, Edition Of) const {
    ClientChoice Choice = ChooseClientForReplay(PathsText, Rules, Stamp, Version, Of, &Rows);
    // A choice counts only if its file is there; otherwise the replay is listed without a client
    // and with a neighbouring version instead.
    if (!Choice.Exe.empty() && platform::FileExists(Choice.Exe))
      return {Choice.Exe, ""};
    VersionNeighbours Near = NeighboursOf(Rows, Version);
    // The next higher version is preferred, and the lower one serves only when there is no higher.
    const VersionRow *Nearest = Near.Higher ? Near.Higher : Near.Lower;
    return {"", Nearest ? std::string(Nearest->Name) : ""};
  }

  std::string_view PathsText;
  const RowFileRules &Rules;
  // The rows whose client exists, looked at once for every replay.
  std::vector<VersionRow> Rows;
  std::map<std::tuple<std::string, std::string, Edition>, Player> Chosen;
};

Listed ListedOf(const std::string &Path, PlayerChoices &Players) {
  Listed Each;
  Each.Path = Path;
  try {
    // One read gives the stamp, version, battle and edition. The null is HeaderRead: whether the
    // header is whole is not asked here.
    std::string Stamp = GetDateFromHeader(Path, Each.Version, &Each.Battle, nullptr, &Each.Of);
    Each.SortKey = SortKeyOf(Each.Battle.DateTime, Stamp);
    // The first 16 characters leave out the seconds: "11.04.2020 14:19".
    Each.Date = Each.Battle.DateTime.substr(0, 16);
    Each.Result = ReadBattleResult(Path);
    // The client is chosen last, so an error in any step above leaves the replay without one.
    const Player &Chosen = Players.For(Stamp, Each.Version, Each.Of);
    Each.Client = Chosen.Client;
    Each.Nearest = Chosen.Nearest;
  } catch (const Error &E) {
    Each.Fault = E.what();
  }
  return Each;
}

std::string ResultText(const std::optional<BattleResult> &Result) {
  if (!Result)
    return std::string(texts::ListNoResult);
  return *Result == BattleResult::Victory  ? Str(texts::ListVictory)
         : *Result == BattleResult::Defeat ? Str(texts::ListDefeat)
                                           : Str(texts::ListDraw);
}

// The client's folder by its name; for none, the nearest version that has
// one (the version column says which it needs).
std::string ClientText(const Listed &Each) {
  if (!Each.Client.empty()) {
    std::string Folder = ParentOf(Each.Client);
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole text is kept.
    return Folder.substr(Folder.find_last_of(platform::PathSeparators) + 1);
  }
  return Each.Nearest.empty() ? Str(texts::ListNone) : Fill(texts::ListNoneNearest, {Each.Nearest});
}

// The tank without its nation: "R84_Tetrarch_LL" of "ussr-R84_Tetrarch_LL".
std::string TankName(const std::string &Vehicle) {
  // Only the first dash parts the nation from the tank; later ones stay in the name.
  std::size_t Dash = Vehicle.find('-');
  return Dash == std::string::npos ? Vehicle : Vehicle.substr(Dash + 1);
}

// The cells of a line, each at most its width; the client takes the rest.
std::string TextLine(const Listed &Each, std::size_t Columns) {
  // An unreadable replay gets no columns, just its path in a third of the width and the first line
  // of its error.
  if (!Each.Fault.empty()) {
    std::string Start = ShortenedPath(Each.Path, Columns / 3) + "  " + Str(texts::ListUnreadable);
    // The error gets what is left of the line, but at least 8 letters, even if the line then runs
    // over. Testing before subtracting keeps the unsigned difference from wrapping round.
    std::size_t Room = Columns > Letters(Start) + 8 ? Columns - Letters(Start) : 8;
    return Start + ShortenedPath(Trim(Each.Fault.substr(0, Each.Fault.find('\r'))), Room);
  }
  std::string Edition = Each.Of == Edition::Lesta       ? Str(texts::ListLesta)
                        : Each.Of == Edition::Wargaming ? std::string(texts::ListWargaming)
                                                        : "";
  struct Cell {
    std::string Text;
    std::size_t Width;
    // A narrow terminal shows the day without its time.
  } Cells[] = {{Each.Date.substr(0, Columns < 100 ? 10 : 16), Columns < 100 ? 10u : 16u},
               {Each.Battle.Map, 11},
               {TankName(Each.Battle.Vehicle), 13},
               {ResultText(Each.Result), 9},
               {Each.Version + (Edition.empty() ? "" : " " + Edition), 12}};
  std::string Line;
  for (const Cell &C : Cells) {
    std::string Text = ShortenedPath(C.Text, C.Width);
    // Padding goes by letters, not bytes, since a Cyrillic letter takes two bytes in UTF-8. The
    // min keeps the subtraction from going below zero.
    Line += Text + std::string(C.Width - std::min(C.Width, Letters(Text)), ' ') + " ";
  }
  std::size_t Used = Letters(Line);
  // With 79 columns the cells take 10 + 11 + 13 + 9 + 12 letters and a space each, 60 in all,
  // which leaves 19 for the client.
  return Line + ShortenedPath(ClientText(Each), Columns > Used + 8 ? Columns - Used : 8);
}

std::string JsonString(std::string_view Narrow) {
  std::string Text = platform::Utf8FromNarrow(Narrow);
  std::string Quoted = "\"";
  for (char C : Text) {
    // Where char is signed, a byte of 0x80 or more is negative and would pass for a control
    // character below.
    auto Byte = static_cast<unsigned char>(C);
    if (C == '"' || C == '\\')
      Quoted += std::string("\\") + C;
    else if (Byte < 0x20) {
      const char *Hex = "0123456789abcdef";
      Quoted += std::string("\\u00") + Hex[Byte >> 4] + Hex[Byte & 15];
    } else
      Quoted += C;
  }
  return Quoted + "\"";
}

std::string JsonOrNull(const std::string &Text) { return Text.empty() ? "null" : JsonString(Text); }

std::string JsonLine(const Listed &Each) {
  // Result and Edition are made as finished JSON, quotes included, so they are joined below
  // without JsonString.
  std::string Result = !Each.Result                            ? "null"
                       : *Each.Result == BattleResult::Victory ? "\"victory\""
                       : *Each.Result == BattleResult::Defeat  ? "\"defeat\""
                                                               : "\"draw\"";
  std::string Edition = Each.Of == Edition::Lesta       ? "\"lesta\""
                        : Each.Of == Edition::Wargaming ? "\"wargaming\""
                                                        : "null";
  // The date is the block's full text with its seconds, not the shorter Date of the text list.
  return "{\"path\": " + JsonString(Each.Path) + ", \"date\": " + JsonOrNull(Each.Battle.DateTime) +
         ", \"map\": " + JsonOrNull(Each.Battle.Map) +
         ", \"tank\": " + JsonOrNull(Each.Battle.Vehicle) +
         ", \"player\": " + JsonOrNull(Each.Battle.Player) + ", \"result\": " + Result +
         ", \"version\": " + JsonOrNull(Each.Version) + ", \"edition\": " + Edition +
         ", \"client\": " + JsonOrNull(Each.Client) +
         ", \"nearest\": " + JsonOrNull(Each.Client.empty() ? Each.Nearest : "") +
         ", \"error\": " + JsonOrNull(Each.Fault) + "}";
}

void Footer(const std::vector<Listed> &All) {
  std::map<std::string, std::size_t> PerClient;
  std::size_t Unplayable = 0;
  // Unreadable replays are in neither count. The counts cover the records that passed the filter,
  // not all that were found.
  for (const Listed &Each : All)
    if (Each.Fault.empty())
      Each.Client.empty() ? ++Unplayable : ++PerClient[Each.Client];
  ConsoleLine("");
  for (const auto &[Client, Count] : PerClient)
    ConsolePathLine(Fill(texts::ListPlayedBy, {std::to_string(Count)}), Client);
  ConsoleLine(Fill(texts::ListUnplayable, {std::to_string(Unplayable)}));
}

} // namespace

bool Shown(const Listed &Each, ListFilter Filter) {
  bool Played = !Each.Client.empty();
  // For a filter other than All and Playable both sides must be false, so it shows the replays
  // without a client, unreadable ones among them.
  return Filter == ListFilter::All || (Filter == ListFilter::Playable) == Played;
}

void ListReplays(const std::vector<std::string> &Places, bool Json, ListFilter Filter) {
  std::string PathsFile = WotPathsPath();
  std::string PathsText;
  try {
    PathsText = platform::NarrowFromTextFile(ReadPathsFile(PathsFile));
  } catch (const Error &) {
    // The list goes on with an empty paths text. In JSON mode the notice is left out, as it would
    // not be a JSON line.
    if (!Json)
      ConsoleLine(Str(texts::ListPathsFileUnread) + PathsFile);
  }
  RowFileRules Rules = RowFileRulesFor(PathsFile);
  PlayerChoices Players(PathsText, Rules);
  std::vector<Listed> All;
  for (const std::string &Replay :
       ReplaysOf(Places.empty() ? ClientsReplayFolders(PathsText, Rules) : Places))
    if (Listed Each = ListedOf(Replay, Players); Shown(Each, Filter))
      All.push_back(std::move(Each));
  // Newest first, and an empty key compares lowest, so undated replays come last. The sort is
  // stable to keep equal keys in the order they were found.
  std::stable_sort(All.begin(), All.end(),
                   [](const Listed &A, const Listed &B) { return A.SortKey > B.SortKey; });
  // A line as wide as the console wraps there before its line end.
  std::size_t Columns = std::max<std::size_t>(platform::TerminalColumns().value_or(80), 2) - 1;
  for (const Listed &Each : All)
    Json ? ConsoleBytesLine(JsonLine(Each)) : ConsoleLine(TextLine(Each, Columns));
  // JSON output is the objects alone: an empty list prints nothing, and there is no footer.
  if (Json)
    return;
  if (All.empty())
    return ConsoleLine(Say(texts::ListNothing));
  Footer(All);
}

} // namespace zandrel
