/*
 * Checks UpdatePathsText, which takes a text of name=value rows and the clients found, and returns
 * the new text, whether it changed and an outcome for what was done. Files, path comparison,
 * spelling and editions reach it as functions, so the tests decide which paths exist without
 * touching a disk. A row whose file is missing is a placeholder that a client may take over, while
 * a row naming an existing file is the player's and stays. The tests go from version rows to date
 * rows, then to the file's encoding, the outcomes and the editions. Texts are compared whole, so
 * line ends, comments and untouched rows count too.
 */
#include "setup/paths_update.h"

#include "base/case_fold.h"
#include "selection/client_edition.h"

#include <gtest/gtest.h>

#include <cctype>

namespace zandrel {
namespace {

using namespace std::string_literals;

// Files that exist, for the placeholder test.
bool Exists(const std::string &Path) {
  // All other paths count as missing, even those of the clients below. A row that already holds a
  // client's path must therefore be recognised by comparing the paths, not by asking whether the
  // file exists.
  return Path == "/mine/WorldOfTanks.exe" || Path == "/ct.exe";
}

// Spells a path for the file without altering or refusing it. The optional is there for encodings
// that cannot hold a path, where the function returns nothing.
std::optional<std::string> AsItIs(const std::string &Text) { return Text; }

// Passes no edition function, so tests that go through here expect one row for a version, whatever
// the edition of its clients.
PathsUpdate Update(std::string_view Old, const std::vector<FoundClient> &Clients) {
  return UpdatePathsText(Old, Clients, Exists, EqualIgnoringCase1251, AsItIs);
}

// Eu and Ru share a version on purpose: given both, the first in the list gets the row and the
// other is a duplicate.
const FoundClient Eu{"1.26.0.0", "EU", "/games/eu/WorldOfTanks.exe"};
const FoundClient Ru{"1.26.0.0", "RU", "/games/ru/Tanki.exe"};
const FoundClient Ct{"0.9.14 Common Test", "CT", "/games/ct/WorldOfTanks.exe"};

TEST(UpdatePathsText, RewritesOnlyTheRowsItMust) {
  struct Case {
    std::string Name, Old;
    std::vector<FoundClient> Clients;
    std::string New;
  };
  const Case Cases[] = {
      {"a placeholder row is replaced in place, line ends kept",
       "# c\r\n1.25.0.0=g:\\a.exe\n1.26.0.0=g:\\b.exe\r1.27.0.0=g:\\c.exe\r\n",
       {Eu},
       "# c\r\n1.25.0.0=g:\\a.exe\n1.26.0.0=/games/eu/WorldOfTanks.exe\r1.27.0.0=g:\\c.exe\r\n"},
      {"a row naming an existing file is kept",
       "1.26.0.0=  /mine/WorldOfTanks.exe \r\n",
       {Eu},
       "1.26.0.0=  /mine/WorldOfTanks.exe \r\n"},
      {"a missing version is added at the end with CR LF",
       "# only comments\n",
       {Eu},
       "# only comments\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"the last line without a line end gets one first",
       "2012050312=g:\\old.exe",
       {Eu},
       "2012050312=g:\\old.exe\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"an empty file gets the row alone", "", {Eu}, "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"the first row of the version decides; a second stays",
       "1.26.0.0=g:\\x.exe\r\n1.26.0.0=g:\\y.exe\r\n",
       {Eu},
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n1.26.0.0=g:\\y.exe\r\n"},
      {"a UTF-8 mark stays, and the first row after it is filled",
       "\xEF\xBB\xBF"
       "1.26.0.0=g:\\b.exe\r\n",
       {Eu},
       "\xEF\xBB\xBF"
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"a file of the mark alone gets the row right after it",
       "\xEF\xBB\xBF",
       {Eu},
       "\xEF\xBB\xBF"
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"names compare ignoring case, and keep their spelling",
       "0.9.14 COMMON TEST=g:\\ct.exe\r\n",
       {Ct},
       "0.9.14 COMMON TEST=/games/ct/WorldOfTanks.exe\r\n"},
      {"a space before = makes another name",
       "1.26.0.0 =g:\\x.exe\r\n",
       {Eu},
       "1.26.0.0 =g:\\x.exe\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"an empty value is a placeholder",
       "1.26.0.0=\r\n",
       {Eu},
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"the second client of a version is only listed",
       "1.26.0.0=g:\\x.exe\r\n",
       {Eu, Ru},
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"placeholder rows of the same release are filled",
       "1.26.0.1=g:\\x.exe\r\n1.26.1.0=g:\\y.exe\r\n1.26.0.2=/ct.exe\r\n",
       {Eu},
       "1.26.0.1=/games/eu/WorldOfTanks.exe\r\n1.26.1.0=g:\\y.exe\r\n1.26.0.2=/ct.exe\r\n"
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"a client of that exact version keeps its own row",
       "1.26.0.1=g:\\x.exe\r\n1.26.0.0=g:\\y.exe\r\n",
       {Eu, {"1.26.0.1", "EU", "/games/hotfix/WorldOfTanks.exe"}},
       "1.26.0.1=/games/hotfix/WorldOfTanks.exe\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"nothing after the first zero byte is read; rows go before it",
       "1.25.0.0=g:\\a.exe\r\n\0"
       "1.26.0.0=g:\\b.exe\r\n"s,
       {Eu},
       "1.25.0.0=g:\\a.exe\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n\0"
       "1.26.0.0=g:\\b.exe\r\n"s},
      {"Windows-1251 bytes elsewhere stay as they are",
       "# \xCA\xEB\xE8\xE5\xED\xF2\r\n1.26.0.0=g:\\\xEF.exe\r\n",
       {Eu},
       "# \xCA\xEB\xE8\xE5\xED\xF2\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"no client, no change", "1.26.0.0=g:\\x.exe", {}, "1.26.0.0=g:\\x.exe"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Name);
    PathsUpdate Result = Update(Each.Old, Each.Clients);
    EXPECT_EQ(Result.Text, Each.New);
    // Changed must agree with the texts in both directions: set when a byte differs, and clear
    // when the rows are left as they were.
    EXPECT_EQ(Result.Changed, Each.New != Each.Old);
  }
}

// The row name of these clients is not their version: 0.8.5 goes under 2013060606 and 0.7.2 under
// 2012050312.
const FoundClient Old85{"0.8.5", "RU", "/old/85/WorldOfTanks.exe"};
const FoundClient Old72{"0.7.2", "RU", "/old/72/WorldOfTanks.exe"};

// Clients older than 0.8.7 fill their release's date row: keyed by the
// next release's date, found by its key, put in the order of the keys.
TEST(UpdatePathsText, FillsTheDateRowOfAnOldClient) {
  struct Case {
    std::string Name, Old;
    std::vector<FoundClient> Clients;
    std::string New;
  };
  // For 0.8.5 the new key 2013060606 falls between 2013041106 and 2013072406. If a comment stands
  // above the later row, the new row goes before that comment, with a comment and blank line of
  // its own, so that "# 0.8.6" stays with its row. Without a comment there, the bare row is put
  // in. With no later key it goes to the end, ahead of new version rows even when their client is
  // listed first. An existing row named 0.8.5 is not used, and 201306060, with nine digits instead
  // of ten, is not taken for a date.
  const Case Cases[] = {
      {"a placeholder date row of its key is replaced, and no version row added",
       "# 0.8.4\r\n2013041106=g:\\a.exe\r\n\r\n# 0.8.5\r\n2013060606=g:\\b.exe\r\n",
       {Old85},
       "# 0.8.4\r\n2013041106=g:\\a.exe\r\n\r\n# 0.8.5\r\n2013060606=/old/85/WorldOfTanks.exe\r\n"},
      {"a date row written with blanks is found by its key",
       " 2013060606 = g:\\b.exe\n",
       {Old85},
       " 2013060606 =/old/85/WorldOfTanks.exe\n"},
      {"a player's date row naming an existing file is kept",
       "2013060606= /mine/WorldOfTanks.exe\r\n",
       {Old85},
       "2013060606= /mine/WorldOfTanks.exe\r\n"},
      {"a missing date row goes before the comments above the next later key",
       "1111111111=g:\\x.exe\r\n\r\n# 0.8.4\r\n2013041106=g:\\a.exe\r\n\r\n"
       "# 0.8.6\r\n2013072406=g:\\c.exe\r\n\r\n# 0.8.7\r\n0.8.7=g:\\d.exe\r\n",
       {Old85},
       "1111111111=g:\\x.exe\r\n\r\n# 0.8.4\r\n2013041106=g:\\a.exe\r\n\r\n"
       "# 0.8.5\r\n2013060606=/old/85/WorldOfTanks.exe\r\n\r\n"
       "# 0.8.6\r\n2013072406=g:\\c.exe\r\n\r\n# 0.8.7\r\n0.8.7=g:\\d.exe\r\n"},
      {"right before the later row when no comment stands above it",
       "2013041106=g:\\a.exe\n2013072406=g:\\c.exe\n",
       {Old85},
       "2013041106=g:\\a.exe\n2013060606=/old/85/WorldOfTanks.exe\r\n2013072406=g:\\c.exe\n"},
      {"rows put in one place go in the order of their keys",
       "2013072406=g:\\c.exe\r\n",
       {Old85, Old72},
       "2012050312=/old/72/WorldOfTanks.exe\r\n2013060606=/old/85/WorldOfTanks.exe\r\n"
       "2013072406=g:\\c.exe\r\n"},
      {"before a later key, or without one at the end before the version rows",
       "0.8.5=g:\\b.exe\r\n2013041106=g:\\a.exe",
       {Eu, Old85, Old72},
       "0.8.5=g:\\b.exe\r\n2012050312=/old/72/WorldOfTanks.exe\r\n2013041106=g:\\a.exe\r\n"
       "2013060606=/old/85/WorldOfTanks.exe\r\n1.26.0.0=/games/eu/WorldOfTanks.exe\r\n"},
      {"a key of another width is no date row",
       "201306060=g:\\b.exe\r\n",
       {Old85},
       "201306060=g:\\b.exe\r\n2013060606=/old/85/WorldOfTanks.exe\r\n"},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(Each.Name);
    PathsUpdate Result = Update(Each.Old, Each.Clients);
    // New rows end in CR LF even among LF lines, while the rows around them keep their own ends. A
    // last row without a line end gets one before anything is added after it.
    EXPECT_EQ(Result.Text, Each.New);
    // A second run over its own result changes nothing.
    EXPECT_FALSE(Update(Result.Text, Each.Clients).Changed);
  }
}

// A file in another encoding than ours: values compared as the launcher
// reads them, new ones written as the file spells them, or not at all.
TEST(UpdatePathsText, WritesInTheFilesEncoding) {
  // Plays the part of another encoding: upper case is how this file spells a path, and "~" is a
  // character it has no way to write.
  auto Upper = [](const std::string &Text) -> std::optional<std::string> {
    if (Text.find('~') != std::string::npos)
      return std::nullopt;
    std::string Spelt = Text;
    for (char &C : Spelt)
      C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Spelt;
  };
  // Knows only the upper-case spelling, so the check must be asked about the value as it stands in
  // the file.
  auto ExistsAsRead = [](const std::string &Value) { return Value == "/MINE/WORLDOFTANKS.EXE"; };
  std::vector<FoundClient> Clients = {{"1.26.0.0", "EU", "/games/eu/WorldOfTanks.exe"},
                                      {"1.25.0.0", "EU", "/games/~/WorldOfTanks.exe"},
                                      {"1.24.0.0", "EU", "/mine/WorldOfTanks.exe"}};
  PathsUpdate Result = UpdatePathsText("1.26.0.0=g:\\x.exe\r\n1.24.0.0=/MINE/WORLDOFTANKS.EXE\r\n",
                                       Clients, ExistsAsRead, EqualIgnoringCase1251, Upper);
  EXPECT_EQ(Result.Text,
            "1.26.0.0=/GAMES/EU/WORLDOFTANKS.EXE\r\n1.24.0.0=/MINE/WORLDOFTANKS.EXE\r\n");
  // Stops the test before the indexing below could run past the end of a shorter list.
  ASSERT_EQ(Result.Outcomes.size(), 3u);
  EXPECT_EQ(Result.Outcomes[0].Action, RowAction::Replaced);
  EXPECT_EQ(Result.Outcomes[1].Action, RowAction::Unwritable);
  // Unchanged and not Kept, although the file exists: the row already names this very client, in
  // the file's spelling.
  EXPECT_EQ(Result.Outcomes[2].Action, RowAction::Unchanged);
}

TEST(UpdatePathsText, SaysWhatBecameOfEachRow) {
  PathsUpdate Result = Update("1.26.0.0=g:\\x.exe\r\n1.26.0.3=g:\\z.exe\r\n"
                              "0.9.14 Common Test=/ct.exe\r\n",
                              {Eu, Ru, Ct, {"1.27.0.0", "NA", "/na/WorldOfTanks.exe"}});
  struct Expected {
    std::size_t Client;
    RowAction Action;
    std::string RowName, RowValue;
  };
  const std::vector<Expected> Outcomes = {
      {0, RowAction::Replaced, "1.26.0.0", ""},
      {1, RowAction::Duplicate, "1.26.0.0", ""},
      {2, RowAction::Kept, "0.9.14 Common Test", "/ct.exe"},
      {3, RowAction::Added, "1.27.0.0", ""},
      {0, RowAction::Filled, "1.26.0.3", ""},
  };
  // The sizes must match before the loop, because it indexes both lists with the same I.
  ASSERT_EQ(Result.Outcomes.size(), Outcomes.size());
  for (std::size_t I = 0; I < Outcomes.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Result.Outcomes[I].Client, Outcomes[I].Client);
    EXPECT_EQ(Result.Outcomes[I].Action, Outcomes[I].Action);
    EXPECT_EQ(Result.Outcomes[I].RowName, Outcomes[I].RowName);
    EXPECT_EQ(Result.Outcomes[I].RowValue, Outcomes[I].RowValue);
  }
  // A second run over its own result changes nothing.
  PathsUpdate Again = Update(Result.Text, {Eu, Ru, Ct, {"1.27.0.0", "NA", "/na/WorldOfTanks.exe"}});
  EXPECT_FALSE(Again.Changed);
  // The row written by the first run now holds the client's own path, so it is neither replaced
  // again nor reported as a choice of the player.
  EXPECT_EQ(Again.Outcomes[0].Action, RowAction::Unchanged);
}

// Two editions number their clients alike: a row each, the player's own
// choices of an edition kept.
TEST(UpdatePathsText, ARowForEachEditionOfAVersion) {
  // All three clients share one version, so only the edition can separate them. The first and
  // third also share an edition and compete for the same row.
  const FoundClient Wargaming{"1.26.0.0", "EU", "/games/eu/WorldOfTanks.exe", Edition::Wargaming};
  const FoundClient Lesta{"1.26.0.0", "RU", "/games/ru/Tanki.exe", Edition::Lesta};
  const FoundClient Another{"1.26.0.0", "NA", "/games/na/WorldOfTanks.exe", Edition::Wargaming};
  // The files that exist, and their clients' editions.
  auto Exists = [](const std::string &Path) {
    // Hides the function of the same name above: here each edition has an existing file, and
    // /who.exe exists without a known edition.
    return Path == "/mine/WorldOfTanks.exe" || Path == "/mine/Tanki.exe" || Path == "/who.exe";
  };
  // Must be a RowEditionFunction given as the last argument; leaving it out, as the final check
  // does, turns the telling apart of editions off.
  RowEditionFunction EditionOf = [](const std::string &Path) {
    return Path == "/mine/WorldOfTanks.exe" ? Edition::Wargaming
           : Path == "/mine/Tanki.exe"      ? Edition::Lesta
                                            : Edition::Unknown;
  };
  // In the narrow encoding, as the file here is written.
  const std::string LestaComment = "# " + EditionName(Edition::Lesta) + "\r\n";
  struct Case {
    std::string Name, Old;
    std::vector<FoundClient> Clients;
    std::string New;
    // Expected actions in the order of the clients, not of the rows. In the case with the rows
    // swapped both clients are Kept, each by the row of its own edition.
    std::vector<RowAction> Actions;
  };
  // When only the second edition's client is given and the first row holds the other edition's
  // existing file, the search goes on to the second row, whose file is missing, and replaces that.
  // A row of unknown edition is left to the player, so no second row is added beside it. The
  // comment with the edition's name is written only above a row added next to another edition's
  // row of the same version.
  const Case Cases[] = {
      {"both written: the placeholder takes the first, a row of its own the second",
       "1.26.0.0=g:\\x.exe\r\n",
       {Wargaming, Lesta},
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n" + LestaComment +
           "1.26.0.0=/games/ru/Tanki.exe\r\n",
       {RowAction::Replaced, RowAction::Added}},
      {"each edition's existing row is its choice, in any order",
       "1.26.0.0=/mine/Tanki.exe\r\n1.26.0.0=/mine/WorldOfTanks.exe\r\n",
       {Wargaming, Lesta},
       "1.26.0.0=/mine/Tanki.exe\r\n1.26.0.0=/mine/WorldOfTanks.exe\r\n",
       {RowAction::Kept, RowAction::Kept}},
      {"a second row naming a missing file is the other edition's",
       "1.26.0.0=/mine/WorldOfTanks.exe\r\n1.26.0.0=g:\\y.exe\r\n",
       {Lesta},
       "1.26.0.0=/mine/WorldOfTanks.exe\r\n1.26.0.0=/games/ru/Tanki.exe\r\n",
       {RowAction::Replaced}},
      {"a client of no known edition may be the player's choice",
       "1.26.0.0=/who.exe\r\n",
       {Lesta},
       "1.26.0.0=/who.exe\r\n",
       {RowAction::Kept}},
      {"a second client of one edition is listed only",
       "",
       {Wargaming, Another, Lesta},
       "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n" + LestaComment +
           "1.26.0.0=/games/ru/Tanki.exe\r\n",
       {RowAction::Added, RowAction::Duplicate, RowAction::Added}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    PathsUpdate Result =
        UpdatePathsText(C.Old, C.Clients, Exists, EqualIgnoringCase1251, AsItIs, EditionOf);
    EXPECT_EQ(Result.Text, C.New);
    std::vector<RowAction> Actions;
    for (const RowOutcome &Outcome : Result.Outcomes)
      Actions.push_back(Outcome.Action);
    // Comparing the whole lists also catches an outcome too many or too few.
    EXPECT_EQ(Actions, C.Actions);
  }
  // Without editions to tell, one row per version, as ever.
  PathsUpdate Plain =
      UpdatePathsText("", {Wargaming, Lesta}, Exists, EqualIgnoringCase1251, AsItIs);
  // The second client has the same version and so gets no row, though its edition differs.
  EXPECT_EQ(Plain.Text, "1.26.0.0=/games/eu/WorldOfTanks.exe\r\n");
}

} // namespace
} // namespace zandrel
