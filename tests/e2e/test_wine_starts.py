#!/usr/bin/env python3
"""A Windows client started by the Linux program: through wine in its prefix,
with the Wine of its Lutris game or its bottle, by a drive-letter row, and
the hand-off file and the replay where it looks. Steam's clients have a file
of their own, test_steam_starts.py."""

import getpass
import os
import re
import shutil
import stat
import sys
import tempfile
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, main, make_replay, make_wine_prefix, ProgramTest, recorded_lines)


class WineStartTest(ProgramTest):
    def test_a_windows_client_starts_through_wine_in_its_prefix(self):
        if self.program.wine:
            self.skipTest("the Linux way to a Windows client")
        prefix, client = self.windows_client_in_prefix()
        bin_dir, record = self.stand_in_wine()
        self.program.write_paths_file("0.9.14=" + client + "\n")
        outside = self.write("my replays/r 1.wotreplay", make_replay())
        inside = os.path.join(os.path.dirname(client), "replays", "r 2.wotreplay")
        os.makedirs(os.path.dirname(inside))
        shutil.copy2(outside, inside)
        path = os.environ["PATH"]
        for replay, windows in [(outside, "Z:" + outside.replace("/", "\\")),
                                (inside, "C:\\Games\\WoT\\replays\\r 2.wotreplay")]:
            with self.subTest(replay=replay):
                if os.path.exists(record):
                    os.remove(record)
                result = self.program.run(replay, path=bin_dir + ":" + path)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", client)
                                     + ["- Версия EXE   = 1.12.0.743"], 0)
                self.assertEqual(recorded_lines(record),
                                 ["WINEPREFIX=" + prefix, client, windows])
        # Without wine on the PATH the run says so. An empty or relative entry
        # names the current folder, here the replay's, whose wine is never
        # started.
        os.remove(record)
        shutil.copy2(os.path.join(bin_dir, "wine"), os.path.dirname(outside))
        for path in ["/nonexistent", ":/nonexistent", "/nonexistent:", ".:/nonexistent"]:
            with self.subTest(path=path):
                result = self.program.run(outside, path=path, cwd=os.path.dirname(outside))
                self.expect_messages(
                    result, self.report(outside, "0.9.14", "2016032521", client)
                    + ["- Версия EXE   = 1.12.0.743",
                       "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"], 1)
        # Without /bin on the PATH the stand-in could not move its record.
        self.expect_never_started([({"path": "empty entries"}, record + ".part")])

    def recording_wine(self, path, record):
        """A stand-in wine at path that writes its own path, WINEPREFIX and
        its arguments, a line each, to the record."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$0" "WINEPREFIX=$WINEPREFIX" "$@"'
                    ' > "%s.part" && mv "%s.part" "%s"\n' % (record, record, record))
        os.chmod(path, 0o755)

    def test_lutris_and_bottles_clients_start_with_their_own_wine(self):
        """A prefix started with a Wine other than its own can be upgraded by
        it and broken: each tool's client starts with the tool's Wine."""
        if self.program.wine:
            self.skipTest("the Linux way to a Windows client")
        home = os.path.join(self.scratch, "home")
        data = os.path.join(home, ".local", "share")
        record = os.path.join(self.scratch, "wine-record.txt")
        path_wine = os.path.join(self.scratch, "bin", "wine")
        self.recording_wine(path_wine, record)

        def client_in(folder):
            exe = os.path.join(folder, "WorldOfTanks.exe")
            os.makedirs(folder, exist_ok=True)
            shutil.copy2(ARGS.pe_fixture, exe)
            return exe

        def write(path, text):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

        # A bottle whose runner is one of Bottles' own, and one of the system's wine.
        bottles = os.path.join(data, "bottles")
        caffe = os.path.join(bottles, "runners", "caffe-7.20", "bin", "wine")
        bottle = os.path.join(bottles, "bottles", "WoT")
        write(os.path.join(bottle, "bottle.yml"), "Name: WoT\nPath: WoT\nRunner: caffe-7.20\n")
        in_bottle = client_in(os.path.join(bottle, "drive_c", "Games", "World_of_Tanks_EU"))
        system_bottle = os.path.join(bottles, "bottles", "System")
        write(os.path.join(system_bottle, "bottle.yml"), "Runner: sys-wine-9.0\n")
        in_system_bottle = client_in(os.path.join(system_bottle, "drive_c", "Games", "WoT"))
        # Lutris games: one with its Wine build, one with the system's, and
        # one whose client is outside its prefix (the newer folder).
        lutris_wine = os.path.join(data, "lutris", "runners", "wine", "lutris-GE-8", "bin", "wine")
        lutris_prefix = os.path.join(self.scratch, "lutris games", "world-of-tanks")
        write(os.path.join(home, ".config", "lutris", "games", "world-of-tanks-1.yml"),
              "game:\n  exe: drive_c/Games/World_of_Tanks_EU/WorldOfTanks.exe\n"
              "  prefix: %s\nname: World of Tanks\nrunner: wine\nsystem: {}\n"
              "wine:\n  version: lutris-GE-8\n" % lutris_prefix)
        in_lutris = client_in(os.path.join(lutris_prefix, "drive_c", "Games",
                                           "World_of_Tanks_EU"))
        plain_prefix = os.path.join(self.scratch, "lutris games", "plain")
        write(os.path.join(home, ".config", "lutris", "games", "plain-2.yml"),
              "game:\n  prefix: '%s'\nwine:\n  version: system\n" % plain_prefix)
        in_plain = client_in(os.path.join(plain_prefix, "drive_c", "WoT"))
        outside_prefix = os.path.join(self.scratch, "lutris games", "outside")
        os.makedirs(os.path.join(outside_prefix, "drive_c"))
        disk = os.path.join(self.scratch, "disk", "Tanks")
        write(os.path.join(data, "lutris", "games", "outside-3.yml"),
              'game:\n  exe: "%s/WorldOfTanks.exe"\n  prefix: %s\n'
              "wine:\n  version: lutris-GE-8\n" % (disk, outside_prefix))
        outside = client_in(disk)
        replay = self.write("my replays/r 1.wotreplay", make_replay())
        in_prefix_replay = os.path.join(outside_prefix, "drive_c", "r.wotreplay")
        shutil.copy2(replay, in_prefix_replay)
        env = {"HOME": home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": None}
        path = os.path.dirname(path_wine) + ":" + os.environ["PATH"]
        z = "Z:" + replay.replace("/", "\\")
        cases = [(in_bottle, replay, caffe, bottle, z),
                 (in_system_bottle, replay, path_wine, system_bottle, z),
                 (in_lutris, replay, lutris_wine, lutris_prefix, z),
                 (in_plain, replay, path_wine, plain_prefix, z),
                 (outside, in_prefix_replay, lutris_wine, outside_prefix, "C:\\r.wotreplay")]
        for runner in [caffe, lutris_wine]:
            self.recording_wine(runner, record)
        for exe, arg, wine, prefix, windows in cases:
            with self.subTest(exe=exe):
                if os.path.exists(record):
                    os.remove(record)
                self.program.write_paths_file("0.9.14=" + exe + "\n")
                result = self.program.run(arg, path=path, env_changes=env)
                self.expect_messages(result, self.report(arg, "0.9.14", "2016032521", exe)
                                     + ["- Версия EXE   = 1.12.0.743"], 0)
                self.assertEqual(recorded_lines(record),
                                 [wine, "WINEPREFIX=" + prefix, exe, windows])
        # A runner that is gone starts nothing, not even the wine on the PATH.
        # Any of them would write the one record, which stays: one wait for
        # both runs.
        os.remove(record)
        unstarted = []
        for exe, runner in [(in_bottle, caffe), (in_lutris, lutris_wine)]:
            with self.subTest(missing=runner):
                os.remove(runner)
                self.program.write_paths_file("0.9.14=" + exe + "\n")
                result = self.program.run(replay, path=path, env_changes=env)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", exe)
                                     + ["- Версия EXE   = 1.12.0.743",
                                        "Ошибка: Wine игры не найден:", runner], 1)
                unstarted.append(({"missing": runner}, record))
        self.expect_never_started(unstarted, grace=0.3)

    def test_a_drive_letter_row_names_a_file_in_the_wine_prefix(self):
        self.linux_only()
        prefix = self.program.wine_prefix
        disk = os.path.join(self.scratch, "games disk")
        for drive, target in [("g:", disk), ("d:", "../drive_d"),
                              ("e:", os.path.join(self.scratch, "unplugged"))]:
            os.symlink(target, os.path.join(prefix, "dosdevices", drive))
        for folder in [os.path.join(disk, "Games", "WoT"), os.path.join(prefix, "drive_d", "WoT"),
                       os.path.join(prefix, "drive_c", "Games", "WoT")]:
            os.makedirs(folder)
            shutil.copy2(ARGS.pe_fixture, os.path.join(folder, "WorldOfTanks.exe"))
        bin_dir, record = self.stand_in_wine()
        downloads = os.path.join(self.scratch, "downloads")
        replay = self.write("downloads/r.wotreplay", make_replay())
        windows_replay = "Z:" + replay.replace("/", "\\")
        # A home whose ~/.wine serves when WINEPREFIX is not set.
        home = os.path.join(self.scratch, "home")
        os.symlink(disk, os.path.join(make_wine_prefix(os.path.join(home, ".wine")),
                                      "dosdevices", "g:"))
        in_disk = os.path.join(disk, "Games", "WoT", "WorldOfTanks.exe")
        shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                               "wot_paths.ini")
        # The row, the environment, and the file it names, or the path
        # through the missing drive with no client started.
        cases = [
            ("G:\\Games\\WoT\\WorldOfTanks.exe", {}, in_disk, True),
            ("g:/Games/WoT/WorldOfTanks.exe", {}, in_disk, True),
            ("C:\\Games\\WoT\\WorldOfTanks.exe", {},
             os.path.join(prefix, "drive_c", "Games", "WoT", "WorldOfTanks.exe"), True),
            ("d:\\WoT\\WorldOfTanks.exe", {},
             os.path.join(prefix, "drive_d", "WoT", "WorldOfTanks.exe"), True),
            ("Z:" + in_disk.replace("/", "\\"), {}, in_disk, True),
            ("G:\\Games\\WoT\\WorldOfTanks.exe", {"WINEPREFIX": None, "HOME": home},
             in_disk, True),
            ("H:\\Games\\WoT\\WorldOfTanks.exe", {},
             os.path.join(prefix, "dosdevices", "h:", "Games", "WoT", "WorldOfTanks.exe"), False),
            # A relative WINEPREFIX is wine's from the current folder.
            ("H:\\Games\\WoT\\WorldOfTanks.exe", {"WINEPREFIX": "../default prefix"},
             os.path.join(downloads, "..", "default prefix", "dosdevices", "h:", "Games", "WoT",
                          "WorldOfTanks.exe"), False),
            ("E:\\WoT\\WorldOfTanks.exe", {},
             os.path.join(self.scratch, "unplugged", "WoT", "WorldOfTanks.exe"), False),
            ("G:\\Games\\WoT\\WorldOfTanks.exe", {"WINEPREFIX": None, "HOME": self.scratch},
             os.path.join(self.scratch, ".wine", "dosdevices", "g:", "Games", "WoT",
                          "WorldOfTanks.exe"), False),
            (None, {}, os.path.join(prefix, "dosdevices", "g:", "Games", "World_of_Tanks_0.9.14",
                                    "WorldOfTanks.exe"), False),
        ]
        for row, changes, exe, found in cases:
            with self.subTest(row=row, changes=changes):
                if row is None:  # the shipped paths file names drive G:, which has no game here
                    self.remove_entry(os.path.join(prefix, "dosdevices", "g:"))
                    shutil.copy2(shipped, self.program.paths_file)
                    row = "g:\\Games\\World_of_Tanks_0.9.14\\WorldOfTanks.exe"
                else:
                    self.program.write_paths_file("0.9.14=" + row + "\n")
                # A client at the row's name in the current folder is never taken.
                decoy = os.path.join(downloads, row)
                os.makedirs(os.path.dirname(decoy), exist_ok=True)
                shutil.copy2(ARGS.client, decoy)
                decoy = os.path.join(os.path.dirname(decoy), "received.txt")
                for old in [record, decoy, self.program.handoff]:
                    self.remove_entry(old)
                result = self.program.run(replay, cwd=downloads, env_changes=changes,
                                          path=bin_dir + ":" + os.environ["PATH"])
                report = self.report(replay, "0.9.14", "2016032521", exe)
                if not found:
                    self.expect_messages(result, self.exe_not_found(report)
                                         + self.hint("0.9.14"), 1)
                    self.assertFalse(os.path.exists(record))
                    continue
                self.expect_messages(result, report + ["- Версия EXE   = 1.12.0.743"], 0)
                self.assertEqual(recorded_lines(record), [
                    "WINEPREFIX=" + ("" if changes else prefix), exe, windows_replay])
                with open(self.program.handoff, "rb") as f:
                    self.assertEqual(f.read(), ("[1.12.0.743]\r\n%s\r\n"
                                                % windows_replay).encode("cp1251"))
                self.assertFalse(os.path.exists(decoy))

    def test_the_hand_off_file_goes_where_the_wine_client_looks(self):
        self.linux_only()
        prefix = os.path.join(self.scratch, "wine prefix")
        client = os.path.join(prefix, "drive_c", "Games", "WoT", "WorldOfTanks.exe")
        bin_dir, _ = self.stand_in_wine()
        self.program.write_paths_file("0.9.14=" + client + "\n")
        outside = self.write("мои реплеи/бой 1.wotreplay", make_replay())
        inside = os.path.join(os.path.dirname(client), "replays", "r 2.wotreplay")
        users = os.path.join(prefix, "drive_c", "users")

        def user_reg(profile, temp):
            """user.reg as Wine writes it for the profile, with TEMP or none."""
            return ("WINE REGISTRY Version 2\n\n[Environment] 1\n"
                    + ("" if temp is None else '"TEMP"=%s\n' % temp)
                    + '\n[Volatile Environment] 1\n"HOMEDRIVE"="C:"\n'
                    '"HOMEPATH"="\\\\users\\\\%s"\n"USERNAME"="%s"\n\n' % (profile, profile))

        wine_temp = 'str(2):"%USERPROFILE%\\\\AppData\\\\Local\\\\Temp"'
        # user.reg's profile and TEMP (no user.reg when None), the temporary
        # folders under users, USER and LOGNAME, and where the file goes
        # (None: the Linux temporary folder).
        cases = [
            (("player", wine_temp), ["player/AppData/Local/Temp"], "player", None,
             "player/AppData/Local/Temp"),
            (("player", wine_temp), ["player/AppData/Local/Temp"], "someone", None,
             "player/AppData/Local/Temp"),
            (("player", '"C:\\\\users\\\\player\\\\My Temp"'),
             ["player/My Temp", "player/Temp"], "player", None, "player/My Temp"),
            (("player", None), ["player/AppData/Local/Temp"], "player", None,
             "player/AppData/Local/Temp"),
            (("player", '"C:\\\\nowhere"'), ["player/AppData/Local/Temp"], "player", None,
             "player/AppData/Local/Temp"),
            (None, ["player/Temp", "player/AppData/Local/Temp"], "player", None, "player/Temp"),
            # Without USER, the account's name: never LOGNAME.
            (None, ["player/AppData/Local/Temp"], None, "player", None),
            (None, [getpass.getuser() + "/AppData/Local/Temp"], None, "player",
             getpass.getuser() + "/AppData/Local/Temp"),
            (None, ["player/AppData/Local/Temp", "someone/AppData/Local/Temp"], "someone",
             "player", "someone/AppData/Local/Temp"),
            # A plain prefix's programs run as steamuser only where its user.reg
            # says so: steamuser is Proton's.
            (("steamuser", wine_temp), ["steamuser/AppData/Local/Temp"], "player", None,
             "steamuser/AppData/Local/Temp"),
            (None, ["steamuser/AppData/Local/Temp"], "player", None, None),
            # Another user's profile is no one's the client runs as.
            (None, ["player/AppData/Local/Temp"], "someone", None, None),
            (("player", '"C:\\\\nowhere"'), ["player/AppData/Local/Temp"], "someone", "other",
             None),
            (None, ["player/Temp"], None, None, None),
        ]
        for registry, folders, user, logname, expected in cases:
            self.remove_entry(prefix)
            make_wine_prefix(prefix)
            os.makedirs(os.path.dirname(inside))
            shutil.copy2(ARGS.pe_fixture, client)
            shutil.copy2(outside, inside)
            for folder in folders:
                os.makedirs(os.path.join(users, folder))
            if registry:
                with open(os.path.join(prefix, "user.reg"), "w") as f:
                    f.write(user_reg(*registry))
            target = (os.path.join(users, expected) if expected else self.program.temp)
            for replay, windows in [(outside, "Z:" + outside.replace("/", "\\")),
                                    (inside, "C:\\Games\\WoT\\replays\\r 2.wotreplay")]:
                with self.subTest(registry=registry, folders=folders, user=user,
                                  logname=logname, replay=replay):
                    for old in [self.program.handoff, os.path.join(target, "WotReplayVersion.txt")]:
                        self.remove_entry(old)
                    result = self.program.run(replay, path=bin_dir + ":" + os.environ["PATH"],
                                              env_changes={"USER": user, "LOGNAME": logname})
                    self.expect_messages(result, self.report(replay, "0.9.14", "2016032521",
                                                             client)
                                         + ["- Версия EXE   = 1.12.0.743"], 0)
                    with open(os.path.join(target, "WotReplayVersion.txt"), "rb") as f:
                        self.assertEqual(f.read(), b"[1.12.0.743]\r\n"
                                         + windows.encode("cp1251") + b"\r\n")
                    if expected:
                        self.assertFalse(os.path.exists(self.program.handoff))

    def wine_prefix_with_recording_wine(self):
        """A prefix laid out as Wine lays it out, the client in it, and a
        stand-in wine on a PATH of its own that records its WINEPREFIX and
        arguments. Returns the client, the prefix's temporary folder, the
        PATH and the record's path."""
        prefix, client = self.windows_client_in_prefix()
        temp = os.path.join(prefix, "drive_c", "users", "player", "AppData", "Local", "Temp")
        os.makedirs(temp)
        bin_dir, record = self.stand_in_wine()
        self.program.write_paths_file("0.9.14=" + client + "\n")
        return client, temp, bin_dir + ":" + os.environ["PATH"], record

    def run_wine_client(self, replay, client, temp, path, record):
        """Runs the program on the replay for the Windows client; the hand-off
        file's second line and what the stand-in wine got."""
        if os.path.exists(record):
            os.remove(record)
        result = self.program.run(replay, path=path, env_changes={"USER": "player"})
        self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", client)
                             + ["- Версия EXE   = 1.12.0.743"], 0)
        started = recorded_lines(record)
        with open(os.path.join(temp, "WotReplayVersion.txt"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[0], b"[1.12.0.743]")
        self.assertEqual(lines[2:], [b""])
        return lines[1], started

    def test_a_path_windows_1251_cannot_spell_reaches_the_wine_client_as_a_link(self):
        self.linux_only()
        client, temp, path, record = self.wine_prefix_with_recording_wine()
        prefix = os.path.join(self.scratch, "wine prefix")
        windows_temp = "C:\\users\\player\\AppData\\Local\\Temp\\"
        day = 24 * 60 * 60
        now = int(time.time())
        # Earlier runs' copies, two days old and a minute old: a link to an
        # old replay has the replay's old times, so only its name tells.
        old = os.path.join(temp, "zandrel-%d-1.wotreplay" % (now - 2 * day))
        fresh = os.path.join(temp, "zandrel-%d-1.mtreplay" % (now - 60))
        # The player's own files, and entries that are no copies of ours.
        players = os.path.join(temp, "my battle.wotreplay")
        old_folder = os.path.join(temp, "zandrel-%d-2.wotreplay" % (now - 2 * day))
        old_link = os.path.join(temp, "zandrel-%d-3.wotreplay" % (now - 2 * day))
        elsewhere = os.path.join(self.program.temp, "zandrel-%d-1.wotreplay" % (now - 2 * day))
        for planted in [old, fresh, players, elsewhere]:
            self.write(planted, b"earlier")
            os.utime(planted, (now - 2 * day, now - 2 * day))
        os.mkdir(old_folder)
        os.symlink(players, old_link)

        odd = self.write("\u0141\u00f3d\u017a \u4e2d\u6587/r 1.wotreplay", make_replay())
        os.utime(odd, (now - 3 * day, now - 3 * day))
        # The player's alone: by a second name no one else reads it either.
        os.chmod(odd, 0o600)
        before = int(time.time())
        line, started = self.run_wine_client(odd, client, temp, path, record)
        after = int(time.time())
        name = line.decode("ascii")[len(windows_temp):]
        self.assertTrue(line.startswith(windows_temp.encode("ascii")), line)
        stamp = re.fullmatch(r"zandrel-(\d+)-1\.wotreplay", name)
        self.assertIsNotNone(stamp, name)
        self.assertTrue(before <= int(stamp.group(1)) <= after, name)
        self.assertEqual(started, ["WINEPREFIX=" + prefix, client, line.decode("ascii")])
        # The same file, by a second name: nothing copied, nothing changed.
        link = os.path.join(temp, name)
        self.assertTrue(os.path.samefile(link, odd))
        with open(odd, "rb") as f:
            self.assertEqual(f.read(), make_replay())
        self.assertFalse(os.path.exists(old))
        for kept in [fresh, players, elsewhere, old_folder, old_link]:
            self.assertTrue(os.path.lexists(kept), kept)
        with open(players, "rb") as f:
            self.assertEqual(f.read(), b"earlier")

        # Another file system: a copy, and an .mtreplay stays one.
        if os.path.isdir("/dev/shm") and os.stat("/dev/shm").st_dev != os.stat(temp).st_dev:
            elsewhere_temp = tempfile.mkdtemp(prefix="zandrel-e2e-", dir="/dev/shm")
            self.addCleanup(shutil.rmtree, elsewhere_temp, ignore_errors=True)
            shutil.rmtree(temp)
            os.symlink(elsewhere_temp, temp)
            mt = self.write("\u0141\u00f3d\u017a \u4e2d\u6587/\u03a9.mtreplay", make_replay())
            line, started = self.run_wine_client(mt, client, temp, path, record)
            name = line.decode("ascii")[len(windows_temp):]
            self.assertRegex(name, r"^zandrel-\d+-1\.mtreplay$")
            self.assertEqual(started[2], line.decode("ascii"))
            copy = os.path.join(elsewhere_temp, name)
            self.assertFalse(os.path.samefile(copy, mt))
            self.assertEqual(os.stat(copy).st_mode & 0o777, 0o600)
            with open(copy, "rb") as f:
                self.assertEqual(f.read(), make_replay())

        # A path the code page spells is handed over as it is, with no copy.
        spelt = self.write("\u0418\u0433\u0440\u044b/\u0431\u043e\u0439.wotreplay",
                           make_replay())
        copies = sorted(os.listdir(temp))
        line, started = self.run_wine_client(spelt, client, temp, path, record)
        windows = "Z:" + spelt.replace("/", "\\")
        self.assertEqual(line, windows.encode("cp1251"))
        self.assertEqual(started[2], windows)
        self.assertEqual(sorted(os.listdir(temp)), copies)

    def test_a_replay_others_may_read_reaches_the_wine_client_as_a_private_copy(self):
        """A link would be the very file with its own rights, readable where
        the replay's folder kept others out: the client gets a copy only the
        player reads. A run that fails after making it leaves none."""
        self.linux_only()
        client, temp, path, record = self.wine_prefix_with_recording_wine()
        windows_temp = "C:\\users\\player\\AppData\\Local\\Temp\\"
        private = os.path.join(self.scratch, "\u4e2d\u6587 private")
        os.mkdir(private, 0o700)
        for mode, owner in [(0o644, os.getuid()), (0o640, os.getuid()), (0o600, 1)]:
            with self.subTest(mode=oct(mode), owner=owner):
                replay = self.write(os.path.join(private, "r %o.wotreplay" % mode), make_replay())
                os.chmod(replay, mode)
                if owner != os.getuid():
                    if os.geteuid() != 0:
                        continue
                    os.chown(replay, owner, -1)
                line, _ = self.run_wine_client(replay, client, temp, path, record)
                name = line.decode("ascii")[len(windows_temp):]
                self.assertRegex(name, r"^zandrel-\d+-\d+\.wotreplay$")
                copy = os.path.join(temp, name)
                self.assertFalse(os.path.samefile(copy, replay))
                info = os.stat(copy)
                self.assertEqual((stat.S_IMODE(info.st_mode), info.st_uid), (0o600, os.geteuid()))
                with open(copy, "rb") as f:
                    self.assertEqual(f.read(), make_replay())
                self.assertEqual(stat.S_IMODE(os.stat(replay).st_mode), mode)
                os.remove(copy)
        # The run fails after the copy is made: no wine to start it, or no
        # hand-off file to write.
        replay = os.path.join(private, "r 644.wotreplay")
        handoff = os.path.join(temp, "WotReplayVersion.txt")
        for failure, run_path, error in [
                ("no wine", "/nonexistent",
                 "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"),
                ("no hand-off file", path, None)]:
            with self.subTest(failure=failure):
                for left in os.listdir(temp):
                    self.remove_entry(os.path.join(temp, left))
                if error is None:
                    os.mkdir(handoff)
                result = self.program.run(replay, path=run_path, env_changes={"USER": "player"})
                self.assertEqual(result.returncode, 1)
                if error:
                    self.assertIn(error, result.stdout.decode())
                self.assertEqual([n for n in os.listdir(temp) if n.startswith("zandrel-")], [])
                if error is None:
                    os.rmdir(handoff)


if __name__ == "__main__":
    main()
