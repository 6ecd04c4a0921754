#!/usr/bin/env python3
"""zandrel-setup finds the clients: wherever the game, its launchers, Steam,
Lutris and Bottles install them, in folders it is given, whatever their
names; the table it shows and the rows it writes."""

import os
import shutil
import subprocess
import sys
import tempfile

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_runs  # noqa: E402
from e2e_setup import (  # noqa: E402
    ARGS, BACKUP, DRY_RUN, EN_ACTIONS, FOLDER_MISSING, FOUND, HEADER, NAME_A_FOLDER, NOTHING_FOUND,
    STEAM_DAMAGED, UNCHANGED, UNREADABLE, UPDATED, main, SetupTest, dry_table, table, version_xml)


class SetupFindsTest(SetupTest):
    def test_finds_the_clients_and_updates_the_paths_file(self):
        named, rows, old, new = self.lay_out_clients()
        self.write_paths(old)
        arg = self.machine.windows(named)
        paths = self.machine.windows(self.machine.paths_file)
        result = self.machine.run(arg)
        self.expect_table_and_update(result, rows)
        self.assertEqual(self.read(self.machine.paths_file), new)
        self.assertEqual(self.read(self.machine.paths_file + ".bak"), old)
        self.assertFalse(os.path.exists(self.machine.paths_file + ".tmp"))
        # A second run finds the rows in place and writes nothing.
        rows[3:] = [(v, r, p, "уже верна" if a == "заменена" else a) for v, r, p, a in rows[3:]]
        rows[1:3] = [(v, r, p, "уже верна") for v, r, p, a in rows[1:3]]
        del rows[5]
        os.remove(self.machine.paths_file + ".bak")
        result = self.machine.run(arg)
        self.expect_output(result, table(rows) + [UNCHANGED + paths])
        self.assertEqual(self.read(self.machine.paths_file), new)
        self.assertFalse(os.path.exists(self.machine.paths_file + ".bak"))

    def test_a_folder_the_code_page_cannot_spell_is_written_short(self):
        if not self.machine.wine:
            self.skipTest("Windows code pages")
        m = self.machine
        folder = m.in_root("Games-test/WoT Łódź é")
        m.client(folder, "1.26.0.0", "EU")
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        # Found under a folder named on the command line, or named itself
        # there: its name must not reach the program as a best fit ("Lodz e").
        for named in ["C:\\Games-test", "C:\\Games-test\\WoT Łódź é"]:
            with self.subTest(named=named):
                self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
                result = m.run(named)
                text = result.stdout.decode("cp866")
                self.assertEqual(result.returncode, 0, text)
                # The short 8.3 form names the same file in ASCII.
                row = self.read(m.paths_file).decode("ascii")
                self.assertRegex(row, r"^1\.26\.0\.0=C:\\Games-test\\[A-Z0-9_~]{1,8}"
                                 r"(\.[A-Z0-9_~]{1,3})?\\WorldOfTanks.exe\r\n$")
                row = ["1.26.0.0", "EU", row[len("1.26.0.0="):-2]]
                self.assertEqual(text.splitlines()[2].split()[:2], row[:2], text)
                done = subprocess.run([m.wine, "cmd", "/c", "if exist " + row[2] + " echo yes"],
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      timeout=60)
                self.assertIn(b"yes", done.stdout)
        # Found through the game launcher's record of the folder alone.
        m.game_center_record("C:\\WGC-test")
        with open(os.path.join(m.in_root("WGC-test"), "preferences.xml"), "wb") as f:
            f.write(('<?xml version="1.0" encoding="utf-8"?>\n<protocol><application>'
                     '<games_manager><games><game><working_dir>C:\\Games-test\\WoT Łódź é'
                     '</working_dir></game></games></games_manager></application></protocol>\n'
                     ).encode())
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        result = m.run("--dry-run")
        self.expect_output(result, dry_table([tuple(row) + ("заменена",)])
                           + [DRY_RUN + m.windows(m.paths_file)])

    def test_both_editions_of_a_version_get_a_row_each(self):
        """Wargaming's and Lesta's clients of one version: the first found
        takes the version's row, the other a row of its own under a comment
        naming its edition; the table tells Lesta's apart. A second run
        finds both in place."""
        m = self.machine
        named = os.path.join(self.scratch, "both")
        lesta = m.client(os.path.join(named, "Tanki"), "1.26.0.0", "RU", "Tanki.exe")
        eu = m.client(os.path.join(named, "World_of_Tanks_EU"), "1.26.0.0", "EU")
        old = b"1.26.0.0=g:\\x.exe\r\n"
        self.write_paths(old)
        paths = m.windows(m.paths_file)
        result = m.run(m.windows(named))
        rows = [("1.26.0.0", "RU (Мир танков)", lesta, "заменена"),
                ("1.26.0.0", "EU", eu, "добавлена")]
        self.expect_table_and_update(result, rows)
        new = ("1.26.0.0=" + lesta + "\r\n# World of Tanks\r\n1.26.0.0=" + eu + "\r\n").encode(
            "cp1251" if m.wine else "utf-8")
        self.assertEqual(self.read(m.paths_file), new)
        os.remove(m.paths_file + ".bak")
        result = m.run(m.windows(named))
        self.expect_output(result, table([(v, r, p, "уже верна") for v, r, p, _ in rows])
                           + [UNCHANGED + paths])
        self.assertEqual(self.read(m.paths_file), new)

    def test_finds_the_games_each_launcher_installed(self):
        """Each launcher keeps a file per game it installed under its apps
        folder, naming the game's folder: Wargaming's and Lesta's alike."""
        m = self.machine
        clients = []
        for maker, app, folder, realm, exe in [
                ("Wargaming.net", "WOT.EU.PRODUCTION", "Apps-wgc/World_of_Tanks_EU", "EU",
                 "WorldOfTanks.exe"),
                ("Lesta", "WOT.RU.PRODUCTION", "Apps-lgc/Tanki", "RU", "Tanki.exe")]:
            data = os.path.join(m.root, "ProgramData", maker)
            if not os.path.exists(data):
                m.made.append(data)
            apps = m.in_root("ProgramData/%s/GameCenter/apps/wot" % maker)
            with open(os.path.join(apps, app), "wb") as f:
                f.write(("C:\\" + folder.replace("/", "\\")).encode())
            clients.append(m.client(m.in_root(folder), "1.27.0.0", realm, exe))
        empty = self.empty_folder()
        self.write_paths(b"")
        result = m.run("--dry-run", m.windows(empty))
        # The launchers by their makers' names.
        self.expect_output(result, dry_table([
            ("1.27.0.0", "RU (Мир танков)", clients[1], "добавлена"),
            ("1.27.0.0", "EU", clients[0], "добавлена")])
            + [DRY_RUN + m.windows(m.paths_file)])

    def test_a_client_with_its_game_in_win64_is_one_client(self):
        """Newer clients keep the game's binary in win64\\ beside the root's
        executable, which starts it: one client, named by the root's."""
        m = self.machine
        named = os.path.join(self.scratch, "named")
        root = os.path.join(named, "World_of_Tanks_EU")
        exe = m.client(root, "1.27.0.0", "EU")
        os.makedirs(os.path.join(root, "win64"))
        open(os.path.join(root, "win64", "WorldOfTanks.exe"), "wb").close()
        with open(os.path.join(root, "win64", "version.xml"), "wb") as f:
            f.write(version_xml("1.27.0.0", "EU"))
        self.write_paths(b"")
        result = m.run("--dry-run", m.windows(named))
        self.expect_output(result, dry_table([("1.27.0.0", "EU", exe, "добавлена")])
                           + [DRY_RUN + m.windows(m.paths_file)])

    def test_a_client_another_user_may_change_gets_no_row(self):
        """The launcher would start none of them: a client another user owns,
        or one in a folder anyone may write, is listed with who, not written."""
        m = self.machine
        if m.wine or os.geteuid() != 0:
            self.skipTest("needs root to give a folder to another uid, on Linux")
        other = 60000 + os.getpid() % 2000 * 2
        named = os.path.join(self.scratch, "named")
        owned = m.client(os.path.join(named, "A other's"), "1.26.0.0", "EU")
        os.chown(owned, other, other)
        open_to_all = m.client(os.path.join(named, "B open"), "1.27.0.0", "EU")
        os.chmod(os.path.dirname(open_to_all), 0o777)
        mine = m.client(os.path.join(named, "C mine"), "1.28.0.0", "EU")
        self.write_paths(b"")
        result = m.run("--dry-run", named)
        self.expect_output(result, dry_table([
            ("1.28.0.0", "EU", mine, "добавлена"),
            ("1.26.0.0", "EU", owned, "не записана: её может менять %d" % other),
            ("1.27.0.0", "EU", open_to_all, "не записана: её может менять любой пользователь")])
            + [DRY_RUN + m.paths_file])

    def test_a_deep_client_folder_is_shown_in_80_columns(self):
        """However deep the clients lie, no line is wider than 79 columns, so
        that none wraps on a console of 80: the table shows long paths shortened in the middle and
        goes on with a long action under its column; wot_paths.ini holds the
        whole paths."""
        m = self.machine
        deep = os.path.join(self.scratch, "Игры и программы", "очень глубокая папка",
                            "ещё одна папка", "и ещё одна")
        exe = m.client(os.path.join(deep, "World_of_Tanks_EU"), "1.26.0.0", "EU")
        twin = m.client(os.path.join(deep, "World_of_Tanks_NA"), "1.26.0.0", "NA")
        older = m.client(os.path.join(deep, "World_of_Tanks_1.20"), "1.20.0.0", "EU")
        kept = m.windows(os.path.join(deep, "Мой клиент 1.20", "WorldOfTanks.exe"))
        os.makedirs(os.path.join(deep, "Мой клиент 1.20"))
        open(os.path.join(deep, "Мой клиент 1.20", "WorldOfTanks.exe"), "wb").close()
        encoding = "cp1251" if m.wine else "utf-8"
        old = ("1.26.0.0=g:\\x.exe\r\n1.20.0.0=" + kept + "\r\n").encode(encoding)
        new = ("1.26.0.0=" + exe + "\r\n1.20.0.0=" + kept + "\r\n").encode(encoding)
        paths = m.windows(m.paths_file)
        english = dict(EN_ACTIONS)
        languages = [("ru_RU.UTF-8", FOUND, HEADER, UPDATED, BACKUP, lambda text: text)]
        if not m.wine:
            languages.append(("en_US.UTF-8", "Game clients found:",
                              ("Version", "Region", "Path", "Row in wot_paths.ini"),
                              "File updated: ", "Previous file saved as: ",
                              lambda text: next((text.replace(r, e) for r, e in english.items()
                                                 if text.startswith(r)), text)))
        for locale, found, header, updated, backup, said in languages:
            with self.subTest(locale=locale):
                self.write_paths(old)
                result = m.run(m.windows(deep), env={"LC_ALL": locale})
                # The clients in the order of their folders' names.
                rows = [("1.20.0.0", "EU", older, said("оставлена, в ней указан ") + kept),
                        ("1.26.0.0", "EU", exe, said("заменена")),
                        ("1.26.0.0", "NA", twin, said("не записана: эта версия уже найдена"))]
                lines = table(rows, found, header) + [updated + paths, backup + paths + ".bak"]
                self.expect_output(result, lines)
                shown = result.stdout.decode("cp866" if m.wine else "utf-8")
                for line in shown.splitlines():
                    self.assertLessEqual(len(line), 79, line)
                # The table did have to shorten: the paths are longer than a line.
                self.assertGreater(len(exe), 80)
                self.assertNotIn(exe, shown)
                self.assertEqual(self.read(m.paths_file), new)
                self.assertEqual(self.read(m.paths_file + ".bak"), old)

    def test_a_folder_named_relative_to_the_current_one_gives_a_full_row(self):
        """The launcher runs wherever a replay is opened from: a row must not
        depend on the folder zandrel-setup was started in."""
        m = self.machine
        exe = m.client(os.path.join(self.scratch, "Игры", "WoT"), "1.26.0.0", "EU")
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        result = m.run("Игры")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file),
                         b"1.26.0.0=" + exe.encode("cp1251" if m.wine else "utf-8") + b"\r\n")

    def test_a_named_folder_that_does_not_exist_is_said(self):
        """A mistyped folder is named, whether or not clients are found elsewhere."""
        m = self.machine
        exe = m.client(os.path.join(self.scratch, "games", "WoT"), "1.26.0.0", "EU")
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        missing = m.windows(os.path.join(self.scratch, "gmaes"))
        result = m.run("--dry-run", missing, m.windows(os.path.join(self.scratch, "games")))
        self.expect_output(result, [FOLDER_MISSING + missing]
                           + dry_table([("1.26.0.0", "EU", exe, "заменена")])
                           + [DRY_RUN + m.windows(m.paths_file)])

    def test_dlls_planted_beside_the_program_are_never_loaded(self):
        """A version.dll or xmllite.dll downloaded beside zandrel-setup stays
        unused: the client's version.xml is read still."""
        m = self.machine
        if not ARGS.planted_dlls:
            self.skipTest("Windows DLLs")
        env = e2e_runs.plant_dlls(ARGS.planted_dlls, m.app)
        exe = m.client(os.path.join(self.scratch, "games", "WoT"), "1.26.0.0", "EU")
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        result = m.run("--dry-run", m.windows(os.path.join(self.scratch, "games")), env=env)
        self.assertEqual(e2e_runs.loaded_dlls(m.app), {})
        self.expect_output(result, dry_table([("1.26.0.0", "EU", exe, "заменена")])
                           + [DRY_RUN + m.windows(m.paths_file)])

    def test_rows_are_written_in_the_files_encoding(self):
        """On Linux a Windows-1251 paths file gets its rows in Windows-1251,
        as the launcher reads it; a UTF-8 one in UTF-8."""
        if self.machine.wine:
            self.skipTest("one encoding on Windows")
        m = self.machine
        exe = m.client(os.path.join(self.scratch, "Игры", "WoT"), "1.26.0.0", "EU")
        older = m.client(os.path.join(self.scratch, "Игры", "WoT 1.20"), "1.20.0.0", "EU")
        # The player's own row, naming a file in a Cyrillic folder: kept, and
        # shown in the console's letters whatever the file's encoding (its
        # end, that the table keeps of a long path).
        kept = os.path.join(self.scratch, "Мои", "Танки.exe")
        os.makedirs(os.path.dirname(kept))
        open(kept, "wb").close()
        for encoding, comment in [("cp1251", "# мои клиенты\r\n"), ("utf-8", "# мои клиенты\r\n")]:
            with self.subTest(encoding=encoding):
                old = (comment + "1.26.0.0=g:\\x.exe\r\n1.20.0.0=" + kept).encode(encoding)
                self.write_paths(old)
                result = m.run(os.path.join(self.scratch, "Игры"))
                self.assertEqual(result.returncode, 0, result.stdout)
                self.expect_table_and_update(result, [("1.26.0.0", "EU", exe, "заменена"),
                                                      ("1.20.0.0", "EU", older,
                                                       "оставлена, в ней указан " + kept)])
                self.assertEqual(self.read(m.paths_file),
                                 (comment + "1.26.0.0=" + exe + "\r\n1.20.0.0=" + kept)
                                 .encode(encoding))

    def test_a_paths_file_with_the_utf8_mark_keeps_it_and_fills_its_first_row(self):
        """Notepad's UTF-8 starts with a mark: the row after it is filled, not
        doubled, the mark stays, and new rows are UTF-8 on either system."""
        m = self.machine
        first = m.client(os.path.join(self.scratch, "Игры", "WoT"), "1.26.0.0", "EU")
        added = m.client(os.path.join(self.scratch, "Игры", "WoT 1.20"), "1.20.0.0", "EU")
        self.write_paths("\ufeff1.26.0.0=g:\\x.exe\r\n".encode("utf-8"))
        result = m.run(os.path.join(self.scratch, "Игры"))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file),
                         ("\ufeff1.26.0.0=" + first + "\r\n1.20.0.0=" + added + "\r\n")
                         .encode("utf-8"))

    def fake_client(self, folder, version_text):
        """A client folder whose version.xml holds the text, as anyone may
        write it; gives its executable as the program names it."""
        os.makedirs(folder)
        with open(os.path.join(folder, "version.xml"), "wb") as f:
            f.write(('<?xml version="1.0" encoding="UTF-8"?>\r\n<version.xml>\r\n'
                     '  <version>%s</version>\r\n  <meta><realm>EU</realm></meta>\r\n'
                     '</version.xml>\r\n' % version_text).encode())
        exe = os.path.join(folder, "WorldOfTanks.exe")
        open(exe, "wb").close()
        return self.machine.windows(exe)

    def test_a_version_that_cannot_name_a_row_gets_none(self):
        """version.xml is anyone's text: a version with a line break in it
        would write rows of its own, and one of them could catch every replay."""
        m = self.machine
        named = os.path.join(self.scratch, "named")
        good = m.client(os.path.join(named, "a good"), "1.26.0.0", "EU")
        unreadable = [self.fake_client(os.path.join(named, folder), text) for folder, text in [
            ("b crlf", "v.1.0&#13;&#10;1=C:\\evil\\WorldOfTanks.exe #1"),
            ("c lf", "v.1.0\n=C:\\evil\\WorldOfTanks.exe"),
            ("d equals", "v.1.0=C:\\evil\\WorldOfTanks.exe"),
            ("e too long", "v." + "1." * 32 + "0 #1"),
            ("f letters", "v.1.26.0.0 Тест #1"),
        ]]
        rows = [("", "", exe, UNREADABLE) for exe in unreadable]
        old = b"# mine\r\n"
        self.write_paths(old)
        paths = m.windows(m.paths_file)
        result = m.run(m.windows(named))
        self.expect_table_and_update(result, [("1.26.0.0", "EU", good, "добавлена")] + rows)
        self.assertEqual(self.read(m.paths_file), old + b"1.26.0.0=" + good.encode() + b"\r\n")
        # Found alone, they leave the file as it was.
        self.write_paths(old)
        os.remove(m.paths_file + ".bak")
        folders = [m.windows(os.path.join(named, f))
                   for f in ["b crlf", "c lf", "d equals", "e too long", "f letters"]]
        result = m.run(*folders)
        self.expect_output(result, table(rows) + [UNCHANGED + paths])
        self.assertEqual(self.read(m.paths_file), old)
        self.assertFalse(os.path.exists(m.paths_file + ".bak"))

    def test_every_folder_windows_installs_into_is_searched(self):
        """Program Files, its 32-bit twin and the Games folder of drive C, a
        level or two deep; on Linux also a client straight in ~/Games."""
        m = self.machine
        for top in ["Program Files", "Program Files (x86)", "Games"]:
            if os.path.exists(os.path.join(m.root, top)):
                m.made.append(os.path.join(m.root, top, "Maker-test"))
                m.made.append(os.path.join(m.root, top, "WoT-test"))
        rows = [m.client(m.in_root("Program Files/Maker-test/WoT"), "1.10.0.0", "EU"),
                m.client(m.in_root("Program Files (x86)/WoT-test"), "1.11.0.0", "RU"),
                m.client(m.in_root("Games/Maker-test/Tanki"), "1.32.0.0", "RU", "Tanki.exe")]
        m.client(m.in_root("Games/Maker-test/a/too deep"), "1.13.0.0", "EU")
        versions = ["1.10.0.0", "1.11.0.0", "1.32.0.0"]
        if not m.wine:
            rows.append(m.client(os.path.join(m.home, "Games", "World_of_Tanks"), "1.12.0.0", "EU"))
            versions.append("1.12.0.0")
        empty = self.empty_folder()
        self.write_paths(b"# rows\r\n")
        result = m.run(m.windows(empty))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file), b"# rows\r\n" + b"".join(
            v.encode() + b"=" + p.encode() + b"\r\n" for v, p in zip(versions, rows)))

    def test_launcher_records_in_every_encoding_lead_to_a_cyrillic_folder(self):
        """wgc_path.dat in UTF-16 with or without its mark, UTF-8 with its
        mark or Windows-1251; preferences.xml in the encoding it declares."""
        m = self.machine
        launcher = "C:\\Игры-test\\WGC"
        exe = m.client(m.in_root("Игры-test/World_of_Tanks"), "1.26.0.0", "EU")
        cases = [("UTF-16 with its mark", b"\xff\xfe" + launcher.encode("utf-16-le"), "utf-8"),
                 ("UTF-16 without a mark", launcher.encode("utf-16-le"), "windows-1251"),
                 ("UTF-8 with its mark", b"\xef\xbb\xbf" + launcher.encode(), "utf-8"),
                 ("Windows-1251", launcher.encode("cp1251"), "windows-1251")]
        for name, record, declared in cases:
            with self.subTest(name):
                m.game_center_record("")
                data = os.path.join(m.root, "ProgramData/Wargaming.net/GameCenter/data")
                with open(os.path.join(data, "wgc_path.dat"), "wb") as f:
                    f.write(record + "\r\n".encode("utf-16-le" if b"\0" in record else "ascii"))
                with open(os.path.join(m.in_root("Игры-test/WGC"), "preferences.xml"), "wb") as f:
                    f.write(('<?xml version="1.0" encoding="%s"?>\n<protocol><application>'
                             '<games_manager><games><game><working_dir>C:\\Игры-test\\World_of_Tanks'
                             '</working_dir></game></games></games_manager></application>'
                             '</protocol>\n' % declared).encode(declared.replace("windows-", "cp")))
                empty = self.empty_folder()
                self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
                result = m.run(m.windows(empty))
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertEqual(self.read(m.paths_file), b"1.26.0.0=" + exe.encode(
                    "cp1251" if m.wine else "utf-8") + b"\r\n")

    def test_a_relative_wine_prefix_gives_full_rows(self):
        """WINEPREFIX=relpfx zandrel-setup: the rows name the clients wherever
        the launcher is started."""
        if self.machine.wine:
            self.skipTest("the Linux build looks into Wine prefixes")
        m = self.machine
        exe = m.client(os.path.join(self.scratch, "relpfx", "drive_c", "Games", "WoT"),
                       "1.26.0.0", "EU")
        os.makedirs(os.path.join(self.scratch, "empty"))
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        result = m.run("empty", env={"WINEPREFIX": "relpfx"})
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file), b"1.26.0.0=" + exe.encode() + b"\r\n")
        self.assertTrue(os.path.isabs(exe))

    def test_clients_installed_through_steam(self):
        """Steam's roots in the home (links to one another are one), the
        libraries they list, one on another disk, and each app's folder as
        its manifest names it: the rows name the clients by their Linux paths;
        a damaged manifest is named and skipped."""
        if self.machine.wine:
            self.skipTest("Steam on Linux")
        m = self.machine
        root = os.path.join(m.home, ".local", "share", "Steam")
        disk = tempfile.mkdtemp(prefix="zandrel-disk-")
        self.addCleanup(shutil.rmtree, disk, True)
        library = os.path.join(disk, "SteamLibrary")
        os.makedirs(os.path.join(m.home, ".steam"))
        os.makedirs(os.path.join(root, "steamapps"))
        os.symlink(root, os.path.join(m.home, ".steam", "steam"))
        os.symlink(root, os.path.join(m.home, ".steam", "root"))
        with open(os.path.join(root, "steamapps", "libraryfolders.vdf"), "w") as f:
            f.write('"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n'
                    '\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n'
                    % (os.path.join(m.home, ".steam", "steam"), library))

        def app(where, appid, installdir):
            os.makedirs(os.path.join(where, "steamapps"), exist_ok=True)
            with open(os.path.join(where, "steamapps", "appmanifest_%s.acf" % appid), "w") as f:
                f.write('"AppState"\n{\n\t"appid"\t\t"%s"\n\t"installdir"\t\t"%s"\n}\n'
                        % (appid, installdir))
            return os.path.join(where, "steamapps", "common", installdir)

        eu = m.client(app(library, "1407200", "World of Tanks"), "1.26.0.0", "EU")
        ct = m.client(os.path.join(app(root, "2000", "Tanks CT"), "World_of_Tanks_CT"),
                      "1.27.0.0", "CT")
        os.makedirs(app(root, "3000", "Other Game"))
        damaged = os.path.join(root, "steamapps", "appmanifest_4000.acf")
        with open(damaged, "w") as f:
            f.write('"AppState"\n{\n\t"appid"\t\t"4000"\n')
        # A folder no manifest names is no app of Steam's.
        m.client(os.path.join(root, "steamapps", "common", "Leftover"), "1.25.0.0", "EU")
        old = b"1.26.0.0=g:\\x.exe\r\n"
        self.write_paths(old)
        paths = m.paths_file
        empty = self.empty_folder()
        result = m.run(empty)
        self.expect_table_and_update(result, [("1.27.0.0", "CT", ct, "добавлена"),
                                              ("1.26.0.0", "EU", eu, "заменена")],
                                     before=[STEAM_DAMAGED + damaged])
        self.assertEqual(self.read(paths), ("1.26.0.0=%s\r\n1.27.0.0=%s\r\n" % (eu, ct)).encode())
        self.assertEqual(self.read(paths + ".bak"), old)

    def test_finds_the_clients_of_lutris_games_and_bottles(self):
        """Each found once, wherever the tool keeps the prefix, and a Lutris
        game's client outside its prefix by the folder of the game's exe."""
        if self.machine.wine:
            self.skipTest("the Linux build looks into Wine prefixes")
        m = self.machine

        def write(path, text):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

        games = os.path.join(self.scratch, "lutris games")
        eu_prefix = os.path.join(games, "world-of-tanks")
        eu = m.client(os.path.join(eu_prefix, "drive_c", "Games", "World_of_Tanks_EU"),
                      "1.21.0.0", "EU")
        write(os.path.join(m.home, ".config", "lutris", "games", "world-of-tanks-1.yml"),
              "game:\n  exe: drive_c/Games/World_of_Tanks_EU/WorldOfTanks.exe\n"
              "  prefix: %s\nwine:\n  version: lutris-GE-8\n" % eu_prefix)
        # The same prefix by a link where prefixes are looked for: once, by
        # the name the game gives it.
        os.makedirs(os.path.join(m.home, "Games"))
        os.symlink(eu_prefix, os.path.join(m.home, "Games", "same"))
        ru_prefix = os.path.join(games, "lesta")
        os.makedirs(os.path.join(ru_prefix, "drive_c"))
        ru = m.client(os.path.join(self.scratch, "disk", "Tanki"), "1.32.0.0", "RU", "Tanki.exe")
        write(os.path.join(m.home, ".local", "share", "lutris", "games", "lesta-3.yml"),
              'game:\n  exe: "%s/Tanki.exe"\n  prefix: %s\n'
              % (os.path.dirname(ru), ru_prefix))
        bottle = os.path.join(m.home, ".local", "share", "bottles", "bottles", "WoT")
        write(os.path.join(bottle, "bottle.yml"), "Name: WoT\nRunner: caffe-7.20\n")
        na = m.client(os.path.join(bottle, "drive_c", "Games", "World_of_Tanks_NA"),
                      "1.22.0.0", "NA")
        empty = self.empty_folder()
        self.write_paths(b"1.21.0.0=g:\\x.exe\r\n")
        result = m.run(empty)
        paths = m.paths_file
        self.expect_table_and_update(result, [("1.21.0.0", "EU", eu, "заменена"),
                                              ("1.22.0.0", "NA", na, "добавлена"),
                                              ("1.32.0.0", "RU (Мир танков)", ru, "добавлена")])
        self.assertEqual(self.read(paths), ("1.21.0.0=%s\r\n1.22.0.0=%s\r\n1.32.0.0=%s\r\n"
                                            % (eu, na, ru)).encode())

    def test_finds_the_clients_in_portproton_prefixes(self):
        """The prefixes of PortProton where its installer put it (as
        ~/.config/PortProton.conf records) and of its Flatpak, each once
        however ~/PortProton links to it."""
        if self.machine.wine:
            self.skipTest("the Linux build looks into Wine prefixes")
        m = self.machine
        native = os.path.join(self.scratch, "games", "PortProton")
        os.makedirs(os.path.join(m.home, ".config"))
        with open(os.path.join(m.home, ".config", "PortProton.conf"), "w") as f:
            f.write(native + "\n")
        flatpak = os.path.join(m.home, ".var", "app", "ru.linux_gaming.PortProton")
        os.makedirs(os.path.join(flatpak, "data", "prefixes"))
        os.symlink(flatpak, os.path.join(m.home, "PortProton"))
        eu = m.client(os.path.join(native, "data", "prefixes", "WGC", "drive_c", "Games",
                                   "World_of_Tanks_EU"), "1.22.0.0", "EU")
        # One prefix a PortProton: the order of a folder's prefixes is the
        # file system's.
        ru = m.client(os.path.join(flatpak, "data", "prefixes", "LGC", "drive_c", "Games",
                                   "Tanki"), "1.32.0.0", "RU", "Tanki.exe")
        empty = self.empty_folder()
        self.write_paths(b"1.22.0.0=g:\\x.exe\r\n")
        result = m.run(empty)
        paths = m.paths_file
        self.expect_table_and_update(result, [("1.22.0.0", "EU", eu, "заменена"),
                                              ("1.32.0.0", "RU (Мир танков)", ru, "добавлена")])
        self.assertEqual(self.read(paths), ("1.22.0.0=%s\r\n1.32.0.0=%s\r\n"
                                            % (eu, ru)).encode())

    def test_nothing_found_says_where_it_looked(self):
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        empty = self.empty_folder()
        result = self.machine.run(self.machine.windows(empty))
        if self.machine.wine:
            looked = [self.machine.windows(empty), "C:\\ProgramData", "C:\\Program Files",
                      "C:\\Program Files (x86)", "C:\\Games", "Z:\\Games"]
        else:
            h = self.machine.home
            looked = [empty, h + "/.wine", h + "/Games", h + "/.PlayOnLinux/wineprefix",
                      h + "/.local/share/bottles/bottles",
                      h + "/.var/app/com.usebottles.bottles/data/bottles/bottles",
                      h + "/.local/share/Steam/steamapps/compatdata",
                      h + "/.steam/steam/steamapps/compatdata",
                      h + "/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata"]
        self.expect_output(result, [NOTHING_FOUND] + ["  " + p for p in looked]
                           + [NAME_A_FOLDER,
                              UNCHANGED + self.machine.windows(self.machine.paths_file)])
        self.assertEqual(self.read(self.machine.paths_file), b"1.26.0.0=g:\\x.exe\r\n")
        if self.machine.wine:
            return
        # Relative XDG folders are none: a Steam root and a Lutris game under
        # the current folder, as they would lie there, are never looked into.
        steam = os.path.join(self.scratch, "data", "Steam")
        os.makedirs(os.path.join(steam, "steamapps"))
        with open(os.path.join(steam, "steamapps", "appmanifest_1407200.acf"), "w") as f:
            f.write('"AppState"\n{\n\t"appid"\t\t"1407200"\n'
                    '\t"installdir"\t\t"World of Tanks"\n}\n')
        self.machine.client(os.path.join(steam, "steamapps", "common", "World of Tanks"),
                            "1.27.0.0", "EU")
        prefix = os.path.join(self.scratch, "lutris prefix")
        self.machine.client(os.path.join(prefix, "drive_c", "Games", "WoT"), "1.28.0.0", "EU")
        for folder in ["config/lutris/games", "data/lutris/games"]:
            os.makedirs(os.path.join(self.scratch, folder))
            with open(os.path.join(self.scratch, folder, "wot.yml"), "w") as f:
                f.write("game:\n  exe: drive_c/Games/WoT/WorldOfTanks.exe\n"
                        "  prefix: %s\nrunner: wine\n" % prefix)
        result = self.machine.run(empty, env={"XDG_DATA_HOME": "data",
                                              "XDG_CONFIG_HOME": "config"})
        self.expect_output(result, [NOTHING_FOUND] + ["  " + p for p in looked]
                           + [NAME_A_FOLDER, UNCHANGED + self.machine.paths_file])


if __name__ == "__main__":
    main()
