#!/usr/bin/env python3
"""What the player reads of a run: the report on the console and in the log,
in the player's language and the console's charset, whatever the paths'
letters, and a console that cannot be written."""

import getpass
import os
import shutil
import subprocess
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, EN_BANNER, HELP, NO_SUITABLE_EXE, ODD, PATHS_FILE, REPLAY_NOT_FOUND, UK_BANNER,
    main, make_replay, Program, ProgramTest)


class ReportTest(ProgramTest):
    def test_report_for_a_replay_with_spaces_in_its_path(self):
        path = self.write("my battle 1.wotreplay", make_replay())
        arg = self.program.path_arg(path)
        result = self.program.run(arg)
        self.expect_messages(result, self.success(arg, "0.9.14", "2016032521"), 0)
        self.expect_started_with(arg)

    def test_missing_replay_or_a_directory(self):
        os.mkdir(os.path.join(self.scratch, "folder.wotreplay"))
        for name in ["nothing here.wotreplay", "folder.wotreplay"]:
            with self.subTest(name=name):
                arg = self.program.path_arg(os.path.join(self.scratch, name))
                result = self.program.run(arg)
                self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\n" + arg], 1)

    def test_the_console_gets_the_charset_of_the_locale(self):
        if self.program.wine:
            self.skipTest("Linux locales")
        arg = os.path.join(self.scratch, "nothing here.wotreplay")
        russian = BANNER + "\r\n" + REPLAY_NOT_FOUND + "\r\n" + arg + "\r\n"
        # A locale that is not installed names a language all the same.
        english = EN_BANNER + "\r\nError: the replay file was not found:\r\n" + arg + "\r\n"
        for locale, charset, text in [({"LC_ALL": "ru_RU.KOI8-R"}, "koi8_r", russian),
                                      ({"LC_ALL": "", "LC_CTYPE": "ru_RU.KOI8-R"}, "koi8_r", russian),
                                      ({"LANG": "ru_RU.KOI8-R"}, "koi8_r", russian),
                                      ({"LC_ALL": "C.UTF-8", "LANG": "ru_RU.KOI8-R"}, "utf-8", russian),
                                      ({"LC_ALL": "C"}, "utf-8", russian),
                                      ({}, "utf-8", russian),
                                      ({"LC_ALL": "xx_NOWHERE.KOI8-R"}, "utf-8", english),
                                      ({"LC_ALL": "ru_NOWHERE.KOI8-R"}, "utf-8", russian)]:
            with self.subTest(locale=locale):
                result = self.program.run(arg, locale=locale)
                self.assertEqual(result.stdout, self.program.shown(text).encode(charset))
                with open(self.program.log, "rb") as f:
                    self.assertEqual(f.read(), self.program.logged(text))

    def test_the_players_language(self):
        """English for every language but Russian and its neighbours, by the
        variables as gettext reads them, whether the locale is installed or
        not; Russian for those and for the C locale. Console and log alike.
        Under Wine the Windows UI language, which Wine 8 takes from the
        locale each program starts in: C gives English, ru_RU Russian."""
        m = self.program
        path = m.path_arg(self.write("r.wotreplay", make_replay()))
        newer = m.path_arg(self.write("newer.wotreplay", make_replay(
            '{"clientVersionFromXml": "2.3.0.0", "dateTime": "01.12.2026 20:00:00"}')))
        english = [
            ([path], 0, [EN_BANNER, "- replay         = " + path, "- recorded with  = 0.9.14",
                         "- battle date    = 2016032521",
                         "- client         = " + m.path_arg(m.client),
                         "- client version = " + m.client_version]),
            ([newer], 1, [EN_BANNER, "- replay         = " + newer, "- recorded with  = 2.3.0.0",
                          "- battle date    = 2026120120", "- client         = ",
                          "Error: wot_paths.ini names no client for this replay.",
                          "Client version needed: 2.3.0.0",
                          "Paths file: " + m.path_arg(m.paths_file),
                          "Nearest installed versions: 1.12.0.0 (older); none newer.",
                          "Install a client of the version the replay needs, or run "
                          "zandrel-setup to find the clients you have."]),
            ([], 1, [EN_BANNER, *self.help_messages(english=True),
                     "Error: the replay file was not found:\r\n"]),
        ]
        ukrainian = [
            ([path], 0, [UK_BANNER, "- файл реплею    = " + path, "- версія з xml   = 0.9.14",
                         "- дата бою       = 2016032521",
                         "- файл EXE       = " + m.path_arg(m.client),
                         "- версія EXE     = " + m.client_version]),
            ([newer], 1, [UK_BANNER, "- файл реплею    = " + newer, "- версія з xml   = 2.3.0.0",
                          "- дата бою       = 2026120120", "- файл EXE       = ",
                          "Помилка: у wot_paths.ini немає клієнта для цього реплею!",
                          "Потрібна версія клієнта: 2.3.0.0",
                          "Файл шляхів: " + m.path_arg(m.paths_file),
                          "Найближчі встановлені версії: нижча 1.12.0.0, вищої немає",
                          "Встановіть клієнт потрібної версії або запустіть zandrel-setup, щоб "
                          "вона знайшла встановлені клієнти."]),
            ([], 1, [UK_BANNER, *self.help_messages(ukrainian=True),
                     "Помилка: файл реплею не знайдено:\r\n"]),
        ]
        russian = [
            ([path], 0, self.success(path, "0.9.14", "2016032521")),
            ([newer], 1, self.report(newer, "2.3.0.0", "2026120120", "") + [NO_SUITABLE_EXE]
             + self.hint("2.3.0.0", "1.12.0.0")),
            ([], 1, [BANNER, *self.help_messages(), REPLAY_NOT_FOUND + "\r\n"]),
        ]
        if m.wine:
            # Russian Windows speaks Russian in its own code page; a Russian
            # one whose ANSI code page is 1252 gets English, not "?".
            locales = [({"LC_ALL": "C"}, english), ({"LC_ALL": "ru_RU.UTF-8"}, russian),
                       ({"LANG": "ru_RU.UTF-8", "LC_CTYPE": "C.UTF-8"}, english),
                       ({"LC_ALL": "uk_UA.UTF-8"}, ukrainian)]
        else:
            locales = [({"LANG": "en_US.UTF-8"}, english),
                       ({"LANGUAGE": "de:ru", "LC_ALL": "ru_RU.UTF-8"}, russian),
                       ({"LANGUAGE": "de:en:ru", "LC_ALL": "ru_RU.UTF-8"}, english),
                       ({"LC_MESSAGES": "de_DE", "LANG": "ru_RU.UTF-8"}, english),
                       ({"LC_ALL": "xx_NOWHERE.UTF-8"}, english),
                       ({"LANGUAGE": "ru", "LANG": "en_GB.UTF-8"}, russian),
                       ({"LANG": "uk_UA.UTF-8"}, ukrainian),
                       ({"LANGUAGE": "de:uk", "LANG": "ru_RU.UTF-8"}, ukrainian),
                       ({"LANG": "be_BY.UTF-8"}, russian),
                       ({"LANGUAGE": "de:ru", "LC_ALL": "C"}, russian),
                       ({"LC_ALL": "C"}, russian),
                       ({"LANG": "POSIX"}, russian),
                       ({}, russian)]
        for locale, runs in locales:
            for args, code, messages in runs:
                with self.subTest(locale=locale, args=args):
                    m.forget_received()
                    result = m.run(*args, stdin=b"\n", locale=locale)
                    self.expect_messages(result, messages, code)

    def test_control_characters_of_a_replays_version_are_shown_as_spaces(self):
        """Raw ESC and CR in the replay's version reach neither the console nor
        the log: the version line and the hint show each as a space, as the
        dry run shows the player's name; the rows are still matched by the
        version as written."""
        m = self.program
        path = m.path_arg(self.write("odd.wotreplay", make_replay(
            b'{"clientVersionFromXml": "2.3\x1b[2J\r.0", "dateTime": "01.12.2026 20:00:00"}')))
        # Raw control characters make the header no JSON the game writes.
        hint = [NO_SUITABLE_EXE] + self.hint("2.3 [2J .0", read=False)
        report = self.report(path, "2.3 [2J .0", "2026120120", "")
        # The text names no game the dry run knows the edition by.
        battle = ["- время боя     = 01.12.2026 20:00:00", "- редакция      = неизвестна"]
        for args, messages in [([path], report + hint),
                               (["--dry-run", path], report[:-1] + battle + report[-1:] + hint)]:
            with self.subTest(args=args):
                self.expect_messages(m.run(*args), messages, 1)

    def test_the_log_of_an_earlier_run_is_replaced(self):
        with open(self.program.log, "wb") as f:
            f.write(b"an earlier run\r\n" * 100)
        result = self.program.run("missing.wotreplay")
        self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"], 1)

    def test_the_console_shows_everything_while_the_log_is_held(self):
        if not self.program.wine:
            self.skipTest("share modes are Windows")
        holder = subprocess.Popen([self.program.wine, ARGS.hold_file,
                                   "C:\\users\\%s\\Temp\\Zandrel.log.txt" % getpass.getuser(),
                                   "none"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            self.assertEqual(holder.stdout.readline().strip(), b"ready")
            result = self.program.run("missing.wotreplay")
        finally:
            holder.communicate(b"\n", timeout=30)
        text = BANNER + "\r\n" + REPLAY_NOT_FOUND + "\r\nmissing.wotreplay\r\n"
        self.assertEqual(result.stdout, self.program.console(text))
        self.assertEqual(result.returncode, 1)
        with open(self.program.log, "rb") as f:
            self.assertEqual(f.read(), b"")

    def test_an_unusable_console_escapes_the_trap(self):
        # A full disk and a console open only for reading. Natively errno
        # becomes the text file's code where one means the same. Windows
        # codes pass as they are: ERROR_DISK_FULL is 112, and Wine fails a
        # read-only handle with 6 (invalid handle) where Windows gives 5.
        if self.program.wine:
            expected = [("I/O error 112.", "zandrel.exe"), ("I/O error 6.", "zandrel.exe")]
        else:
            expected = [("Disk full.", "zandrel"), ("I/O error 9.", "zandrel")]
        with open("/dev/full", "wb") as full, open(self.write("in", b""), "rb") as read_only:
            for stdout, (message, module) in zip([full, read_only], expected):
                with self.subTest(message=message):
                    result = self.program.run("missing.wotreplay", stdout=stdout)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr, self.program.shown(
                        "Exception Error in module %s at 00000000.\r\n%s\r\n"
                        % (module, message)).encode())

    def test_folders_and_names_the_code_page_cannot_spell(self):
        # é is no letter of Windows-1251, Ł of no Western code page either;
        # the shell hands them over in the wide command line.
        if not self.program.wine:
            self.skipTest("Windows code pages")
        self.program = Program(self.scratch, app="app " + ODD)
        self.program.write_paths_file(PATHS_FILE)
        for name in ["replays %s/r 1.wotreplay" % ODD, "M\u00fcller \u4e2d\u6587 %s.wotreplay" % ODD]:
            with self.subTest(name=name):
                if os.path.exists(self.program.received_file):
                    os.remove(self.program.received_file)
                real = self.write(name, make_replay())
                arg = self.program.path_arg(real)
                result = self.program.run(arg)
                used = self.used_path(arg, real)
                self.expect_messages(result, self.success(used, "0.9.14", "2016032521"), 0)
                self.expect_started_with(used)
        # The help names the program by the path it uses.
        result = self.program.run(stdin=b"\n")
        with open(self.program.log, "rb") as f:
            own = f.read().decode("cp1251").split(HELP[2] + "\r\n     ", 1)[1].split("\r\n")[0]
        self.expect_messages(result, [BANNER, *["     " + own if m is None else m for m in HELP],
                                      REPLAY_NOT_FOUND + "\r\n"], 1)
        self.assertTrue(own.isascii(), own)
        self.assertEqual(self.program.unix_path(own), self.program.exe)

    def test_cyrillic_paths_and_paths_files_in_either_encoding(self):
        self.linux_only()
        client_dir = os.path.join(self.scratch, "Игры", "World of Tanks")
        os.makedirs(client_dir)
        self.program.client = os.path.join(client_dir, "WorldOfTanks")
        shutil.copy2(ARGS.client, self.program.client)
        self.program.received_file = os.path.join(client_dir, "received.txt")
        block = '{"clientVersionFromXml": "0.9.14 Тест", "dateTime": "25.03.2016 21:10:04"}'
        path = self.write("Загрузки/бой №1.wotreplay", make_replay(block.encode()))
        for encoding in ["cp1251", "utf-8"]:
            with open(self.program.paths_file, "wb") as f:
                f.write(("# клиенты\r\n0.9.14 тЕСТ=%s\r\n" % self.program.client).encode(encoding))
            for locale, charset in [({"LANG": "ru_RU.UTF-8"}, "utf-8"),
                                    ({"LANG": "ru_RU.KOI8-R"}, "koi8_r")]:
                with self.subTest(encoding=encoding, locale=locale):
                    self.program.forget_received()
                    result = self.program.run(path, locale=locale)
                    messages = self.success(path, "0.9.14 Тест", "2016032521")
                    text = self.program.shown("".join(m + "\r\n" for m in messages))
                    self.assertEqual(result.stdout, text.encode(charset, "replace"))
                    with open(self.program.log, "rb") as f:
                        self.assertEqual(f.read(), text.encode("utf-8"))
                    self.expect_started_with(path)


if __name__ == "__main__":
    main()
