#!/usr/bin/env python3
"""Both editions side by side: a Wargaming and a Lesta client of the same
version, each with its row, each playing its own edition's replays; a
replay whose edition is not known, and a paths file with one row per
version, choose as they always did."""

import os
import shutil
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, DRY_RUN_DONE, main, make_replay, ProgramTest)

VERSION = "1.24.1.0"
WARGAMING = "World\\u00a0of\\u00a0Tanks v.%s #1510" % VERSION
LESTA = ("\\u041c\\u0438\\u0440\\u00a0\\u0442\\u0430\\u043d\\u043a\\u043e\\u0432 v.%s #2201"
         % VERSION)


def block(version_text):
    return ('{"clientVersionFromXml": "%s", "dateTime": "25.03.2016 21:10:04", '
            '"mapName": "35_steppes"}' % version_text)


class EditionsTest(ProgramTest):
    def client(self, folder, exe, realm, publisher=None):
        """A stand-in client in a folder of its own, with the version.xml of
        its edition and, when a launcher installed it, the game_info.xml the
        launcher writes: where it records its start."""
        folder = os.path.join(self.scratch, folder)
        os.makedirs(folder)
        path = os.path.join(folder, exe + (".exe" if self.program.wine else ""))
        shutil.copy2(ARGS.client, path)
        with open(os.path.join(folder, "version.xml"), "w") as f:
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version.xml>\n"
                    "  <version> v.%s #1</version>\n  <meta>\n    <realm>%s</realm>\n"
                    "  </meta>\n</version.xml>\n" % (VERSION, realm))
        if publisher:
            with open(os.path.join(folder, "game_info.xml"), "w") as f:
                f.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<protocol name=\"game_info\" "
                        "version=\"2.16\" wgc_publisher_id=\"%s\">\n    <game>\n"
                        "        <id>WOT.RU.PRODUCTION</id>\n        <installed>true</installed>\n"
                        "    </game>\n</protocol>\n" % publisher)
        return path

    def expect_start_of(self, client, result, replay, lines):
        report = self.report(self.program.path_arg(replay), VERSION, "2016032521",
                             self.program.path_arg(client))
        self.expect_messages(result, report[:-1] + lines + report[-1:]
                             + ["- Версия EXE   = " + self.program.client_version], 0)
        self.program.client = client
        self.program.received_file = os.path.join(os.path.dirname(client), "received.txt")
        self.expect_started_with(self.program.path_arg(replay))
        os.remove(self.program.received_file)

    def test_each_editions_replay_starts_its_own_client(self):
        wargaming = self.client("WoT EU", "WorldOfTanks", "EU")
        lesta = self.client("Lesta", "Tanki", "RU")
        other = "- строка 1 (%s, %%s) другой редакции: решает строка 2" % VERSION
        replays = {name: self.write(name, make_replay(block(text))) for name, text in [
            ("wg.wotreplay", WARGAMING), ("lesta.wotreplay", LESTA),
            ("lesta.mtreplay", WARGAMING), ("unknown.wotreplay", "Tanks v.%s #1" % VERSION)]}
        for first, second, cases in [
                (wargaming, lesta, [("wg.wotreplay", wargaming, []),
                                    ("lesta.wotreplay", lesta, [other % "World of Tanks"]),
                                    ("lesta.mtreplay", lesta, [other % "World of Tanks"]),
                                    ("unknown.wotreplay", wargaming, [])]),
                (lesta, wargaming, [("wg.wotreplay", wargaming, [other % "Мир танков"]),
                                    ("lesta.wotreplay", lesta, []),
                                    ("unknown.wotreplay", lesta, [])])]:
            self.program.write_paths_file("%s=%s\n%s=%s\n" % (
                VERSION, self.program.path_arg(first), VERSION, self.program.path_arg(second)))
            for name, client, lines in cases:
                with self.subTest(first=first, replay=name):
                    result = self.program.run(self.program.path_arg(replays[name]))
                    self.expect_start_of(client, result, replays[name], lines)

    def test_the_launchers_game_info_tells_a_client_its_realm_does_not(self):
        """A client the launcher installed names its publisher in
        game_info.xml, where version.xml names no realm we know."""
        wargaming = self.client("WoT EU", "WorldOfTanks", "EU", "wargaming")
        lesta = self.client("Lesta", "WorldOfTanks", "", "lesta")
        self.program.write_paths_file("%s=%s\n%s=%s\n" % (
            VERSION, self.program.path_arg(wargaming), VERSION, self.program.path_arg(lesta)))
        replay = self.write("lesta.wotreplay", make_replay(block(LESTA)))
        result = self.program.run(self.program.path_arg(replay))
        self.expect_start_of(lesta, result, replay, [
            "- строка 1 (%s, World of Tanks) другой редакции: решает строка 2" % VERSION])

    def test_a_later_row_of_the_same_edition_is_told_to_have_no_effect(self):
        """A second row of the version is of use to the other edition's
        replays only: one of the deciding row's own edition never is."""
        wargaming = self.client("WoT EU", "WorldOfTanks", "EU")
        again = self.client("WoT NA", "WorldOfTanks", "NA")
        lesta = self.client("Lesta", "Tanki", "RU")
        self.program.write_paths_file("%s=%s\n%s=%s\n%s=%s\n" % (
            VERSION, self.program.path_arg(wargaming), VERSION, self.program.path_arg(lesta),
            VERSION, self.program.path_arg(again)))
        replay = self.write("wg.wotreplay", make_replay(block(WARGAMING)))
        result = self.program.run(self.program.path_arg(replay))
        self.expect_start_of(wargaming, result, replay, [
            "- строка 3 (%s) не действует: решает строка 1" % VERSION])

    def test_a_dry_run_names_the_replays_edition(self):
        self.client("WoT EU", "WorldOfTanks", "EU")
        self.program.write_paths_file(VERSION + "={client}\n")
        for text, edition in [(WARGAMING, "World of Tanks"), (LESTA, "Мир танков"),
                              ("Tanks v.%s #1" % VERSION, "неизвестна")]:
            with self.subTest(edition=edition):
                replay = self.write("r.wotreplay", make_replay(block(text)))
                result = self.program.run("--dry-run", self.program.path_arg(replay))
                self.assertIn(self.program.console(
                    "- карта         = 35_steppes\r\n"
                    "- время боя     = 25.03.2016 21:10:04\r\n"
                    "- редакция      = %s\r\n" % edition), result.stdout)
                self.assertTrue(result.stdout.endswith(self.program.console(DRY_RUN_DONE + "\r\n")))


if __name__ == "__main__":
    main()
