#!/usr/bin/env python3
"""The command line: no replay (the help and the wait), --help, --version,
options it does not know, the end of options, and the dry run."""

import os
import sys
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    BANNER, BATTLE_BLOCK, BATTLE_LINES, DRY_RUN_DONE, LAUNCHER_HELP, LAUNCHER_USAGE,
    NO_REPLAY_GIVEN, NO_SUITABLE_EXE, REPLAY_NOT_FOUND, UNKNOWN_OPTION, main, make_replay,
    ProgramTest, project_version, menu_builder_off)


class OptionsTest(ProgramTest):
    def test_help_and_wait_without_argument(self):
        for args, stdin in [((), b"\n"), (("",), b"\r\n"), ((), b"")]:
            with self.subTest(args=args, stdin=stdin):
                result = self.program.run(*args, stdin=stdin)
                self.expect_messages(
                    result, [BANNER, *self.help_messages(), REPLAY_NOT_FOUND + "\r\n"], 1)

    def expect_said_and_nothing_logged(self, result, out, err, code):
        """Console bytes on each stream; no log (no banner). That no client
        started either, the caller proves after all of its runs."""
        self.assertEqual((result.stdout, result.stderr, result.returncode),
                         (self.program.console("".join(l + "\r\n" for l in out)),
                          self.program.console("".join(l + "\r\n" for l in err)), code))
        self.assertFalse(os.path.lexists(self.program.log))

    def test_help_version_and_options_it_does_not_know(self):
        replay = self.write("r.wotreplay", make_replay())
        help_lines = None
        if not self.program.wine:
            help_lines = LAUNCHER_HELP + [
                "Файл путей: " + self.program.paths_file,
                "Журнал:     " + self.program.log]
        usage = lambda first: ([first, LAUNCHER_USAGE], 2)
        cases = [(["--help"], None), (["-h", replay], None), (["--dry-run", "--help"], None),
                 (["--version"], (["zandrel " + project_version()], 0)),
                 (["-x", replay], usage(UNKNOWN_OPTION + "-x")),
                 (["--foo"], usage(UNKNOWN_OPTION + "--foo")),
                 (["--dry-run"], usage(NO_REPLAY_GIVEN)),
                 (["--"], usage(NO_REPLAY_GIVEN))]
        unstarted = []
        for case, (args, said) in enumerate(cases):
            with self.subTest(args=args):
                record = self.client_of_its_own("case %d" % case)
                result = self.program.run(*args)
                if said is None and help_lines is None:
                    # Under Wine: the help, whatever the prefix's folders are.
                    self.assertTrue(result.stdout.startswith(
                        self.program.console("\r\n".join(LAUNCHER_HELP) + "\r\n")))
                    self.assertEqual((result.stderr, result.returncode), (b"", 0))
                    continue
                if said is None:
                    self.expect_said_and_nothing_logged(result, help_lines, [], 0)
                elif said[1] == 0:
                    self.expect_said_and_nothing_logged(result, said[0], [], 0)
                else:
                    self.expect_said_and_nothing_logged(result, [], said[0], 2)
                unstarted.append(({"args": args}, record))
        self.expect_never_started(unstarted)

    def test_a_replay_whose_name_starts_with_a_dash_after_the_end_of_options(self):
        self.write("-odd.wotreplay", make_replay())
        result = self.program.run("--", "-odd.wotreplay")
        self.expect_messages(result, self.success("-odd.wotreplay", "0.9.14", "2016032521"), 0)
        self.expect_started_with("-odd.wotreplay")

    def dry_run_report(self, arg, battle, exe=None, edition="World of Tanks"):
        """The report of a dry run up to the client's version."""
        report = self.report(arg, "0.9.14", "2016032521", exe)
        return report[:4] + battle + ["- редакция      = " + edition] + report[4:]

    def test_a_dry_run_says_what_it_would_start_and_starts_nothing(self):
        replay = self.write("my replays/r 1.wotreplay", make_replay(BATTLE_BLOCK))
        arg = self.program.path_arg(replay)
        result = self.program.run("--dry-run", arg)
        handoff = None if self.program.wine else self.program.handoff
        command = '"%s" "%s"' % (self.program.path_arg(self.program.client), arg)
        with open(self.program.log, "rb") as f:
            log = f.read().decode(self.program.narrow)
        expected = self.dry_run_report(arg, BATTLE_LINES) + [
            "- Версия EXE   = " + self.program.client_version]
        logged = self.program.shown("".join(m + "\r\n" for m in expected))
        self.assertTrue(log.startswith(logged), log)
        rest = log[len(logged):].split(self.program.shown("\r\n"))
        self.assertTrue(rest[0].startswith("- файл передачи = "), rest)
        if handoff is not None:
            self.assertEqual(rest[0], "- файл передачи = " + handoff)
        self.assertEqual(rest[1:], ["- запуск        = " + command, DRY_RUN_DONE, ""])
        self.assertEqual(result.stdout, self.program.console(log))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIsNone(self.program.received(timeout=1))
        self.assertFalse(os.path.exists(self.program.handoff))

    def test_a_dry_run_spells_the_map_in_the_systems_code_page(self):
        """Windows in a western code page (1252, its console 437): a display
        name it spells is shown in it, one it cannot spell (Cyrillic) gives
        way to the map's own name; never Windows-1251's bytes."""
        if not self.program.wine:
            self.skipTest("Windows code pages")
        cases = [("Caf\\u00e9 \\u00dcberfall", "Café Überfall"),
                 ("\\u0420\\u044b\\u0431\\u0430\\u0446\\u043a\\u0430\\u044f", "36_fishing_bay")]
        for escaped, shown in cases:
            with self.subTest(shown=shown):
                block = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.0.9.14 #123", '
                         '"mapDisplayName": "%s", "mapName": "36_fishing_bay"}' % escaped)
                replay = self.write("r.wotreplay", make_replay(block))
                result = self.program.run("--dry-run", replay, locale={"LC_ALL": "C"})
                line = "- map            = " + shown + "\r\n"
                with open(self.program.log, "rb") as f:
                    self.assertIn(b"\r\n" + line.encode("cp1252"), f.read())
                self.assertIn(b"\r\n" + line.encode("cp437"), result.stdout)
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_dry_run_without_a_client_ends_with_the_usual_error(self):
        self.program.write_paths_file("# no rows\n")
        replay = self.write("r.wotreplay", make_replay(BATTLE_BLOCK))
        result = self.program.run("--dry-run", replay)
        self.expect_messages(
            result, self.dry_run_report(replay, BATTLE_LINES, exe="")
            + [NO_SUITABLE_EXE + "\r\n" + "\r\n".join(self.hint("0.9.14"))], 1)
        self.assertFalse(os.path.exists(self.program.handoff))

    def test_a_dry_run_of_a_windows_client_names_wine_and_its_prefix(self):
        if self.program.wine:
            self.skipTest("the Linux way to a Windows client")
        prefix, client = self.windows_client_in_prefix()
        bin_dir, record = self.stand_in_wine()
        wine = os.path.join(bin_dir, "wine")
        self.program.write_paths_file("0.9.14=" + client + "\n")
        replay = self.write("my replays/r 1.wotreplay", make_replay())
        battle = ["- карта         = 35_steppes", "- время боя     = 25.03.2016 21:10:04"]
        report = self.dry_run_report(replay, battle, client) + [
            "- Версия EXE   = 1.12.0.743",
            "- файл передачи = " + os.path.join(self.program.temp, "WotReplayVersion.txt")]
        result = self.program.run("--dry-run", replay, path=bin_dir + ":" + os.environ["PATH"])
        windows = '"Z:' + replay.replace("/", "\\") + '"'
        self.expect_messages(result, report + [
            "- запуск        = " + wine + ' "' + client + '" ' + windows,
            "- WINEPREFIX    = " + prefix, "- переменная    = " + menu_builder_off(), DRY_RUN_DONE],
            0)
        # Without wine on the PATH the dry run fails as the run would.
        result = self.program.run("--dry-run", replay, path="/nonexistent")
        self.expect_messages(result, report + [
            "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"], 1)
        time.sleep(0.5)
        self.assertFalse(os.path.exists(record))
        self.assertFalse(os.path.exists(self.program.handoff))


if __name__ == "__main__":
    main()
