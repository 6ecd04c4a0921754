#!/usr/bin/env python3
"""zandrel-setup writes the paths file safely: a dry run writes nothing; a
file missing, read-only, unreadable, private, linked, huge or near the
path limit; a write cut short or on a full disk; two set-ups at once."""

import fcntl
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_setup import (  # noqa: E402
    ARGS, BACKUP, COPY_KEPT, CREATED, DRY_RUN, STARTED_FROM, UPDATED, main, SetupTest, dry_table, table)


class SetupWritesTest(SetupTest):
    def test_a_paths_file_of_empty_lines_is_updated_within_three_times_its_size(self):
        """60 MiB of empty lines, under the file limit: the update needs no more
        than three times the file and 32 MiB, whatever the count of its lines."""
        if self.machine.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        m = self.machine
        exe = m.client(os.path.join(self.scratch, "Games", "WoT"), "1.26.0.0", "EU")
        empty = b"\r\n" * (30 << 20)
        self.write_paths(empty)
        result = m.run(os.path.join(self.scratch, "Games"), limit_memory=(3 * 60 + 32) << 20)
        self.assertEqual(result.returncode, 0, result.stdout)
        with open(m.paths_file, "rb") as f:
            self.assertTrue(f.read() == empty + ("1.26.0.0=" + exe + "\r\n").encode(),
                            "the row is added after every empty line")

    def test_a_program_folder_near_the_path_limit_is_updated(self):
        """The program fits in 259 characters, and so does wot_paths.ini, but
        the files written beside it (wot_paths.ini.bak.tmp) do not."""
        m = self.machine
        # Folders of 39 letters and a last one to make 240 characters.
        need, parts = 240 - len(m.windows(self.scratch)), []
        while need > 50:
            parts.append("d" * 39)
            need -= 40
        deep = os.path.join(self.scratch, *parts, "d" * (need - 1))
        # zandrel-setup.exe: 258 characters; wot_paths.ini.bak.tmp: 262.
        self.assertEqual(len(m.windows(deep)), 240)
        shutil.copytree(m.app, deep, dirs_exist_ok=True)
        m.app, m.exe = deep, os.path.join(deep, os.path.basename(m.exe))
        m.paths_file = os.path.join(deep, "wot_paths.ini")
        exe = m.client(os.path.join(self.scratch, "named", "WoT"), "1.26.0.0", "EU")
        old = b"# mine\r\n1.26.0.0=g:\\x.exe\r\n"
        self.write_paths(old)
        result = m.run(m.windows(os.path.join(self.scratch, "named")))
        self.expect_table_and_update(result, [("1.26.0.0", "EU", exe, "заменена")])
        self.assertEqual(self.read(m.paths_file), b"# mine\r\n1.26.0.0=" + exe.encode() + b"\r\n")
        self.assertEqual(self.read(m.paths_file + ".bak"), old)

    def test_a_dry_run_writes_nothing(self):
        named, rows, old, _ = self.lay_out_clients()
        self.write_paths(old)
        result = self.machine.run("--dry-run", self.machine.windows(named))
        self.expect_output(result, dry_table(rows)
                           + [DRY_RUN + self.machine.windows(self.machine.paths_file)])
        self.assertEqual(self.read(self.machine.paths_file), old)
        self.assertEqual(sorted(os.listdir(self.machine.app)),
                         sorted([os.path.basename(self.machine.exe), "wot_paths.ini",
                                 os.path.basename(self.machine.launcher)]))

    def expect_file_error(self, result, message, path):
        text = result.stdout.decode("cp866" if self.machine.wine else "utf-8")
        prefix = '%s "%s". ' % (message, self.machine.windows(path))
        self.assertTrue(text.endswith(self.machine.line_end) and prefix in text, text)
        self.assertGreater(len(text.split(prefix, 1)[1].strip()), 0, "no system text")
        self.assertEqual(result.returncode, 1, result.stderr)

    def test_a_missing_paths_file_is_an_error_naming_it(self):
        result = self.machine.run("--dry-run", self.scratch)
        self.expect_file_error(result, "Cannot open file", self.machine.paths_file)

    def test_a_read_only_paths_file_is_left_alone(self):
        """On Windows that is an error naming it; on Linux, where an install
        the player cannot write is usual, the player's own is started from it."""
        named, rows, old, new = self.lay_out_clients()
        self.write_paths(old)
        os.chmod(self.machine.paths_file, 0o444)
        result = self.machine.run(self.machine.windows(named))
        self.assertEqual(self.read(self.machine.paths_file), old)
        self.assertFalse(os.path.exists(self.machine.paths_file + ".bak"))
        if self.machine.wine:
            return self.expect_file_error(result, "Cannot create file", self.machine.paths_file)
        own = os.path.join(self.machine.home, ".config", "zandrel", "wot_paths.ini")
        self.expect_output(result, table(rows) + [CREATED + own,
                                                  STARTED_FROM + self.machine.paths_file,
                                                  COPY_KEPT + own + ".bak"])
        self.assertEqual(self.read(own), new)
        self.assertEqual(self.read(own + ".bak"), old)

    def hold(self, path, mode):
        holder = subprocess.Popen([self.machine.wine, ARGS.hold_file, self.machine.windows(path),
                                   mode], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(holder.communicate, b"\n", 30)
        self.assertEqual(holder.stdout.readline().strip(), b"ready")

    def test_an_unreadable_paths_file_is_an_error_naming_it(self):
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        if self.machine.wine:
            self.hold(self.machine.paths_file, "none")
        elif os.geteuid() == 0:
            self.skipTest("the superuser reads every file")
        else:
            os.chmod(self.machine.paths_file, 0)
        result = self.machine.run("--dry-run", self.scratch)
        self.expect_file_error(result, "Cannot open file", self.machine.paths_file)

    def test_an_interrupted_write_leaves_the_old_file_whole(self):
        named, _, old, new = self.lay_out_clients()
        self.write_paths(old)
        if self.machine.wine:
            self.hold(self.machine.paths_file + ".tmp", "none")
            result = self.machine.run(self.machine.windows(named))
            self.expect_file_error(result, "Cannot create file", self.machine.paths_file + ".tmp")
        else:
            # A file size limit stops the write in the middle of the new file:
            # the program says so and leaves nothing of it.
            result = self.machine.run(named, limit_file_size=len(old) + 16)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("Не хватает места на диске".encode(), result.stdout)
            self.assertFalse(os.path.exists(self.machine.paths_file + ".tmp"))
        self.assertEqual(self.read(self.machine.paths_file), old)
        if self.machine.wine:
            return
        # The next run overwrites what the interrupted one left.
        result = self.machine.run(named)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(self.machine.paths_file), new)
        self.assertFalse(os.path.exists(self.machine.paths_file + ".tmp"))

    def test_a_private_or_linked_paths_file_stays_so(self):
        """The file keeps its rights, its backup gets them too, and a link
        stays a link: the file it names gets the new rows."""
        if self.machine.wine:
            self.skipTest("POSIX rights and links")
        m = self.machine
        named, _, old, new = self.lay_out_clients()
        self.write_paths(old)
        os.chmod(m.paths_file, 0o600)
        result = m.run(named)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file), new)
        for path in [m.paths_file, m.paths_file + ".bak"]:
            self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600, path)

        linked = os.path.join(self.scratch, "dotfiles", "wot_paths.ini")
        os.makedirs(os.path.dirname(linked))
        with open(linked, "wb") as f:
            f.write(old)
        os.remove(m.paths_file)
        os.remove(m.paths_file + ".bak")
        os.symlink(linked, m.paths_file)
        result = m.run(named)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertTrue(os.path.islink(m.paths_file))
        self.assertEqual(self.read(linked), new)
        self.assertEqual(self.read(m.paths_file + ".bak"), old)
        self.assertEqual(sorted(os.listdir(os.path.dirname(linked))), ["wot_paths.ini"])

    def two_clients(self):
        """Two clients in folders of their own: the folders to name, their
        executables, and the rows each gives."""
        m, folders, exes, rows = self.machine, [], [], []
        for version in ["1.26.0.0", "1.27.0.0"]:
            folder = os.path.join(self.scratch, "games " + version)
            exe = m.client(os.path.join(folder, "WoT"), version, "EU")
            folders.append(m.windows(folder))
            exes.append(exe)
            rows.append(("%s=%s\r\n" % (version, exe)).encode("cp1251" if m.wine else "utf-8"))
        return folders, exes, rows

    def test_two_set_ups_at_once_both_write_their_rows(self):
        """A double click twice, a login script: started together, the second
        waits for the first and keeps its row."""
        m = self.machine
        folders, _, rows = self.two_clients()
        old = b"# mine\r\n"
        for attempt in range(12):
            with self.subTest(attempt=attempt):
                self.write_paths(old)
                with tempfile.TemporaryFile() as first, tempfile.TemporaryFile() as second:
                    runs = [m.start(folders[0], output=first), m.start(folders[1], output=second)]
                    codes = [run.wait(timeout=120) for run in runs]
                    first.seek(0)
                    second.seek(0)
                    said = first.read() + second.read()
                self.assertEqual(codes, [0, 0], said)
                self.assertIn(self.read(m.paths_file),
                              [old + rows[0] + rows[1], old + rows[1] + rows[0]], said)

    def test_two_first_set_ups_of_a_player_both_write_their_rows(self):
        """The install's paths file is read-only to the player, who has none
        of their own yet: two set-ups started together each make it from the
        install's, and the second keeps the first one's row."""
        m = self.machine
        if m.wine or os.geteuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("needs root and setpriv to act as a player")
        player = 64000 + os.getpid() % 1000
        as_player = ["setpriv", "--reuid=%d" % player, "--regid=%d" % player, "--clear-groups"]
        folders, _, rows = self.two_clients()
        old = b"# mine\r\n"
        self.write_paths(old)
        os.chmod(m.paths_file, 0o444)
        for folder in [self.scratch, m.app]:
            os.chmod(folder, 0o755)
        os.chown(m.home, player, player)
        own = os.path.join(m.home, ".config", "zandrel", "wot_paths.ini")
        for attempt in range(6):
            with self.subTest(attempt=attempt):
                shutil.rmtree(os.path.join(m.home, ".config"), ignore_errors=True)
                with tempfile.TemporaryFile() as first, tempfile.TemporaryFile() as second:
                    runs = [subprocess.Popen(as_player + [m.exe, folder], stdin=subprocess.DEVNULL,
                                             stdout=out, stderr=subprocess.STDOUT,
                                             cwd=self.scratch, env=m.environment())
                            for folder, out in [(folders[0], first), (folders[1], second)]]
                    codes = [run.wait(timeout=120) for run in runs]
                    first.seek(0)
                    second.seek(0)
                    said = [first.read().decode(), second.read().decode()]
                self.assertEqual(codes, [0, 0], said)
                self.assertIn(self.read(own), [old + rows[0] + rows[1], old + rows[1] + rows[0]],
                              said)
                # One made the file from the install's, the other updated it.
                made = [CREATED + own + "\n" + STARTED_FROM + m.paths_file + "\n" + COPY_KEPT
                        + own + ".bak\n", UPDATED + own + "\n" + BACKUP + own + ".bak\n"]
                self.assertEqual(sorted(s[s.index("Файл "):] for s in said), sorted(made), said)
                self.assertEqual(os.stat(own).st_uid, player)
                self.assertEqual(self.read(m.paths_file), old)

    def test_a_set_up_waits_while_another_holds_the_paths_file(self):
        if self.machine.wine:
            self.skipTest("Wine's locks are its server's, not the host's")
        m = self.machine
        folders, _, rows = self.two_clients()
        old = b"# mine\r\n"
        self.write_paths(old)
        with open(m.paths_file + ".lock", "wb") as held, tempfile.TemporaryFile() as out:
            fcntl.flock(held, fcntl.LOCK_EX)
            run = m.start(folders[0], output=out)
            self.addCleanup(run.kill)
            time.sleep(1)
            self.assertIsNone(run.poll())
            self.assertEqual(self.read(m.paths_file), old)
            fcntl.flock(held, fcntl.LOCK_UN)
            self.assertEqual(run.wait(timeout=120), 0)
        self.assertEqual(self.read(m.paths_file), old + rows[0])

    def test_the_lock_file_beside_the_paths_file(self):
        """It gets its folder's rights whatever the umask, so that anyone who
        may write the paths file may lock it, and stays for the next run. A
        link or a folder planted at its name stops a write, not a dry run."""
        if self.machine.wine:
            self.skipTest("POSIX rights and links")
        m = self.machine
        folders, exes, rows = self.two_clients()
        lock = m.paths_file + ".lock"
        old = b"1.26.0.0=g:\\x.exe\r\n"
        self.write_paths(old)
        os.chmod(m.app, 0o770)
        result = m.run(folders[0], umask=0o077)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read(m.paths_file), rows[0])
        self.assertEqual(stat.S_IMODE(os.lstat(lock).st_mode), 0o660)
        elsewhere = os.path.join(self.scratch, "elsewhere")
        os.remove(lock)
        for planted in ["link", "folder"]:
            with self.subTest(planted=planted):
                if planted == "link":
                    os.symlink(elsewhere, lock)
                else:
                    os.mkdir(lock)
                self.write_paths(old)
                result = m.run("--dry-run", folders[0])
                self.expect_output(result, dry_table([("1.26.0.0", "EU", exes[0], "заменена")]) + [DRY_RUN + m.paths_file])
                result = m.run(folders[0])
                self.expect_file_error(result, "Cannot create file", lock)
                self.assertEqual(self.read(m.paths_file), old)
                self.assertFalse(os.path.lexists(elsewhere))
                (os.remove if planted == "link" else os.rmdir)(lock)

    def test_a_full_disk_says_to_make_room(self):
        """Writes fail past a file size limit (the program ignores the SIGXFSZ
        that would kill it), as on a full disk: the new paths file cannot be written, the old one stays, and
        the message says what to do in the player's language."""
        if self.machine.wine:
            self.skipTest("a file size limit is POSIX")
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        tmp = self.machine.paths_file + ".tmp"
        for env, hint in [
                ({"LC_ALL": "ru_RU.UTF-8"},
                 "Не хватает места на диске: освободите место и повторите."),
                ({"LC_ALL": "en_US.UTF-8"},
                 "The disk is full: free some space and try again.")]:
            with self.subTest(env=env):
                result = self.machine.run(named, limit_file_size=len(old) + 16, env=env)
                error = 'Cannot create file "%s". File too large\n%s\n' % (tmp, hint)
                self.assertTrue(result.stdout.decode().endswith(error), result.stdout)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(self.read(self.machine.paths_file), old)
                self.assertFalse(os.path.exists(tmp))


if __name__ == "__main__":
    main()
