#!/usr/bin/env python3
"""The paths file wot_paths.ini and the client it chooses: its rows, line
ends, marks and sizes, a file missing, held or no file at all, rows of the
same release, relative rows, and the rows zandrel-setup fills."""

import getpass
import os
import re
import shutil
import subprocess
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, EXE_NOT_FOUND, NO_SUITABLE_EXE, NOWHERE, ODD, PATHS_FILE, SAME_RELEASE,
    TOO_LARGE, main, make_replay, ProgramTest)


class PathsFileTest(ProgramTest):
    def test_set_up_fills_an_old_clients_date_row_and_its_replays_start_it(self):
        """A 0.8.5 client records no version in its replays: set-up fills the
        shipped file's date row of its release, and a replay of its time
        starts it."""
        if not ARGS.setup:
            self.skipTest("zandrel-setup not given")
        p = self.program
        setup = os.path.join(p.app, os.path.basename(ARGS.setup))
        shutil.copy2(ARGS.setup, setup)
        with open(os.path.join(ARGS.source, "data", "wot_paths.ini"), "rb") as f:
            shipped = f.read()
        with open(p.paths_file, "wb") as f:
            f.write(shipped)
        client_dir = os.path.dirname(p.client)
        with open(os.path.join(client_dir, "version.xml"), "wb") as f:
            f.write(b"<version.xml><version> v.0.8.5 #372 </version></version.xml>")
        # The Linux build also looks into the player's Wine prefixes.
        env = {} if p.wine else {"HOME": os.path.join(self.scratch, "home"),
                                 "WINEPREFIX": None, "XDG_DATA_HOME": None}
        exe_name = os.path.basename(p.client) if p.wine else "WorldOfTanks.exe"
        if not p.wine:
            # The Linux build finds WorldOfTanks.exe; the launcher starts it through the row.
            shutil.copy2(p.client, os.path.join(client_dir, exe_name))
            p.client = os.path.join(client_dir, exe_name)
        result = p.run(p.path_arg(client_dir), program=setup, env_changes=env)
        self.assertEqual(result.returncode, 0, result.stdout)
        placeholder = b"2013060606=g:\\Games\\World_of_Tanks_0.8.5\\WorldOfTanks.exe"
        self.assertEqual(shipped.count(placeholder), 1)
        with open(p.paths_file, "rb") as f:
            self.assertEqual(f.read(), shipped.replace(
                placeholder, b"2013060606=" + p.path_arg(p.client).encode()))
        # Battles from 0.8.5's release to 0.8.6's go to it.
        for name, stamp in [("20130411_0600_ussr.wotreplay", "2013041106"),
                            ("20130606_0559_ussr.wotreplay", "2013060605")]:
            with self.subTest(name):
                p.forget_received()
                self.write(name, make_replay(marker=b"\x10\x32\x34\x12"))
                result = p.run(name)
                self.expect_messages(result, self.success(name, "", stamp), 0)
                self.expect_started_with(name)

    def test_running_out_of_memory_ends_through_the_trap(self):
        if self.program.wine:
            self.skipTest("needs an address-space limit")
        if ARGS.sanitized:
            # AddressSanitizer cannot start under such a limit, and its
            # operator new aborts where the plain one throws.
            self.skipTest("sanitized build")
        # The block streams through one buffer and a version value is kept
        # only up to its limit; the paths file is read whole, and one just
        # under its limit is more than this address space holds.
        with open(self.program.paths_file, "wb") as f:
            f.write(b"#" * (60 << 20))
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path, limit_memory=48 << 20)
        self.expect_messages(result, [BANNER, "- файла реплея  = " + path,
                                      "- версия из xml = 0.9.14", "- дата боя      = 2016032521",
                                      "Out of memory"], 1)

    def test_a_paths_file_of_empty_lines_is_read_within_its_size(self):
        """60 MiB of empty lines, under the file limit: the launcher needs no
        more than the file and 32 MiB, whatever the count of its lines."""
        if self.program.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        with open(self.program.paths_file, "wb") as f:
            f.write(b"\r\n" * (30 << 20))
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path, limit_memory=(60 + 32) << 20)
        self.expect_messages(result, self.report(path, "0.9.14", "2016032521", "")
                             + [NO_SUITABLE_EXE] + self.hint("0.9.14"), 1)

    def test_the_paths_file_in_every_line_end_style(self):
        path = self.write("r.wotreplay", make_replay())
        for end in ["\r\n", "\n", "\r"]:
            with self.subTest(end=repr(end)):
                self.program.write_paths_file(PATHS_FILE, end)
                result = self.program.run(path)
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)

    def test_a_paths_file_with_the_utf8_mark_serves_from_its_first_row(self):
        """Notepad's UTF-8 starts with a mark: the first row still serves, and
        on Windows the file is read as UTF-8, whatever the code page."""
        path = self.write("r.wotreplay", make_replay())
        folders = ["клиент"] + (["клиент " + ODD] if self.program.wine else [])
        for folder in folders:
            with self.subTest(folder=folder):
                os.makedirs(os.path.join(self.scratch, folder))
                client = os.path.join(self.scratch, folder, os.path.basename(self.program.client))
                shutil.copy2(self.program.client, client)
                self.program.received_file = os.path.join(self.scratch, folder, "received.txt")
                with open(self.program.paths_file, "wb") as f:
                    f.write(("\ufeff0.9.14=" + self.program.path_arg(client) + "\r\n"
                             + "0.9.14=" + self.program.path_arg(self.program.client)
                             + "\r\n").encode("utf-8"))
                result = self.program.run(path)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.expect_started_with(path)
                if folder == "клиент":
                    messages = self.report(path, "0.9.14", "2016032521",
                                           self.program.path_arg(client))
                    messages.insert(-1, "- строка 2 (0.9.14) не действует: решает строка 1")
                    self.expect_messages(
                        result, messages + ["- Версия EXE   = " + self.program.client_version], 0)

    def test_the_version_row_value_is_trimmed(self):
        block = '{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.1.12.0.0 #743"}'
        path = self.write("r.wotreplay", make_replay(block))
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "1.12.0.0", ""), 0)

    def test_no_fitting_row_or_an_empty_paths_file(self):
        path = self.write("r.wotreplay", make_replay(
            '{"clientVersionFromXml": "2.3.0.0", "dateTime": "01.12.2026 20:00:00"}'))
        for text, lower in [(PATHS_FILE, "1.12.0.0"), ("", "нет")]:
            with self.subTest(text=text):
                self.program.write_paths_file(text)
                result = self.program.run(path)
                self.expect_messages(result, self.report(path, "2.3.0.0", "2026120120", "")
                                     + [NO_SUITABLE_EXE] + self.hint("2.3.0.0", lower), 1)

    def test_a_missing_paths_file_names_its_full_path(self):
        """The open error, then every place the paths file is looked for and
        what writes it, in the player's language."""
        m = self.program
        os.remove(m.paths_file)
        path = self.write("r.wotreplay", make_replay())
        home = os.path.join(self.scratch, "home")
        beside = m.path_arg(m.paths_file)
        places = [beside] if m.wine else [home + "/.config/zandrel/wot_paths.ini", beside]
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                result = m.run(path, locale=locale,
                               env_changes={"HOME": home, "XDG_CONFIG_HOME": None})
                report = self.report(path, "0.9.14", "2016032521")[:-1]
                lines = (["Looked for the paths file wot_paths.ini here:"]
                         + ["  " + place for place in places]
                         + ["Run zandrel-setup once to write it."]) if english else (
                    ["Файл путей wot_paths.ini ищется здесь:"]
                    + ["  " + place for place in places]
                    + ["Его записывает zandrel-setup: запустите его один раз."])
                self.expect_error_after(
                    result, self.in_english(report) if english else report,
                    "^" + re.escape('Cannot open file "%s". ' % beside) + r"\S[^\r\n]*[^.\s]"
                    + re.escape(m.shown("".join("\r\n" + line for line in lines) + "\r\n"))
                    + "$")

    def test_a_program_run_from_a_zip_says_to_unpack_it(self):
        """Explorer runs a program opened inside a zip file from a copy in the
        temporary folder, alone: the paths file is missing, and the player
        is told to unpack the zip first."""
        m = self.program
        if not m.wine:
            self.skipTest("Explorer's zip folders are Windows")
        zip_folder = os.path.join(m.temp, "Temp1_zandrel.zip")
        os.makedirs(zip_folder)
        self.addCleanup(shutil.rmtree, zip_folder, True)
        shutil.copy2(m.exe, zip_folder)
        windows_folder = "C:\\users\\%s\\Temp\\Temp1_zandrel.zip" % getpass.getuser()
        path = m.path_arg(self.write("r.wotreplay", make_replay()))
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                result = m.run(path, locale=locale, program=windows_folder + "\\zandrel.exe")
                report = self.report(path, "0.9.14", "2016032521")[:-1]
                paths_file = windows_folder + "\\wot_paths.ini"
                lines = ["Looked for the paths file wot_paths.ini here:", "  " + paths_file,
                         "The program was started from the temporary folder, most likely "
                         "straight from a zip file: extract the zip into a folder first and "
                         "start the programs from there, zandrel-setup first."] if english else [
                    "Файл путей wot_paths.ini ищется здесь:", "  " + paths_file,
                    "Программа запущена из временной папки, видимо прямо из zip-архива: "
                    "сначала распакуйте архив в папку и запускайте программы оттуда, первой "
                    "zandrel-setup."]
                self.expect_error_after(
                    result, self.in_english(report) if english else report,
                    "^" + re.escape('Cannot open file "%s". ' % paths_file)
                    + r"\S[^\r\n]*[^.\s]"
                    + re.escape(m.shown("".join("\r\n" + line for line in lines) + "\r\n"))
                    + "$")

    def test_a_paths_file_held_open_for_writing(self):
        if not self.program.wine:
            self.skipTest("share modes are Windows")
        holder = subprocess.Popen([self.program.wine, ARGS.hold_file,
                                   self.program.path_arg(self.program.paths_file), "read"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            self.assertEqual(holder.stdout.readline().strip(), b"ready")
            self.expect_unopenable_paths_file()
        finally:
            holder.communicate(b"\n", timeout=30)

    def expect_unopenable_paths_file(self):
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path)
        messages = [BANNER, "- файла реплея  = " + path, "- версия из xml = 0.9.14",
                    "- дата боя      = 2016032521"]
        prefix = 'Cannot open file "%s". ' % self.program.path_arg(self.program.paths_file)
        self.expect_error_after(result, messages,
                                "^" + re.escape(prefix) + r"\S[^\r\n]*[^.\s]\r\n$")

    def test_a_row_naming_a_missing_client(self):
        self.program.write_paths_file("0.9.14=" + self.program.path_arg(self.scratch) + "\n")
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path)
        self.expect_messages(result, self.exe_not_found(self.report(path, "0.9.14", "2016032521",
                                                 self.program.path_arg(self.scratch)))
                              + self.hint("0.9.14"), 1)

    def test_a_link_to_the_program_finds_the_paths_file_beside_the_program(self):
        if self.program.wine:
            self.skipTest("POSIX links")
        link = os.path.join(self.scratch, "zandrel-link")
        os.symlink(self.program.exe, link)
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path, program=link)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)

    def test_a_client_of_the_same_release(self):
        client = self.program.path_arg(self.program.client)
        # Paths file, replay version, then the row of the same release that
        # serves, or the error and the nearest versions with a client.
        cases = [
            ("1.14.0.0={client}\n1.14.0.5=%s\n1.15.0.0={client}\n" % NOWHERE, "1.14.0.3",
             "1.14.0.0"),
            ("0.9.15={client}\n0.9.15.1={client}\n", "0.9.15.0.1", "0.9.15"),
            ("0.9.15={client}\n0.9.15.1={client}\n", "0.9.15.1.1", "0.9.15.1"),
            ("0.9.14={client}\n0.9.14 common test= {client} \n", "0.9.14.0.1 Common Test",
             "0.9.14 common test"),
            # A date row that serves the battle still decides.
            ("2030010100=%s\n1.14.0.0={client}\n" % NOWHERE, "1.14.0.3",
             (NOWHERE, EXE_NOT_FOUND, "1.14.0.0", "нет")),
            # So does the replay's own row, even when its client is missing.
            ("1.14.0.3=%s\n1.14.0.0={client}\n1.14.0.4={client}\n" % NOWHERE, "1.14.0.3",
             (NOWHERE, EXE_NOT_FOUND, "1.14.0.0", "1.14.0.4")),
            # Another release is no choice, and neither is a missing client.
            ("1.14.0.0={client}\n1.14.1.5=%s\n1.15.0.0={client}\n" % NOWHERE, "1.14.1.0",
             ("", NO_SUITABLE_EXE, "1.14.0.0", "1.15.0.0")),
        ]
        for paths, version, outcome in cases:
            with self.subTest(paths=paths, version=version):
                self.program.write_paths_file(paths)
                self.program.forget_received()
                path = self.versioned_replay(version)
                result = self.program.run(path)
                if isinstance(outcome, str):
                    messages = self.success(path, version, "2021041419")
                    messages.insert(-2, SAME_RELEASE + outcome)
                    self.expect_messages(result, messages, 0)
                    self.expect_started_with(path)
                else:
                    exe, error, lower, higher = outcome
                    report = self.report(path, version, "2021041419", self.program.row_file(exe))
                    report = self.exe_not_found(report) if error == EXE_NOT_FOUND else report + [error]
                    self.expect_messages(result, report + self.hint(version, lower, higher), 1)

    def stand_in_beside(self, folder):
        """A copy of the stand-in client in folder; its path and the file where
        it records its start."""
        os.makedirs(folder, exist_ok=True)
        exe = os.path.join(folder, os.path.basename(self.program.client))
        shutil.copy2(ARGS.client, exe)
        return exe, os.path.join(folder, "received.txt")

    def test_a_relative_row_names_a_file_beside_the_paths_file(self):
        # The replay is opened from a downloads folder holding clients at the
        # rows' names too: those are never started.
        downloads = os.path.join(self.scratch, "downloads")
        sep = "\\" if self.program.wine else "/"
        name = os.path.basename(self.program.client)
        _, decoy = self.stand_in_beside(os.path.join(downloads, "clients"))
        self.stand_in_beside(os.path.join(downloads, "elsewhere"))
        _, self.program.received_file = self.stand_in_beside(
            os.path.join(self.program.app, "clients"))
        beside = self.program.path_arg(self.program.app) + sep
        replay = self.write("downloads/r.wotreplay", make_replay())
        for row in ["clients" + sep + name, "." + sep + "clients" + sep + name]:
            with self.subTest(row=row):
                self.program.write_paths_file("0.9.14=" + row + "\n")
                self.program.forget_received()
                result = self.program.run(replay, cwd=downloads)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521",
                                                         beside + row)
                                     + ["- Версия EXE   = " + self.program.client_version], 0)
                self.expect_started_with(replay)
                self.assertFalse(os.path.exists(decoy))
        # The rows of the same release and the nearest versions are judged
        # by the same rule.
        self.program.write_paths_file("1.14.0.0=clients%s%s\n1.15.0.0=elsewhere%s%s\n"
                                      % (sep, name, sep, name))
        exe = beside + "clients" + sep + name
        replay = self.versioned_replay("1.14.0.3", "downloads/r.wotreplay")
        self.program.forget_received()
        result = self.program.run(replay, cwd=downloads)
        messages = self.report(replay, "1.14.0.3", "2021041419", exe)
        messages.insert(-1, SAME_RELEASE + "1.14.0.0")
        self.expect_messages(result, messages + [
            "- Версия EXE   = " + self.program.client_version], 0)
        self.expect_started_with(replay)
        replay = self.versioned_replay("1.14.1.0", "downloads/r.wotreplay")
        result = self.program.run(replay, cwd=downloads)
        self.expect_messages(result, self.report(replay, "1.14.1.0", "2021041419", "")
                             + [NO_SUITABLE_EXE] + self.hint("1.14.1.0", "1.14.0.0", "нет"), 1)
        self.assertFalse(os.path.exists(decoy))

    def test_a_paths_file_that_is_no_file_or_too_large(self):
        self.linux_only()
        path = self.write("r.wotreplay", make_replay())
        paths = self.program.paths_file
        report = [BANNER, "- файла реплея  = " + path, "- версия из xml = 0.9.14",
                  "- дата боя      = 2016032521"]
        not_a_file = 'Cannot open file "%s". Not a regular file' % paths
        for what, plant, error in [
                ("link to /dev/zero", lambda: os.symlink("/dev/zero", paths), not_a_file),
                ("fifo", lambda: os.mkfifo(paths), not_a_file),
                ("folder", lambda: os.mkdir(paths), 'Cannot open file "%s". Is a directory' % paths),
                ("a byte over the limit",
                 lambda: os.truncate(self.write("app/wot_paths.ini", b""), (64 << 20) + 1),
                 TOO_LARGE + "\r\n" + paths)]:
            with self.subTest(what=what):
                self.remove_entry(paths)
                plant()
                result = self.program.run(path)
                self.expect_messages(result, report + [error], 1)
        # A file of exactly the limit is still read.
        self.remove_entry(paths)
        self.program.write_paths_file("0.9.14={client}\n")
        os.truncate(paths, 64 << 20)
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)

    def test_a_version_row_after_one_of_the_same_name_is_named_as_without_effect(self):
        m = self.program
        path = m.path_arg(self.write("r.wotreplay", make_replay()))
        rows = ("# clients\n"
                "0.9.14={client}\n"
                "1111111111=" + NOWHERE + "\n"
                "0.9.14 =" + NOWHERE + "\n"
                "0.9.14.1=" + NOWHERE + "\n"
                "0.9.14=" + NOWHERE + "\n"
                "\n"
                "0.9.14=\n")
        # An empty row of the version first: the dates choose, and no row
        # of the version decides.
        empty_first = "0.9.14=\n2100010100={client}\n0.9.14=" + NOWHERE + "\n"
        for text, shadowed in [(rows, [6, 8]), (empty_first, [])]:
            m.write_paths_file(text)
            for locale, english in self.both_languages():
                with self.subTest(text=text, english=english):
                    m.forget_received()
                    result = m.run(path, locale=locale)
                    if english:
                        lines = ["- line %d (0.9.14) is ignored: line 2 already sets this version"
                                 % line for line in shadowed]
                    else:
                        lines = ["- строка %d (0.9.14) не действует: решает строка 2" % line
                                 for line in shadowed]
                    messages = self.success(path, "0.9.14", "2016032521")
                    if english:
                        messages = self.in_english(messages)
                    messages[-2:-2] = lines
                    self.expect_messages(result, messages, 0)
                    self.expect_started_with(path)


if __name__ == "__main__":
    main()
