#!/usr/bin/env python3
"""The temporary folder and what lies in it: the folder the user chose, a
private one per user, one taken by another user, links, fifos and other
users' files at the program's names, and earlier runs' copies."""

import getpass
import itertools
import os
import shutil
import stat
import subprocess
import sys
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, ODD, REPLAY_NOT_FOUND, TEMP_REFUSED, WRITE_NO_RIGHT, WRITE_OTHER, main, make_replay,
    ProgramTest)


class HomeSafetyTest(ProgramTest):
    def test_a_link_planted_at_the_log_name_is_not_followed(self):
        if self.program.wine:
            self.skipTest("POSIX links")
        victim = self.write("victim", b"precious")
        os.rmdir(self.program.temp)
        os.mkdir(self.program.temp, 0o1777)
        # A link to a folder survives the deletion of the old log.
        os.symlink(self.scratch, self.program.log)
        result = self.program.run("missing.wotreplay")
        text = BANNER + "\r\n" + REPLAY_NOT_FOUND + "\r\nmissing.wotreplay\r\n"
        self.assertEqual(result.stdout, self.program.console(text))
        self.assertEqual(result.returncode, 1)
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"precious")
        os.remove(self.program.log)
        os.symlink(victim, self.program.log)
        result = self.program.run("missing.wotreplay")
        self.assertEqual(result.stdout, self.program.console(text))
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"precious")

    def test_a_temporary_folder_the_code_page_cannot_spell(self):
        path = self.write("r.wotreplay", make_replay())
        if not self.program.wine:
            self.program.use_temp(os.path.join(self.scratch, "tmp " + ODD))
            self.expect_a_run_through_the_temporary_folder(path)
            return
        # Windows takes TEMP and TMP from the user's environment in the
        # registry, and so does Wine for each program it starts.
        user_temp = os.path.dirname(self.program.temp.rstrip("/"))
        self.program.use_temp(os.path.join(self.program.temp, "tmp " + ODD))
        windows_temp = "C:\\users\\%s\\Temp\\tmp %s" % (getpass.getuser(), ODD)
        saved = os.path.join(self.scratch, "environment.reg")
        before = self.program.wine_tool("reg", "query", "HKCU\\Environment")
        self.program.wine_tool("reg", "export", "HKCU\\Environment",
                               self.program.path_arg(saved), "/y")
        try:
            for name in ["TEMP", "TMP"]:
                self.program.wine_tool("reg", "add", "HKCU\\Environment", "/v", name,
                                       "/t", "REG_SZ", "/d", windows_temp, "/f")
            self.expect_a_run_through_the_temporary_folder(path)
        finally:
            for name in ["TEMP", "TMP"]:
                subprocess.run([self.program.wine, "reg", "delete", "HKCU\\Environment", "/v",
                                name, "/f"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=60)
            self.program.wine_tool("reg", "import", self.program.path_arg(saved))
            shutil.rmtree(self.program.temp, ignore_errors=True)
        self.assertEqual(self.program.wine_tool("reg", "query", "HKCU\\Environment"), before)
        self.assertTrue(os.path.isdir(user_temp))

    def expect_a_run_through_the_temporary_folder(self, path):
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def test_copies_over_a_day_old_are_removed_from_the_temporary_folder(self):
        # Natively the client's temporary folder is ours; under Wine, %TEMP%.
        day = 24 * 60 * 60
        now = int(time.time())
        temp = self.program.temp
        old = [os.path.join(temp, "zandrel-%d-1.wotreplay" % (now - 2 * day)),
               os.path.join(temp, "zandrel-%d-2.mtreplay" % (now - day - 120))]
        # A copy's dates may be the replay's: only the time in its name counts.
        kept = [os.path.join(temp, "zandrel-%d-1.wotreplay" % (now - 60)),
                os.path.join(temp, "my zandrel-%d-1.wotreplay" % (now - 2 * day)),
                os.path.join(temp, "zandrel-%d-1.WOTREPLAY" % (now - 2 * day)),
                os.path.join(temp, "zandrel-%d-1.wotreplay.txt" % (now - 2 * day))]
        for planted in old + kept:
            self.write(planted, b"earlier")
            os.utime(planted, (now - 2 * day, now - 2 * day))
        folder = os.path.join(temp, "zandrel-%d-3.wotreplay" % (now - 2 * day))
        os.mkdir(folder)
        self.addCleanup(self.remove_entry, folder)
        for planted in old + kept:
            self.addCleanup(self.remove_entry, planted)
        # The replay opened is never removed, though it has such a name.
        replay = os.path.join(temp, "zandrel-%d-4.wotreplay" % (now - 2 * day))
        self.write(replay, make_replay())
        self.addCleanup(self.remove_entry, replay)
        arg = self.program.path_arg(replay)
        result = self.program.run(arg)
        self.expect_messages(result, self.success(arg, "0.9.14", "2016032521"), 0)
        self.expect_started_with(arg)
        for gone in old:
            self.assertFalse(os.path.lexists(gone), gone)
        for entry in kept + [folder, replay]:
            self.assertTrue(os.path.lexists(entry), entry)

    def two_users(self):
        """Two uids of no one else, able to run the program and the client."""
        self.linux_only()
        if os.geteuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("needs root and setpriv to act as two users")
        first = 60000 + os.getpid() % 2000 * 2
        for folder in [self.scratch, self.program.app]:
            os.chmod(folder, 0o755)
        # Each may leave a record beside the client, and neither may replace
        # the client: a folder that anyone could change it in is refused.
        os.chmod(os.path.dirname(self.program.client), 0o1777)
        for user in [first, first + 1]:
            self.addCleanup(self.remove_entry, "/tmp/zandrel-%d" % user)
        return first, first + 1

    def expect_files_in(self, folder):
        """The log and the hand-off file are looked for in folder."""
        self.program.log = os.path.join(folder, "Zandrel.log.txt")
        self.program.handoff = os.path.join(folder, "WotReplayVersion.txt")

    def test_the_temporary_folder_the_user_chose(self):
        self.linux_only()
        path = self.write("r.wotreplay", make_replay())
        mine, runtime = self.write("mine/x", b""), self.write("runtime/x", b"")
        for changes, folder in [({}, self.program.temp),
                                ({"TMPDIR": os.path.dirname(mine) + "/"}, os.path.dirname(mine)),
                                ({"TMPDIR": None, "XDG_RUNTIME_DIR": os.path.dirname(runtime)},
                                 os.path.dirname(runtime)),
                                ({"TMPDIR": "", "XDG_RUNTIME_DIR": os.path.dirname(runtime)},
                                 os.path.dirname(runtime))]:
            with self.subTest(changes=changes):
                self.program.forget_received()
                self.expect_files_in(folder)
                result = self.program.run(path, env_changes=changes)
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
                self.expect_started_with(path)
        # A runtime folder that is not the user's own, or a relative one, is
        # none: the files go where they would without it.
        shared = os.path.dirname(self.write("shared runtime/x", b""))
        os.chmod(shared, 0o777)
        os.mkdir(os.path.join(self.scratch, "relative runtime"))
        refused = [shared, "relative runtime"]
        if os.geteuid() == 0:
            others = os.path.dirname(self.write("others runtime/x", b""))
            os.chown(others, 60000 + os.getpid() % 2000 * 2, -1)
            refused.append(others)
        for runtime in refused:
            with self.subTest(runtime=runtime):
                self.program.forget_received()
                self.expect_files_in("/tmp/zandrel-%d" % os.geteuid())
                result = self.program.run(path, cwd=self.scratch, env_changes={
                    "TMPDIR": None, "XDG_RUNTIME_DIR": runtime})
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
                self.expect_started_with(path)
                self.assertEqual([n for n in os.listdir(os.path.join(self.scratch, runtime))
                                  if n != "x"], [])

    def test_each_user_gets_a_private_folder_under_tmp(self):
        first, second = self.two_users()
        path = self.write("r.wotreplay", make_replay())
        for user in [first, second, first]:
            with self.subTest(user=user):
                self.program.forget_received()
                result = self.program.run(path, user=user,
                                          env_changes={"TMPDIR": None, "XDG_RUNTIME_DIR": None})
                folder = "/tmp/zandrel-%d" % user
                info = os.lstat(folder)
                self.assertTrue(stat.S_ISDIR(info.st_mode))
                self.assertEqual((info.st_uid, stat.S_IMODE(info.st_mode)), (user, 0o700))
                self.expect_files_in(folder)
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
                self.expect_started_with(path)

    def take_tmp_folder(self, taker, user, plant):
        """Puts at /tmp/zandrel-<user> what plant names, as another user
        (taker) or the user might have: a folder of the taker's, a link to a
        folder of the user's own, or a file of the user's own."""
        folder = "/tmp/zandrel-%d" % user
        own = os.path.join(self.scratch, "own folder")
        for entry in [folder, own]:
            self.remove_entry(entry)
        if plant == "others folder":
            os.mkdir(folder)
            os.chmod(folder, 0o777)
            os.chown(folder, taker, taker)
        elif plant == "link to own folder":
            os.mkdir(own, 0o700)
            os.chown(own, user, user)
            os.symlink(own, folder)
        else:
            with open(folder, "wb"):
                pass
            os.chown(folder, user, user)
        return folder

    def expect_tmp_folder_untouched(self, folder, plant):
        """The entry taken at /tmp is as it was: nothing made in or through it."""
        target = os.path.join(self.scratch, "own folder") if plant == "link to own folder" else folder
        if plant == "own file":
            self.assertEqual(os.path.getsize(folder), 0)
        else:
            self.assertEqual(os.listdir(target), [])

    def users_home(self, user):
        """A home folder of the user's own, without a .cache folder."""
        home = os.path.join(self.scratch, "home")
        self.remove_entry(home)
        os.mkdir(home, 0o755)
        os.chown(home, user, user)
        return home

    def test_a_tmp_folder_taken_by_another_gives_way_to_the_cache_folder(self):
        first, second = self.two_users()
        path = self.write("r.wotreplay", make_replay())
        # Each cache folder with the folders Zandrel makes on the way to it.
        for plant, cache in itertools.product(
                ["others folder", "link to own folder", "own file"],
                ["~/.cache", "$XDG_CACHE_HOME", "relative $XDG_CACHE_HOME"]):
            with self.subTest(plant=plant, cache=cache):
                folder = self.take_tmp_folder(first, second, plant)
                home = self.users_home(second)
                changes = {"TMPDIR": None, "XDG_RUNTIME_DIR": None, "HOME": home,
                           "XDG_CACHE_HOME": None}
                made = [os.path.join(home, ".cache")]
                if cache == "$XDG_CACHE_HOME":
                    made = [os.path.join(home, "deep"), os.path.join(home, "deep", "cache")]
                    changes["XDG_CACHE_HOME"] = made[-1] + "//"
                elif cache.startswith("relative"):
                    changes["XDG_CACHE_HOME"] = "deep/cache"
                fallback = os.path.join(made[-1], "zandrel")
                self.program.forget_received()
                result = self.program.run(path, user=second, env_changes=changes)
                self.expect_files_in(fallback)
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
                self.expect_started_with(path)
                for made_folder in made + [fallback]:
                    info = os.lstat(made_folder)
                    self.assertTrue(stat.S_ISDIR(info.st_mode), made_folder)
                    self.assertEqual((info.st_uid, stat.S_IMODE(info.st_mode)), (second, 0o700),
                                     made_folder)
                self.assertEqual(sorted(os.listdir(fallback)),
                                 ["WotReplayVersion.txt", "Zandrel.log.txt"])
                self.expect_tmp_folder_untouched(folder, plant)

    def test_a_tmp_folder_taken_by_another_is_refused_when_the_cache_folder_fails_too(self):
        first, second = self.two_users()
        path = self.write("r.wotreplay", make_replay())
        elsewhere = os.path.join(self.scratch, "elsewhere")

        def others_folder(fallback):
            os.mkdir(fallback, 0o777)
            os.chown(fallback, first, first)

        def link_to_own_folder(fallback):
            os.mkdir(elsewhere, 0o700)
            os.chown(elsewhere, second, second)
            os.symlink(elsewhere, fallback)

        def own_file(fallback):
            with open(fallback, "wb"):
                pass
            os.chown(fallback, second, second)

        def home_not_writable(fallback):
            cache = os.path.dirname(fallback)
            os.rmdir(cache)
            os.chown(os.path.dirname(cache), first, first)

        unstarted = []
        for case, (plant, cache_plant) in enumerate(itertools.product(
                ["others folder", "link to own folder", "own file"],
                [others_folder, link_to_own_folder, own_file, home_not_writable, None])):
            with self.subTest(plant=plant, cache_plant=cache_plant and cache_plant.__name__):
                folder = self.take_tmp_folder(first, second, plant)
                home = self.users_home(second)
                self.remove_entry(elsewhere)
                fallback = os.path.join(home, ".cache", "zandrel")
                changes = {"TMPDIR": None, "XDG_RUNTIME_DIR": None, "XDG_CACHE_HOME": None}
                if cache_plant:
                    changes["HOME"] = home
                    os.mkdir(os.path.dirname(fallback), 0o700)
                    os.chown(os.path.dirname(fallback), second, second)
                    cache_plant(fallback)
                    refused = [folder, fallback]
                else:
                    changes["HOME"] = None
                    refused = [folder]
                unstarted.append(({"plant": plant,
                                   "cache_plant": cache_plant and cache_plant.__name__},
                                  self.client_of_its_own("case %d" % case)))
                result = self.program.run(path, user=second, env_changes=changes)
                self.expect_console(result, self.report(path, "0.9.14", "2016032521")
                                    + ["- Версия EXE   = ", "\r\n".join([TEMP_REFUSED] + refused)],
                                    1)
                self.expect_tmp_folder_untouched(folder, plant)
                if cache_plant in [others_folder, link_to_own_folder]:
                    self.assertEqual(os.listdir(fallback), [])
        self.expect_never_started(unstarted)

    def test_another_users_entries_in_a_shared_folder_are_left_alone(self):
        first, second = self.two_users()
        shared = os.path.join(self.scratch, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        self.expect_files_in(shared)
        path = self.write("r.wotreplay", make_replay())

        def files():
            for name in [self.program.log, self.program.handoff]:
                with open(name, "wb") as f:
                    f.write(b"the first user's\r\n")
                os.chmod(name, 0o666)
                os.chown(name, first, first)

        def fifos():
            for name in [self.program.log, self.program.handoff]:
                os.mkfifo(name, 0o666)
                os.chown(name, first, first)

        unstarted = []
        for plant in [files, fifos]:
            with self.subTest(plant=plant.__name__):
                for name in os.listdir(shared):
                    os.remove(os.path.join(shared, name))
                plant()
                unstarted.append(({"plant": plant.__name__},
                                  self.client_of_its_own(plant.__name__)))
                result = self.program.run(path, user=second, env_changes={"TMPDIR": shared})
                self.expect_console(result, self.success(path, "0.9.14", "2016032521") + [
                    'Cannot create file "%s". Operation not permitted' % self.program.handoff,
                    WRITE_NO_RIGHT], 1)
                self.assertEqual(sorted(os.listdir(shared)),
                                 ["WotReplayVersion.txt", "Zandrel.log.txt"])
                if plant is files:
                    for name in [self.program.log, self.program.handoff]:
                        with open(name, "rb") as f:
                            self.assertEqual(f.read(), b"the first user's\r\n")
        self.expect_never_started(unstarted)

    def test_whatever_is_at_the_log_name_cannot_hang_or_divert_the_log(self):
        self.linux_only()
        victim = self.write("victim", b"precious")
        path = self.write("r.wotreplay", make_replay())
        log = self.program.log
        for what, plant, logged in [
                ("fifo", lambda: os.mkfifo(log), True),
                ("dangling link", lambda: os.symlink("/nonexistent", log), True),
                ("link", lambda: os.symlink(victim, log), True),
                ("hard link", lambda: os.link(victim, log), True),
                ("folder", lambda: os.makedirs(log + "/inside"), False)]:
            with self.subTest(what=what):
                self.remove_entry(self.program.log)
                plant()
                result = self.program.run(path)
                messages = self.success(path, "0.9.14", "2016032521")
                if logged:
                    self.expect_messages(result, messages, 0)
                else:
                    self.expect_console(result, messages, 0)
                    self.assertTrue(os.path.isdir(self.program.log + "/inside"))
                with open(victim, "rb") as f:
                    self.assertEqual(f.read(), b"precious")

    def test_whatever_is_at_the_hand_off_name_is_replaced_or_named(self):
        self.linux_only()
        victim = self.write("victim", b"precious")
        path = self.write("r.wotreplay", make_replay())
        handoff = self.program.handoff
        for what, plant in [("fifo", lambda: os.mkfifo(handoff)),
                            ("dangling link", lambda: os.symlink("/nonexistent", handoff)),
                            ("link", lambda: os.symlink(victim, handoff)),
                            ("hard link", lambda: os.link(victim, handoff))]:
            with self.subTest(what=what):
                self.program.forget_received()
                self.remove_entry(self.program.handoff)
                plant()
                result = self.program.run(path)
                self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
                self.expect_started_with(path)
                self.assertFalse(os.path.islink(self.program.handoff))
                with open(victim, "rb") as f:
                    self.assertEqual(f.read(), b"precious")
                self.assertEqual(sorted(os.listdir(self.program.temp)),
                                 ["WotReplayVersion.txt", "Zandrel.log.txt"])
        # A folder cannot be replaced by a file: the run names it and ends.
        self.program.forget_received()
        self.remove_entry(self.program.handoff)
        os.makedirs(self.program.handoff + "/inside")
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521") + [
            'Cannot create file "%s". Is a directory' % self.program.handoff, WRITE_OTHER], 1)
        self.assertIsNone(self.program.received(timeout=1))


    def test_what_another_user_may_change_is_never_started(self):
        """A client, the Wine that starts it or its prefix that another user
        owns or anyone may write, or a folder of them anyone may change: the
        run names it and whose it is, and starts nothing."""
        self.linux_only()
        if os.geteuid() != 0:
            self.skipTest("needs root to give a file to another uid")
        other = 60000 + os.getpid() % 2000 * 2
        path = self.write("r.wotreplay", make_replay())
        cases = []

        def case(name, change):
            record = self.client_of_its_own(name)
            prefix = os.path.join(self.scratch, name, "wine prefix")
            client = os.path.join(prefix, "drive_c", "WorldOfTanks.exe")
            os.makedirs(os.path.dirname(client))
            shutil.copy2(ARGS.pe_fixture, client)
            bin_dir = os.path.join(self.scratch, name, "bin")
            os.makedirs(bin_dir)
            wine = os.path.join(bin_dir, "wine")
            shutil.copy2(ARGS.client, wine)
            who, changed = change(self.program.client, client, wine, prefix)
            cases.append((name, self.program.client, client, bin_dir, record, who, changed))

        def owned(path):
            os.chown(path, other, other)
            return str(other), path

        def writable(path):
            os.chmod(path, os.stat(path).st_mode | 0o002)
            return "любой пользователь", path

        case("native client of another", lambda native, exe, wine, prefix: owned(native))
        case("native client anyone writes", lambda native, exe, wine, prefix: writable(native))
        case("folder anyone changes", lambda native, exe, wine, prefix:
             writable(os.path.dirname(native)))
        case("wine of another", lambda native, exe, wine, prefix: owned(wine))
        case("prefix of another", lambda native, exe, wine, prefix: owned(prefix))
        for name, native, windows_client, bin_dir, record, who, changed in cases:
            with self.subTest(case=name):
                exe = native if name.startswith(("native", "folder")) else windows_client
                self.program.write_paths_file("0.9.14=" + exe + "\n")
                result = self.program.run(path, path=bin_dir + ":/usr/bin:/bin")
                self.expect_messages(result, self.report(path, "0.9.14", "2016032521", exe) + [
                    "- Версия EXE   = " + ("1.12.0.743" if exe == windows_client
                                           else self.program.client_version),
                    "Ошибка: файл или папку может менять другой пользователь, клиент не запущен:",
                    "%s (%s)" % (changed, who)], 1)
        self.expect_never_started([({"case": name}, record)
                                   for name, _, _, _, record, _, _ in cases])


if __name__ == "__main__":
    main()
