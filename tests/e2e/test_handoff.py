#!/usr/bin/env python3
"""The hand-off file WotReplayVersion.txt and the start of the client: what
the client gets, what no client may get, and a hand-off file that cannot
be written."""

import getpass
import os
import re
import shutil
import signal
import subprocess
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_runs  # noqa: E402
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, EN_WRITE_NO_RIGHT, EN_WRITE_NO_SPACE, LINE_BREAK, REPLAY_NOT_FOUND,
    WRITE_NO_RIGHT, WRITE_NO_SPACE, WRITE_OTHER, main, make_replay, ProgramTest)


class HandOffTest(ProgramTest):
    def test_a_replay_path_with_quotes_reaches_the_client_whole(self):
        if self.program.wine:
            self.skipTest("Windows names cannot hold double quotes")
        path = self.write('say "hi" twice.wotreplay', make_replay())
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def test_a_replay_path_with_a_line_break_starts_nothing(self):
        # Such a path would forge the lines of the hand-off file. A Windows
        # name cannot hold a line break: there the replay is not found. Each
        # name has a space, so that Wine quotes it and the program gets it
        # whole (unquoted, a line break ends an argument on Windows).
        earlier = b"[1.0]\r\nearlier.wotreplay\r\n"
        with open(self.program.handoff, "wb") as f:
            f.write(earlier)
        unstarted = []
        for case, name in enumerate(["line\nbreak 1.wotreplay", "carriage\rreturn 1.wotreplay",
                                     "both\r\n 1.wotreplay", "r 1.wotreplay\n",
                                     "a folder\n/r.wotreplay"]):
            with self.subTest(name=name):
                unstarted.append(({"name": name}, self.client_of_its_own("case %d" % case)))
                arg = self.program.path_arg(self.write(name, make_replay()))
                result = self.program.run(arg)
                error = REPLAY_NOT_FOUND if self.program.wine else LINE_BREAK
                self.expect_messages(result, [BANNER, error + "\r\n" + arg], 1)
                with open(self.program.handoff, "rb") as f:
                    self.assertEqual(f.read(), earlier)
        self.expect_never_started(unstarted)

    def test_the_hand_off_file_keeps_nothing_of_an_earlier_run(self):
        with open(self.program.handoff, "wb") as f:
            f.write(b"[9.9.9.9]\r\n" + b"an earlier, much longer replay path\r\n" * 20)
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def test_a_held_hand_off_file_stops_the_run_before_the_client(self):
        if not self.program.wine:
            self.skipTest("share modes are Windows")
        holder = subprocess.Popen([self.program.wine, ARGS.hold_file,
                                   "C:\\users\\%s\\Temp\\WotReplayVersion.txt"
                                   % getpass.getuser(), "read"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        path = self.write("r.wotreplay", make_replay())
        try:
            self.assertEqual(holder.stdout.readline().strip(), b"ready")
            result = self.program.run(path)
        finally:
            holder.communicate(b"\n", timeout=30)
        self.expect_error_after(result, self.success(path, "0.9.14", "2016032521"),
                                r'^Cannot create file "C:\\users\\[^"]+\\Temp\\'
                                r'WotReplayVersion\.txt"\. \S[^\r\n]*[^.\s]\r\n'
                                + re.escape(WRITE_OTHER) + r'\r\n$')
        self.assertIsNone(self.program.received(timeout=1))

    def test_a_client_that_cannot_start_is_an_error(self):
        """A client that is no program names itself with the system's code and
        text. On Linux a file the user may not run, or a FIFO, is found
        before the start: the run writes no hand-off file, and the dry run
        ends as the run does. A file the system cannot run at all is found
        by the start, after the hand-off file."""
        def no_program(mode):
            def make(client):
                with open(client, "wb") as f:
                    f.write(b"not a program\n")
                os.chmod(client, mode)
            return make

        def fifo(client):
            os.remove(client)
            os.mkfifo(client)

        client = re.escape(self.program.path_arg(self.program.client))
        end = r"\r\n" if self.program.wine else r"\n"
        named = r"^Ошибка: не удалось запустить клиент:" + end + client + end
        system = r"System Error\.  Code: %s\." + end + r"\S[^\r\n]*[^.\s]" + end + "$"
        dry_lines = r"(- [^\r\n]*" + end + ")*"
        if self.program.wine:
            cases = [("no program", no_program(0o644), [], "", r"\d+", True)]
        else:
            cases = [("not executable", no_program(0o644), [], "", "13", False),
                     ("not executable", no_program(0o644), ["--dry-run"], dry_lines, "13", False),
                     ("a FIFO", fifo, [], "", "13", False),
                     ("a FIFO", fifo, ["--dry-run"], dry_lines, "13", False),
                     ("no program at all", no_program(0o755), [], "", "8", True)]
        path = self.write("r.wotreplay", make_replay())
        for name, spoil, options, before, code, handed_off in cases:
            with self.subTest(name, options=options):
                if os.path.lexists(self.program.handoff):
                    os.remove(self.program.handoff)
                os.remove(self.program.client)
                with open(self.program.client, "wb"):
                    pass
                spoil(self.program.client)
                result = self.program.run(*options, path)
                report = self.report(path, "0.9.14", "2016032521")
                if options:
                    report[4:4] = ["- карта         = 35_steppes",
                                   "- время боя     = 25.03.2016 21:10:04",
                                   "- редакция      = World of Tanks"]
                self.expect_error_after(result, report + ["- Версия EXE   = "],
                                        "^" + before + named[1:] + system % code)
                if handed_off:
                    with open(self.program.handoff, "rb") as f:
                        self.assertEqual(f.read(), ("[]\r\n%s\r\n" % path).encode())
                else:
                    self.assertFalse(os.path.lexists(self.program.handoff))

    def test_the_caller_never_waits_for_the_game(self):
        self.linux_only()
        hold = os.path.join(os.path.dirname(self.program.client), "hold")
        self.write(hold, b"")
        path = self.write("r.wotreplay", make_replay())
        # Both pipes end with the launcher, though the game runs on.
        result = self.program.run(path, real_pipes=True)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, self.program.console(
            "".join(m + "\r\n" for m in self.success(path, "0.9.14", "2016032521"))))
        self.assertFalse(os.path.exists(self.program.received_file))
        os.remove(hold)
        self.expect_started_with(path)

    def test_the_client_gets_the_signal_handling_of_a_fresh_process(self):
        self.linux_only()
        path = self.write("r.wotreplay", make_replay())
        ignored = (signal.SIGINT, signal.SIGHUP, signal.SIGTERM, signal.SIGQUIT, signal.SIGUSR1,
                   signal.SIGCHLD, signal.SIGPIPE, signal.SIGXFSZ)
        result = self.program.run(path, ignore_signals=ignored)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def test_dlls_planted_beside_the_program_are_never_loaded(self):
        """A version.dll or xmllite.dll downloaded beside the program, as into a
        downloads folder, stays unused: the client's version is read still."""
        if not ARGS.planted_dlls:
            self.skipTest("Windows DLLs")
        env = e2e_runs.plant_dlls(ARGS.planted_dlls, self.program.app)
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path, env_changes=env)
        self.assertEqual(e2e_runs.loaded_dlls(self.program.app), {})
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def test_a_folder_without_the_right_to_write_says_to_give_it(self):
        """The temporary folder cannot be written: the hand-off file's create
        error says what to do. The log cannot be written there either."""
        m = self.program
        self.linux_only()
        readonly = os.path.join(self.scratch, "read-only")
        os.mkdir(readonly)
        os.chmod(readonly, 0o555)
        user = None
        if os.geteuid() == 0:
            # The superuser writes anywhere: another uid meets the folder's mode.
            if not shutil.which("setpriv"):
                self.skipTest("as root, needs setpriv to act as another user")
            user = 60000 + os.getpid() % 2000 * 2
            for folder in [self.scratch, m.app]:
                os.chmod(folder, 0o755)
            # Sticky: the other user may leave a record, not replace the client.
            os.chmod(os.path.dirname(m.client), 0o1777)
        path = self.write("r.wotreplay", make_replay())
        handoff = os.path.join(readonly, "WotReplayVersion.txt")
        unstarted = []
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                unstarted.append(({"english": english},
                                  self.client_of_its_own("english" if english else "russian")))
                result = m.run(path, locale=locale, user=user, env_changes={"TMPDIR": readonly})
                messages = self.success(path, "0.9.14", "2016032521")
                if english:
                    messages = self.in_english(messages)
                self.expect_console(result, messages + [
                    'Cannot create file "%s". Permission denied' % handoff,
                    EN_WRITE_NO_RIGHT if english else WRITE_NO_RIGHT], 1)
                self.assertEqual(os.listdir(readonly), [])
        self.expect_never_started(unstarted)

    def test_a_full_disk_names_the_file_and_says_to_make_room(self):
        """Writes fail past a file size limit (EFBIG: the program ignores the
        SIGXFSZ that would kill it), as on a full disk: the short write of the hand-off file names it and says
        what to do. The log keeps what fit."""
        m = self.program
        self.linux_only()
        # A replay path longer than the limit: the hand-off file that holds
        # it cannot be written whole.
        limit = 1000
        folder = os.path.join(self.scratch, *["f" * 200] * 6)
        path = self.write(os.path.join(folder, "r.wotreplay"), make_replay())
        self.assertGreater(len(path), limit)
        unstarted = []
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                unstarted.append(({"english": english},
                                  self.client_of_its_own("english" if english else "russian")))
                result = m.run(path, locale=locale, limit_file_size=limit, real_pipes=True)
                messages = self.success(path, "0.9.14", "2016032521")
                if english:
                    messages = self.in_english(messages)
                messages.append("Stream write error\r\n%s\r\n%s" % (
                    m.handoff, EN_WRITE_NO_SPACE if english else WRITE_NO_SPACE))
                text = "".join(message + "\r\n" for message in messages)
                self.assertEqual(result.stdout, m.console(text))
                self.assertEqual(result.returncode, 1, result.stderr)
                with open(m.log, "rb") as f:
                    self.assertEqual(f.read(), m.logged(text)[:limit])
                self.assertEqual(sorted(os.listdir(m.temp)), ["Zandrel.log.txt"])
        self.expect_never_started(unstarted)


if __name__ == "__main__":
    main()
