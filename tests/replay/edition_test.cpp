#include "replay/edition.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(EditionOfReplay, ByTheGamesNameOrTheLestaExtension) {
  // The extension outweighs the name: the World of Tanks text with R.MTREPLAY gives Lesta,
  // capitals included. A file named just mtreplay has no dot, so it has no extension to tell by.
  struct Case {
    std::string_view Raw, File;
    Edition Expected;
  } Cases[] = {
      {"World\\u00a0of\\u00a0Tanks v.1.24.1.0 #1510", "r.wotreplay", Edition::Wargaming},
      {"World of Tanks v.0.9.14 #123", "r.wotreplay", Edition::Wargaming},
      {"\\u041c\\u0438\\u0440\\u00a0\\u0442\\u0430\\u043d\\u043a\\u043e\\u0432 v.1.30.0.0 #1234",
       "r.wotreplay", Edition::Lesta},
      {"Мир танков v.1.30.0.0 #1234", "r.wotreplay", Edition::Lesta},
      {"World\\u00a0of\\u00a0Tanks v.1.24.1.0 #1", "R.MTREPLAY", Edition::Lesta},
      {"", "/replays/r.mtreplay", Edition::Lesta},
      {"", "r.wotreplay", Edition::Unknown},
      {"WoT Blitz v.1.0", "r.wotreplay", Edition::Unknown},
      {"World\\u00a0ofTanks v.1.0", "r.wotreplay", Edition::Unknown},
      {"v.1.24.1.0 #1", "mtreplay", Edition::Unknown},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Raw) + " " + std::string(C.File));
    EXPECT_EQ(EditionOfReplay(C.Raw, C.File), C.Expected);
  }
}

} // namespace
} // namespace zandrel
