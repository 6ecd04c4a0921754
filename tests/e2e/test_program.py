#!/usr/bin/env python3
"""Runs the built program as a player meets it: real files in a scratch
folder, exact console and log bytes, exit codes. Natively, or a Windows build
under wine64 (--wine)."""

import argparse
import getpass
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ARGS = None
REPLAYS = os.path.normpath(os.path.join(os.path.dirname(__file__), "../../../shared/replays"))

BANNER = (
    " " * 54 + "\r\n"
    " ============================{ brenvoll & tarquist }===\r\n"
    + " " * 54 + "\r\n"
    "   Автоматически выбираем версию WorldOfTanks.exe     \r\n"
    "   совместимую с файлом реплея                        \r\n"
    "   на основе даты внутри файла реплея.                \r\n"
    + " " * 54 + "\r\n"
    "   С использованием TRegExp class library             \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    + " " * 54 + "\r\n"
    " " + "=" * 54 + "\r\n"
    + " " * 54 + "\r\n")

HELP = [
    "\r\n Справка:",
    "     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ ",
    "     выберите  [Открыть с помощью...]  и укажите ",
    None,  # five spaces and the program's own path
    "     ",
    "     Не забудьте поправить wot_paths.ini",
    " ",
    "<Enter>",
]

REPLAY_NOT_FOUND = "Ошибка: REPLAY файл не найден!"


def make_replay(block=None, marker=b"\x12\x32\x34\x11", tail=b"\x00\x07\x00\x00battle"):
    """A replay as the game writes it: marker, block count, block size, JSON."""
    if block is None:
        block = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.0.9.14 #123", '
                 '"dateTime": "25.03.2016 21:10:04", "mapName": "35_steppes"}')
    data = block.encode("latin-1") if isinstance(block, str) else block
    return marker + struct.pack("<II", 1, len(data)) + data + tail


class Program:
    """Starts the program under test and knows where its files land."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.wine = ARGS.wine
        if self.wine:
            prefix = os.environ["WINEPREFIX"]
            self.temp = os.path.join(prefix, "drive_c", "users", getpass.getuser(), "Temp")
        else:
            self.temp = os.path.join(scratch, "tmp")
        os.makedirs(self.temp, exist_ok=True)
        self.log = os.path.join(self.temp, "Zandrel.log.txt")
        if os.path.lexists(self.log):
            os.remove(self.log)

    def path_arg(self, path):
        """The replay path as the shell hands it to the program."""
        return "Z:" + path.replace("/", "\\") if self.wine else path

    def own_path(self):
        program = os.path.realpath(ARGS.program)
        return self.path_arg(program)

    def console(self, text):
        return text.encode("cp866" if self.wine else "utf-8")

    def run(self, *args, stdin=b"", cwd=None, stdout=subprocess.PIPE, limit_memory=None):
        env = dict(os.environ, LC_ALL="ru_RU.UTF-8")
        if not self.wine:
            env["TMPDIR"] = self.temp
        command = ([self.wine] if self.wine else []) + [ARGS.program, *args]

        def limit():
            if limit_memory:
                resource.setrlimit(resource.RLIMIT_AS, (limit_memory, limit_memory))

        return subprocess.run(command, input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              cwd=cwd or self.scratch, env=env, timeout=60, preexec_fn=limit)


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-e2e-")
        self.program = Program(self.scratch)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def write(self, name, data):
        path = os.path.join(self.scratch, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def expect_messages(self, result, messages, code):
        """Console and log hold exactly these messages; the exit code matches."""
        text = "".join(m + "\r\n" for m in messages)
        self.assertEqual(result.stdout, self.program.console(text))
        with open(self.program.log, "rb") as f:
            self.assertEqual(f.read(), text.encode("cp1251"))
        self.assertEqual(result.returncode, code, result.stderr)

    def help_messages(self):
        return ["     " + self.program.own_path() if m is None else m for m in HELP]

    def test_report_for_a_replay_with_spaces_in_its_path(self):
        path = self.write("my battle 1.wotreplay", make_replay())
        arg = self.program.path_arg(path)
        result = self.program.run(arg)
        self.expect_messages(result, [BANNER, "- файла реплея  = " + arg,
                                      "- версия из xml = 0.9.14",
                                      "- дата боя      = 2016032521"], 0)

    def test_old_header_gives_no_version_and_the_stamp_of_the_bare_name(self):
        self.write("20121228_2339_ussr.wotreplay",
                   make_replay(marker=b"\x10\x32\x34\x12"))
        result = self.program.run("20121228_2339_ussr.wotreplay")
        self.expect_messages(result, [BANNER, "- файла реплея  = 20121228_2339_ussr.wotreplay",
                                      "- дата боя      = 2012122823"], 0)

    def test_a_real_replay_by_its_bare_name(self):
        name = "Rembel__20130421_2033_ussr-IS-3_28_desert.wotreplay"
        self.assertTrue(os.path.exists(os.path.join(REPLAYS, name)), "real replays missing")
        result = self.program.run(name, cwd=REPLAYS)
        self.expect_messages(result, [BANNER, "- файла реплея  = " + name,
                                      "- дата боя      = 2013042120"], 0)

    def test_help_and_wait_without_argument(self):
        for args, stdin in [((), b"\n"), (("",), b"\r\n"), ((), b"")]:
            with self.subTest(args=args, stdin=stdin):
                result = self.program.run(*args, stdin=stdin)
                self.expect_messages(
                    result, [BANNER, *self.help_messages(), REPLAY_NOT_FOUND + "\r\n"], 1)

    def test_missing_replay_or_a_directory(self):
        os.mkdir(os.path.join(self.scratch, "folder.wotreplay"))
        for name in ["nothing here.wotreplay", "folder.wotreplay"]:
            with self.subTest(name=name):
                arg = self.program.path_arg(os.path.join(self.scratch, name))
                result = self.program.run(arg)
                self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\n" + arg], 1)

    def test_the_log_of_an_earlier_run_is_replaced(self):
        with open(self.program.log, "wb") as f:
            f.write(b"an earlier run\r\n" * 100)
        result = self.program.run("missing.wotreplay")
        self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"], 1)

    def test_bad_replays_end_with_nothing_lost(self):
        cases = [
            ("empty.wotreplay", b"", []),
            ("short.wotreplay", b"\x12\x32\x34", []),
            ("twelve.wotreplay", b"\x01\x02\x03\x04" + b"\x00" * 8, []),
            ("nozero.wotreplay",
             b"\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff" + b"x" * 300000
             + b'"01.02.2013 04:05:06"', ["- дата боя      = 2013020104"]),
        ]
        for name, data, lines in cases:
            with self.subTest(name=name):
                self.write(name, data)
                result = self.program.run(name)
                self.expect_messages(
                    result, [BANNER, "- файла реплея  = " + name,
                             *(lines or ["- дата боя      = "])], 0)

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
        if self.program.wine:
            self.skipTest("needs /dev/full")
        with open("/dev/full", "wb") as full:
            result = self.program.run("missing.wotreplay", stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, (
            "Exception Error in module zandrel at 00000000.\r\nI/O error 28.\r\n").encode())

    def test_running_out_of_memory_ends_through_the_trap(self):
        if self.program.wine:
            self.skipTest("needs an address-space limit")
        path = self.write("huge.wotreplay",
                          b"\x12\x32\x34\x11\x01\x00\x00\x00\x00\x00\x00\x00"
                          + b"h" * (96 << 20))
        result = self.program.run(path, limit_memory=64 << 20)
        self.expect_messages(result, [BANNER, "Out of memory"], 1)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine")
    parser.add_argument("--hold-file")
    ARGS, rest = parser.parse_known_args()
    ARGS.program = os.path.abspath(ARGS.program)
    if ARGS.hold_file:
        ARGS.hold_file = os.path.abspath(ARGS.hold_file)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
