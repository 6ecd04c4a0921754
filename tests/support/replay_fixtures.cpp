#include "support/replay_fixtures.h"

#include <cstdint>

namespace zandrel::test {
namespace {

std::string Le32(std::uint32_t Value) {
  std::string Bytes;
  for (int I = 0; I < 4; ++I)
    Bytes += static_cast<char>((Value >> (8 * I)) & 0xFF);
  return Bytes;
}

// The map "Малиновка" as the game writes its display name.
constexpr std::string_view Malinovka =
    "\\u041c\\u0430\\u043b\\u0438\\u043d\\u043e\\u0432\\u043a\\u0430";

// The leading JSON of a battle, as the game spaces it or packs it. Old
// replays name the map first and the vehicle before the version; newer
// ones put the vehicles, and with them the long part, first.
std::string Battle(std::string_view Version, std::string_view DateTime, bool Compact = false,
                   std::string_view Padding = "") {
  const char *Gap = Compact ? "" : " ";
  auto Entry = [&](std::string_view Key, std::string_view Value) {
    std::string Text(1, '"');
    Text.append(Key).append("\":").append(Gap).append("\"").append(Value);
    return Text.append("\",").append(Gap);
  };
  std::string Json(1, '{');
  Json += Entry("playerName", "tanker");
  if (!Version.empty())
    Json += Entry("clientVersionFromXml", Version);
  Json += Entry("playerVehicle", "ussr-T-54");
  std::string Vehicles = Padding.empty() ? "" : "\"1\": \"" + std::string(Padding) + "\"";
  Json += std::string("\"vehicles\":") + Gap + "{" + Vehicles + "}," + Gap;
  Json += Entry("mapDisplayName", Malinovka);
  Json += Entry("dateTime", DateTime);
  Json += std::string("\"mapName\":") + Gap + "\"02_malinovka\"}";
  return Json;
}

std::string WotName(std::string_view Rest) {
  return "World\\u00a0of\\u00a0Tanks v." + std::string(Rest);
}

std::vector<ReplayShape> MakeShapes() {
  const std::string Vehicles(75000, 'v');
  return {
      {"spaced.wotreplay", MakeReplay(Battle(WotName("1.12.0.0 #743"), "14.04.2021 19:31:41")),
       "1.12.0.0", "2021041419"},
      {"compact.wotreplay",
       MakeReplay(Battle(WotName("1.12.0.0 #743"), "14.04.2021 19:31:41", true)), "1.12.0.0",
       "2021041419"},
      {"three parts.wotreplay", MakeReplay(Battle(WotName("0.9.10 #77"), "24.09.2015 16:10:01")),
       "0.9.10", "2015092416"},
      {"five parts.wotreplay",
       MakeReplay(Battle(WotName("0.9.15.0.1 #236"), "30.07.2016 20:01:02"), 2), "0.9.15.0.1",
       "2016073020"},
      {"20130706_1015_ussr-T-54_60_asia_miao.wotreplay",
       MakeReplay(Battle(WotName("0.8.7 Common Test #466"), "06.07.2013 10:15:33")),
       "0.8.7 Common Test", "2013070610"},
      {"20130212_2011_ussr-IS-3_06_ensk.wotreplay",
       MakeReplay(Battle("", "12.02.2013 20:11:39"), 3), "", "2013021220"},
      // The old format has no block: only a name that starts with the date
      // gives a stamp.
      {"20121228_2339_ussr-IS-3_36_fishing_bay.wotreplay", MakeOldReplay(), "", "2012122823"},
      {"old.wotreplay", MakeOldReplay(), "", ""},
      {"no zero.wotreplay",
       MakeReplay(Battle(WotName("1.5.1.0 #123"), "11.06.2019 08:09:10"), 1, ""), "1.5.1.0",
       "2019061108"},
      {"huge block.wotreplay",
       MakeReplay(Battle(WotName("1.26.0.0 #1"), "14.09.2024 21:00:00", false, Vehicles)),
       "1.26.0.0", "2024091421"},
  };
}

} // namespace

std::string MakeReplay(std::string_view Json, std::uint32_t Blocks, std::string_view Tail,
                       std::string_view Marker) {
  return std::string(Marker) + Le32(Blocks) + Le32(static_cast<std::uint32_t>(Json.size())) +
         std::string(Json) + std::string(Tail);
}

std::string MakeOldReplay() {
  return MakeReplay(Battle("", "28.12.2012 23:39:00"), 1, std::string_view("\0", 1),
                    "\x10\x32\x34\x12");
}

// Every shape with a block tells the same battle, at its own time.
std::vector<ReplayShape> WithBattles(std::vector<ReplayShape> Shapes) {
  for (ReplayShape &Shape : Shapes) {
    if (Shape.Bytes.compare(0, 4, "\x10\x32\x34\x12") == 0)
      continue;
    std::size_t Time = Shape.Bytes.find("\"dateTime\":");
    Time = Shape.Bytes.find('"', Time + 11) + 1;
    Shape.Player = "tanker";
    Shape.Vehicle = "ussr-T-54";
    Shape.Map = "Малиновка";
    Shape.DateTime = Shape.Bytes.substr(Time, Shape.Bytes.find('"', Time) - Time);
  }
  return Shapes;
}

const std::vector<ReplayShape> &ReplayShapes() {
  static const std::vector<ReplayShape> Shapes = WithBattles(MakeShapes());
  return Shapes;
}

} // namespace zandrel::test
