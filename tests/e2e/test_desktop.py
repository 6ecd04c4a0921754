#!/usr/bin/env python3
"""Started from a desktop: an error in the desktop's dialog, and the wait for
Enter in a terminal or a Windows console of the program's own."""

import errno
import os
import shutil
import sys
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_runs  # noqa: E402
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, EXE_NOT_FOUND, REPLAY_NOT_FOUND, main, make_replay, ProgramTest)


class DesktopTest(ProgramTest):
    def dialog_tools(self, names, case):
        """A folder of stand-in dialog tools that record their arguments, to
        be the whole PATH, in the folder case of the scratch folder; gives it
        and the folder where the records land."""
        tools = os.path.join(self.scratch, case, "tools")
        records = os.path.join(self.scratch, case, "dialogs")
        shutil.rmtree(tools, ignore_errors=True)
        shutil.rmtree(records, ignore_errors=True)
        os.makedirs(tools)
        os.makedirs(records)
        for name in names:
            path = os.path.join(tools, name)
            with open(path, "w") as f:
                f.write('#!/bin/sh\nprintf "%%s\\0" "$@" > "%s/%s.part"\n'
                        '/bin/mv "%s/%s.part" "%s/%s"\n' % ((records, name) * 2 + (records, name)))
            os.chmod(path, 0o755)
        return tools, records

    def dialogs_shown(self, records, expect_one):
        """The dialogs the stand-ins recorded: {tool: [arguments]}. Waits for
        the one expected; else the caller has given the tools the moment they
        would have used (give_starts_their_time)."""
        def recorded():
            return [n for n in os.listdir(records) if not n.endswith(".part")]

        deadline = time.monotonic() + 15
        while expect_one and not recorded() and time.monotonic() < deadline:
            time.sleep(0.05)
        shown = {}
        for name in recorded():
            with open(os.path.join(records, name), "rb") as f:
                shown[name] = f.read().decode().split("\0")[:-1]
        return shown

    def test_an_error_without_a_terminal_shows_in_the_desktops_dialog(self):
        """Started by a desktop entry (no terminal, a graphical session), the
        error goes to the first dialog tool on the PATH, as well as to the
        log; from a terminal, without a session, or with no tool, to the log
        alone. A run that starts the client shows nothing."""
        if self.program.wine:
            self.skipTest("the Linux desktop")
        missing = REPLAY_NOT_FOUND + "\nmissing.wotreplay"
        every = ["zenity", "kdialog", "notify-send", "xmessage"]
        zenity = {"zenity": ["--error", "--no-markup", "--title=Zandrel", "--text=" + missing]}
        x11 = {"DISPLAY": ":0"}
        kdialog = '<p style="white-space:pre-wrap">%s</p>'
        cases = [
            (every, x11, zenity),
            (every, {"WAYLAND_DISPLAY": "wayland-0"}, zenity),
            (every[1:], x11, {"kdialog": ["--title", "Zandrel", "--error", kdialog % missing]}),
            (every[2:], x11, {"notify-send": ["--urgency=critical", "--app-name=Zandrel",
                                              "Zandrel", missing]}),
            (every[3:], x11, {"xmessage": [
                "-center", "Oshibka: REPLAY fajl ne najden!\nmissing.wotreplay"]}),
            ([], x11, {}),
            (every, {}, {}),
        ]
        # The runs that show no dialog, checked after one wait for them all.
        unshown = []
        for case, (names, session, expected) in enumerate(cases):
            with self.subTest(tools=names, session=session):
                tools, records = self.dialog_tools(names, "case %d" % case)
                result = self.program.run("missing.wotreplay", path=tools,
                                          env_changes=session)
                self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"], 1)
                if expected:
                    self.assertEqual(self.dialogs_shown(records, True), expected)
                else:
                    unshown.append((None, {"tools": names, "session": session}, records))
        with self.subTest("a terminal"):
            tools, records = self.dialog_tools(every, "a terminal")
            env = dict(os.environ, LC_ALL="ru_RU.UTF-8", TMPDIR=self.program.temp, PATH=tools,
                       **x11)
            command = ["/bin/sh", "-c", '"$0" "$@"; exit $?', self.program.exe,
                       "missing.wotreplay"]
            _, code, _ = e2e_runs.run_on_terminal(command, env, b"<Enter>\r\n", b"", 30,
                                                  cwd=self.scratch)
            self.assertEqual(code, 1)
            unshown.append(("a terminal", {}, records))
        with self.subTest("the client starts"):
            tools, records = self.dialog_tools(every, "the client starts")
            path = self.write("r.wotreplay", make_replay())
            result = self.program.run(path, path=tools, env_changes=x11)
            self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
            self.expect_started_with(path)
            unshown.append(("the client starts", {}, records))
        self.give_starts_their_time()
        for message, case, records in unshown:
            with self.subTest(message, **case):
                self.assertEqual(self.dialogs_shown(records, False), {})

    def test_each_dialog_tool_shows_the_message_as_written(self):
        """A replay path with markup, backslashes, Cyrillic and a name too long
        for the screen: each tool is given the text its own reading turns
        back into the message (kdialog's and notify-send's escapes and markup,
        xmessage's ASCII), the long name shortened in the middle."""
        if self.program.wine:
            self.skipTest("the Linux desktop")
        folder = "<b>x</b> & y\\n\\\\ Игры"
        long_name = "r" * 90 + ".wotreplay"
        path = folder + "/" + long_name
        # The word after the space shortened to 80 letters: its first name,
        # then as much of its end as fits.
        shortened = "..." + long_name[-72:]
        shown = REPLAY_NOT_FOUND + "\n<b>x</b> & y\\n\\\\ Игры/" + shortened
        escaped = ("Ошибка: REPLAY файл не найден!\n&lt;b&gt;x&lt;/b&gt; &amp; y\\\\n"
                   "\\\\\\\\ Игры/" + shortened)
        cases = [
            ("zenity", ["--error", "--no-markup", "--title=Zandrel", "--text=" + shown]),
            ("kdialog", ["--title", "Zandrel", "--error",
                         '<p style="white-space:pre-wrap">' + escaped + "</p>"]),
            ("notify-send", ["--urgency=critical", "--app-name=Zandrel", "Zandrel", escaped]),
            ("xmessage", ["-center", "Oshibka: REPLAY fajl ne najden!\n<b>x</b> & y\\n\\\\ Igry/"
                          + shortened]),
        ]
        for tool, arguments in cases:
            with self.subTest(tool=tool):
                tools, records = self.dialog_tools([tool], tool)
                result = self.program.run(path, path=tools, env_changes={"DISPLAY": ":0"})
                self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\n" + path], 1)
                self.assertEqual(self.dialogs_shown(records, True), {tool: arguments})

    def run_in_terminal(self, args, own_session, answer=b""):
        """Runs the program on a pseudo-terminal, leading its session or as
        the child of a shell that leads it. Returns the console bytes, the
        exit code, and whether it was still running when all was shown."""
        env = dict(os.environ, LANGUAGE="", LC_ALL="ru_RU.UTF-8", TMPDIR=self.program.temp)
        command = [self.program.exe, *args]
        if not own_session:
            command = ["/bin/sh", "-c", '"$0" "$@"; exit $?', *command]
        return e2e_runs.run_on_terminal(command, env, b"<Enter>\n", answer, 30,
                                        cwd=self.scratch)

    def test_an_error_waits_for_enter_in_a_terminal_of_its_own(self):
        if self.program.wine:
            self.skipTest("POSIX terminals")
        os.remove(self.program.client)
        path = self.versioned_replay("0.9.14")
        error = (self.exe_not_found(self.report(path, "0.9.14", "2021041419")) 
                 + self.hint("0.9.14"))
        missing = [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"]
        for args, messages in [([path], error), (["missing.wotreplay"], missing)]:
            with self.subTest(args=args):
                shown, code, waited = self.run_in_terminal(args, True, b"\n")
                text = "".join(m + "\r\n" for m in messages + ["<Enter>"])
                self.assertEqual(shown, self.program.console(text))
                self.assertEqual(code, 1)
                self.assertTrue(waited, "ended before Enter")
                with open(self.program.log, "rb") as f:
                    logged = "".join(m + "\r\n" for m in messages)
                    self.assertEqual(f.read(), self.program.logged(logged),
                                     "the wait for Enter is the console's alone")
                shown, code, waited = self.run_in_terminal(args, False)
                self.assertEqual(shown, self.program.console("".join(m + "\r\n" for m in messages)))
                self.assertEqual(code, 1)

    def test_an_error_waits_for_enter_in_a_console_of_its_own(self):
        if not self.program.wine:
            self.skipTest("Windows consoles")
        env = dict(os.environ, LC_ALL="ru_RU.UTF-8")
        text = BANNER + "\r\n" + REPLAY_NOT_FOUND + "\r\nmissing.wotreplay\r\n<Enter>\r\n"
        command = [self.program.wine, ARGS.own_console, self.program.own_path(),
                   "missing.wotreplay"]
        shown, _, code, waited = e2e_runs.run_in_own_console(
            command, self.scratch, env, lambda shown: shown == self.program.console(text), 30)
        self.assertEqual(shown, self.program.console(text))
        self.assertTrue(waited, "ended before Enter")
        self.assertEqual(code, 1)

    def test_a_console_that_cannot_be_written_ends_the_run_without_a_crash(self):
        """A terminal of its own whose output fails (a full or closed
        stream): exit 1, the failure on standard error, and the log has the
        lines the console could not show."""
        if self.program.wine:
            self.skipTest("POSIX terminals")
        path = self.write("r.wotreplay", make_replay())
        env = dict(os.environ, LANGUAGE="", LC_ALL="ru_RU.UTF-8", TMPDIR=self.program.temp)
        for target in ["/dev/full", "closed"]:
            with self.subTest(stdout=target):
                redirect = ">/dev/full" if target == "/dev/full" else ">&-"
                command = ["/bin/sh", "-c", 'exec "$0" "$@" ' + redirect, self.program.exe, path]
                shown, code, _ = e2e_runs.run_on_terminal(command, env, b"<Enter>\n", b"\n",
                                                          30, cwd=self.scratch)
                self.assertEqual(code, 1)
                reason = "Disk full" if target == "/dev/full" else "I/O error %d" % errno.EBADF
                self.assertEqual(shown, self.program.console(
                    "Exception Error in module zandrel at 00000000.\r\n" + reason + ".\r\n"))
                with open(self.program.log, "rb") as f:
                    self.assertEqual(f.read(), self.program.logged(BANNER + "\r\n" + reason + "\r\n"))

    def test_after_the_help_nothing_waits_again(self):
        """Opened without a replay in a console of its own: the help waits for
        Enter, and the error that follows does not wait a second time."""
        text = "".join(m + "\r\n" for m in
                       [BANNER, *self.help_messages(), REPLAY_NOT_FOUND + "\r\n"])
        if self.program.wine:
            command = [self.program.wine, ARGS.own_console, self.program.own_path()]
            env = dict(os.environ, LC_ALL="ru_RU.UTF-8")
            _, shown, code, waited = e2e_runs.run_in_own_console(
                command, self.scratch, env, lambda shown: shown.endswith(b"<Enter>\r\n"), 30)
            self.assertEqual(shown, self.program.console(text))
        else:
            shown, code, waited = self.run_in_terminal([], True, b"\n")
            self.assertEqual(shown, self.program.console(text))
        self.assertTrue(waited, "ended before Enter")
        self.assertEqual(code, 1)

    def test_a_started_client_ends_the_run_at_once_in_a_terminal_of_its_own(self):
        if self.program.wine:
            self.skipTest("POSIX terminals")
        path = self.write("r.wotreplay", make_replay())
        shown, code, _ = self.run_in_terminal([path], True)
        text = "".join(m + "\r\n" for m in self.success(path, "0.9.14", "2016032521"))
        self.assertEqual(shown, self.program.console(text))
        self.assertEqual(code, 0)


if __name__ == "__main__":
    main()
