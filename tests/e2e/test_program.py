#!/usr/bin/env python3
"""Runs the built program as a player meets it: real files in a scratch
folder, exact console and log bytes, exit codes. Natively, or a Windows build
under wine64 (--wine)."""

import argparse
import errno
import getpass
import itertools
import re
import os
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_runs  # noqa: E402

ARGS = None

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

# The same in English, for every other language.
EN_BANNER = (
    " " * 54 + "\r\n"
    " ============================{ brenvoll & tarquist }===\r\n"
    + " " * 54 + "\r\n"
    "   Automatically picks the WorldOfTanks.exe version   \r\n"
    "   compatible with the replay file,                   \r\n"
    "   by the date inside the replay file.                \r\n"
    + " " * 54 + "\r\n"
    "   Uses the TRegExp class library                     \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    + " " * 54 + "\r\n"
    " " + "=" * 54 + "\r\n"
    + " " * 54 + "\r\n")

EN_HELP = [
    "\r\n Help:",
    "     In Explorer's context menu of a REPLAY FILE ",
    "     choose  [Open with...]  and point it to ",
    None,
    "     ",
    "     Remember to edit wot_paths.ini",
    " ",
    "<Enter>",
]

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
NO_SUITABLE_EXE = "Ошибка: не удалось найти подходящего EXE-файла!"
EXE_NOT_FOUND = "Ошибка: EXE-файл не найден!"
NO_VERSION_HINT = "В реплее нет версии: клиента выбирает дата боя."
HEADER_UNREAD = ("Заголовок реплея не прочитан: реплей, возможно, ещё записывается "
                 "(бой не окончен) или повреждён.")
EN_HEADER_UNREAD = ("The replay's header could not be read: the replay may be incomplete "
                    "(a battle still being recorded) or damaged.")
# What to do after a file that could not be written, by its cause.
WRITE_NO_SPACE = "Не хватает места на диске: освободите место и повторите."
EN_WRITE_NO_SPACE = "There is no room left on the disk: free some space and try again."
WRITE_NO_RIGHT = "Нет права на запись: дайте пользователю право писать в эту папку и повторите."
EN_WRITE_NO_RIGHT = ("No right to write there: give the user the right to write in that folder "
                     "and try again.")
WRITE_OTHER = ("Проверьте, что файл не открыт другой программой и что в папку можно писать, "
               "и повторите.")
SAME_RELEASE = "- тот же выпуск = "
PATH_TOO_LONG = "Ошибка: путь длиннее 259 знаков, даже в коротком виде (8.3):"

# Letters no Windows-1251 path can hold.
ODD = "\u00e9\u0141"
TEMP_REFUSED = "Ошибка: временная папка - ссылка, не папка или чужая папка:"
LINE_BREAK = "Ошибка: в пути к реплею есть перевод строки:"
TOO_LARGE = "Ошибка: файл слишком велик (больше 64 МБ):"

# What the stand-in client records on Linux after its arguments: a session
# of its own, /dev/null for its standard streams, no signal ignored (the
# one disposition other than the default that survives execve), none
# blocked, nothing else open.
STARTED_ON_ITS_OWN = (b"\nsession leader\ninput /dev/null\noutput /dev/null\n"
                      b"no signal ignored\nnothing blocked\nopen: 0 1 2\n")

# A client nowhere: Wine's drive Z: is / on Linux.
NOWHERE = "Z:\\nowhere\\WorldOfTanks.exe"

# Replays without a stamp get the first date row, versioned ones their row.
PATHS_FILE = ("# clients for the tests\n"
              "1111111111={client}\n"
              "2013010100=" + NOWHERE + "\n"
              "0.9.14={client}\n"
              "1.12.0.0=  {client}  \n")


def make_wine_prefix(prefix, users=(), links=(("c:", "../drive_c"), ("z:", "/"))):
    """A Wine prefix laid out as Wine makes it: drive_c with its users folder
    (Public and the given profiles), and the drive links in dosdevices."""
    for user in ("Public",) + tuple(users):
        os.makedirs(os.path.join(prefix, "drive_c", "users", user), exist_ok=True)
    os.makedirs(os.path.join(prefix, "dosdevices"), exist_ok=True)
    for name, target in links:
        os.symlink(target, os.path.join(prefix, "dosdevices", name))
    return prefix


LAUNCHER_HELP = [
    "zandrel запускает клиент World of Tanks той версии, которой записан реплей:",
    "клиента выбирает файл путей wot_paths.ini рядом с программой.",
    "",
    "Использование: zandrel [параметры] [--] РЕПЛЕЙ",
    "  -h, --help   эта справка",
    "  --version    версия программы",
    "  --dry-run    показать, какой клиент и как был бы запущен, ничего не запуская",
    "  --           конец параметров: дальше путь реплея, даже если он начинается с -",
    "Без параметров: как открывать реплеи из проводника, и ожидание <Enter>.",
]
LAUNCHER_USAGE = "Использование: zandrel [--dry-run] [--] РЕПЛЕЙ | --help | --version"
UNKNOWN_OPTION = "Ошибка: неизвестный параметр "
NO_REPLAY_GIVEN = "Ошибка: не указан файл реплея"
DRY_RUN_DONE = "Пробный запуск: клиент не запущен, файл передачи не записан."

# A battle as a replay's header tells it; the map's display name in the
# escapes the game writes.
BATTLE_BLOCK = ('{"playerName": "_Rembel_", "clientVersionFromXml": '
                '"World\\u00a0of\\u00a0Tanks v.0.9.14 #123", "playerVehicle": "ussr-IS-3", '
                '"mapDisplayName": "\\u0420\\u044b\\u0431\\u0430\\u0446\\u043a\\u0430\\u044f '
                '\\u0431\\u0443\\u0445\\u0442\\u0430", "dateTime": "25.03.2016 21:10:04", '
                '"mapName": "36_fishing_bay"}')
BATTLE_LINES = ["- игрок         = _Rembel_", "- танк          = ussr-IS-3",
                "- карта         = Рыбацкая бухта", "- время боя     = 25.03.2016 21:10:04"]


def recorded_lines(record):
    """The lines a stand-in (wine, Proton, a runner) records once it has run:
    it runs on its own, after the launcher has ended."""
    deadline = time.monotonic() + 10
    while not os.path.exists(record) and time.monotonic() < deadline:
        time.sleep(0.02)
    with open(record, encoding="utf-8") as f:
        return f.read().splitlines()


def project_version():
    """The version CMake gives the project, read where it is set."""
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
    with open(top) as f:
        return re.search(r"project\(zandrel VERSION ([0-9.]+)", f.read()).group(1)


def make_replay(block=None, marker=b"\x12\x32\x34\x11", tail=b"\x00\x07\x00\x00battle"):
    """A replay as the game writes it: marker, block count, block size, JSON."""
    if block is None:
        block = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.0.9.14 #123", '
                 '"dateTime": "25.03.2016 21:10:04", "mapName": "35_steppes"}')
    data = block.encode("latin-1") if isinstance(block, str) else block
    return marker + struct.pack("<II", 1, len(data)) + data + tail


class Program:
    """Starts the program under test and knows where its files land."""

    def __init__(self, scratch, app="app"):
        self.scratch = scratch
        self.wine = ARGS.wine
        suffix = ".exe" if self.wine else ""
        self.app = os.path.join(scratch, app)
        os.makedirs(self.app)
        self.exe = os.path.join(self.app, "zandrel" + suffix)
        shutil.copy2(ARGS.program, self.exe)
        self.paths_file = os.path.join(self.app, "wot_paths.ini")
        client_dir = os.path.join(scratch, "World of Tanks")
        os.makedirs(client_dir, exist_ok=True)
        self.client = os.path.join(client_dir, "WorldOfTanks" + suffix)
        shutil.copy2(ARGS.client, self.client)
        self.received_file = os.path.join(client_dir, "received.txt")
        if self.wine:
            prefix = os.environ["WINEPREFIX"]
            self.use_temp(os.path.join(prefix, "drive_c", "users", getpass.getuser(), "Temp"))
        else:
            self.use_temp(os.path.join(scratch, "tmp"))
            # The prefix whose drives rows with a drive letter name.
            self.wine_prefix = make_wine_prefix(os.path.join(scratch, "default prefix"))
        # The stand-in client carries a version resource in its Windows build.
        self.client_version = "2.3.0" if self.wine else ""
        # The narrow encoding of the log and the hand-off file.
        self.narrow = "cp1251" if self.wine else "utf-8"

    def use_temp(self, folder):
        """Where the program's temporary folder is, emptied of its files."""
        self.temp = folder
        os.makedirs(self.temp, exist_ok=True)
        self.log = os.path.join(self.temp, "Zandrel.log.txt")
        self.handoff = os.path.join(self.temp, "WotReplayVersion.txt")
        for old in [self.log, self.handoff]:
            if os.path.lexists(old):
                os.remove(old)

    def wine_tool(self, *args):
        """Runs one of Wine's own programs (reg, winepath); its output."""
        return subprocess.run([self.wine, *args], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True, timeout=60).stdout

    def unix_path(self, windows_path):
        """The file a Windows path names, as Wine resolves it (short names too)."""
        return os.fsdecode(self.wine_tool("winepath", "-u", windows_path).rstrip(b"\n"))

    def forget_received(self):
        """Clears what an earlier start of the client recorded."""
        if os.path.exists(self.received_file):
            os.remove(self.received_file)

    def received(self, timeout=15):
        """What the started client recorded, once it has; None if it never ran."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.received_file):
                with open(self.received_file, "rb") as f:
                    return f.read()
            time.sleep(0.02)
        return None

    def row_file(self, row):
        """The file an absolute or drive-letter row names, as the report shows it."""
        if self.wine or not re.match(r"^[Zz]:", row):
            return row
        return "/" + row[2:].replace("\\", "/").lstrip("/")

    def path_arg(self, path):
        """The replay path as the shell hands it to the program."""
        return "Z:" + path.replace("/", "\\") if self.wine else path

    def own_path(self):
        return self.path_arg(self.exe)

    def write_paths_file(self, text, line_end="\r\n"):
        """Writes wot_paths.ini beside the program; {client} names the stand-in."""
        text = text.replace("{client}", self.path_arg(self.client))
        with open(self.paths_file, "wb") as f:
            f.write(text.replace("\n", line_end).encode("cp1251"))

    def shown(self, text):
        """Text as the console and the log end its lines: CR LF on Windows,
        LF on Linux."""
        return text if self.wine else text.replace("\r\n", "\n")

    def console(self, text):
        return self.shown(text).encode("cp866" if self.wine else "utf-8")

    def logged(self, text):
        return self.shown(text).encode(self.narrow)

    def line_ends(self, pattern):
        """A pattern written with CR LF, for the console and the log."""
        return pattern if self.wine else pattern.replace(r"\r\n$", r"\n$").replace(r"\.\r\n", r"\.\n")

    def run(self, *args, stdin=b"", cwd=None, stdout=subprocess.PIPE, limit_memory=None,
            program=None, path=None, locale={"LC_ALL": "ru_RU.UTF-8"}, env_changes={},
            user=None, ignore_signals=(), real_pipes=False, limit_file_size=None):
        """Runs the program; env_changes sets variables (None unsets one), user
        is another uid to run as, ignore_signals what the caller ignores,
        limit_file_size the largest file it may write (pipes aside)."""
        env = dict(os.environ)
        # No graphical session unless a test asks for one: a desktop's
        # dialog tools must not show the tests' errors.
        for name in ["LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG", "DISPLAY",
                     "WAYLAND_DISPLAY"]:
            env.pop(name, None)
        env.update(locale)
        if path is not None:
            env["PATH"] = path
        if not self.wine:
            env["TMPDIR"] = self.temp
            env["WINEPREFIX"] = self.wine_prefix
        for name, value in env_changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        command = ([self.wine] if self.wine else []) + [program or self.exe, *args]
        if user is not None:
            command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups",
                       *command]

        def limit():
            if limit_memory:
                resource.setrlimit(resource.RLIMIT_AS, (limit_memory, limit_memory))
            if limit_file_size is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
            for number in ignore_signals:
                signal.signal(number, signal.SIG_IGN)

        if real_pipes:
            # As `zandrel r | cat` meets it: ends when no one holds the pipes.
            return subprocess.run(command, input=stdin, capture_output=True, cwd=cwd or self.scratch,
                                  env=env, timeout=60, preexec_fn=limit)
        # Output to files: Wine's helper processes are started with the client.
        return e2e_runs.run_to_files(command, stdin, stdout=stdout, cwd=cwd or self.scratch,
                                     env=env, timeout=60, preexec_fn=limit)


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-e2e-")
        self.program = Program(self.scratch)
        self.program.write_paths_file(PATHS_FILE)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def write(self, name, data):
        path = os.path.join(self.scratch, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def expect_messages(self, result, messages, code):
        """Console and log hold exactly these messages; the exit code matches."""
        text = "".join(m + "\r\n" for m in messages)
        self.assertEqual(result.stdout, self.program.console(text))
        with open(self.program.log, "rb") as f:
            self.assertEqual(f.read(), self.program.logged(text))
        self.assertEqual(result.returncode, code, result.stderr)

    def report(self, arg, version, stamp, exe=None):
        """The report of a run that reaches the client."""
        return [BANNER, "- файла реплея  = " + arg,
                *(["- версия из xml = " + version] if version else []),
                "- дата боя      = " + stamp,
                "- EXE файл     = " + (self.program.path_arg(self.program.client)
                                       if exe is None else exe)]

    def success(self, arg, version, stamp):
        """The whole report of a run that starts the stand-in client."""
        return self.report(arg, version, stamp) + [
            "- Версия EXE   = " + self.program.client_version]

    def expect_started_with(self, arg):
        """The stand-in client ran with the replay path as its one argument."""
        received = self.program.received()
        self.assertIsNotNone(received, "the client was not started")
        if self.program.wine:
            quoted = '"%s"' % arg
            self.assertTrue(received.decode("cp1251").endswith(" " + quoted), received)
        else:
            self.assertEqual(received, os.fsencode(arg) + STARTED_ON_ITS_OWN)
        with open(self.program.handoff, "rb") as f:
            self.assertEqual(f.read(), ("[%s]\r\n%s\r\n" % (
                self.program.client_version, arg)).encode(self.program.narrow, "surrogateescape"))

    def hint(self, version, lower="нет", higher="нет", read=True):
        """The lines after a no-client error, for a replay of this version
        whose header was read whole, or not."""
        paths_file = "Файл путей: " + self.program.path_arg(self.program.paths_file)
        if not version:
            return [NO_VERSION_HINT if read else HEADER_UNREAD, paths_file]
        return ([] if read else [HEADER_UNREAD]) + [
            "Нужна версия клиента: " + version, paths_file,
            "Ближайшие версии с клиентом: ниже %s, выше %s" % (lower, higher)]

    def help_messages(self):
        return ["     " + self.program.own_path() if m is None else m for m in HELP]

    def test_report_for_a_replay_with_spaces_in_its_path(self):
        path = self.write("my battle 1.wotreplay", make_replay())
        arg = self.program.path_arg(path)
        result = self.program.run(arg)
        self.expect_messages(result, self.success(arg, "0.9.14", "2016032521"), 0)
        self.expect_started_with(arg)

    def test_old_header_gives_no_version_and_the_stamp_of_the_bare_name(self):
        self.write("20121228_2339_ussr.wotreplay",
                   make_replay(marker=b"\x10\x32\x34\x12"))
        result = self.program.run("20121228_2339_ussr.wotreplay")
        self.expect_messages(result, self.report("20121228_2339_ussr.wotreplay", "",
                                                 "2012122823", self.program.row_file(NOWHERE))
                             + [EXE_NOT_FOUND] + self.hint(""), 1)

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

    def test_a_real_replay_by_its_bare_name(self):
        if not ARGS.replays:
            self.skipTest("the real replays are absent: configure with -DZANDREL_REPLAYS_DIR")
        name = "Rembel__20130421_2033_ussr-IS-3_28_desert.wotreplay"
        result = self.program.run(name, cwd=ARGS.replays)
        self.expect_messages(result, self.report(name, "", "2013042120", "")
                             + [NO_SUITABLE_EXE] + self.hint(""), 1)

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

    def test_the_console_gets_the_charset_of_the_locale(self):
        if self.program.wine:
            self.skipTest("Linux locales")
        arg = os.path.join(self.scratch, "nothing here.wotreplay")
        russian = BANNER + "\r\n" + REPLAY_NOT_FOUND + "\r\n" + arg + "\r\n"
        # A locale that is not installed names a language all the same.
        english = EN_BANNER + "\r\nError: the replay file was not found.\r\n" + arg + "\r\n"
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
            ([path], 0, [EN_BANNER, "- replay file   = " + path, "- xml version   = 0.9.14",
                         "- battle date   = 2016032521",
                         "- EXE file     = " + m.path_arg(m.client),
                         "- EXE version  = " + m.client_version]),
            ([newer], 1, [EN_BANNER, "- replay file   = " + newer, "- xml version   = 2.3.0.0",
                          "- battle date   = 2026120120", "- EXE file     = ",
                          "Error: no suitable EXE file was found.",
                          "Client version needed: 2.3.0.0",
                          "Paths file: " + m.path_arg(m.paths_file),
                          "Nearest versions with a client: lower 1.12.0.0, higher none"]),
            ([], 1, [EN_BANNER, *["     " + m.own_path() if line is None else line
                                  for line in EN_HELP],
                     "Error: the replay file was not found.\r\n"]),
        ]
        russian = [
            ([path], 0, self.success(path, "0.9.14", "2016032521")),
            ([newer], 1, self.report(newer, "2.3.0.0", "2026120120", "") + [NO_SUITABLE_EXE]
             + self.hint("2.3.0.0", "1.12.0.0")),
            ([], 1, [BANNER, *self.help_messages(), REPLAY_NOT_FOUND + "\r\n"]),
        ]
        if m.wine:
            locales = [({"LC_ALL": "C"}, english), ({"LC_ALL": "ru_RU.UTF-8"}, russian)]
        else:
            locales = [({"LANG": "en_US.UTF-8"}, english),
                       ({"LANGUAGE": "de:ru", "LC_ALL": "ru_RU.UTF-8"}, english),
                       ({"LC_MESSAGES": "de_DE", "LANG": "ru_RU.UTF-8"}, english),
                       ({"LC_ALL": "xx_NOWHERE.UTF-8"}, english),
                       ({"LANGUAGE": "ru", "LANG": "en_GB.UTF-8"}, russian),
                       ({"LANG": "uk_UA.UTF-8"}, russian),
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

    def test_the_log_of_an_earlier_run_is_replaced(self):
        with open(self.program.log, "wb") as f:
            f.write(b"an earlier run\r\n" * 100)
        result = self.program.run("missing.wotreplay")
        self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"], 1)

    def test_bad_replays_end_with_nothing_lost(self):
        cases = [
            ("empty.wotreplay", b"", ""),
            ("short.wotreplay", b"\x12\x32\x34", ""),
            ("twelve.wotreplay", b"\x01\x02\x03\x04" + b"\x00" * 8, ""),
            ("nozero.wotreplay",
             b"\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff" + b"x" * 300000
             + b'"01.02.2012 04:05:06"', "2012020104"),
        ]
        for name, data, stamp in cases:
            with self.subTest(name=name):
                self.write(name, data)
                result = self.program.run(name)
                if stamp:  # a dated replay gets the second date row
                    self.expect_messages(result, self.report(
                        name, "", stamp, self.program.row_file(NOWHERE))
                        + [EXE_NOT_FOUND] + self.hint("", read=False), 1)
                else:
                    self.expect_messages(result, self.success(name, "", stamp), 0)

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

    def test_a_huge_block_streams_through_little_memory(self):
        if self.program.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        path = self.write("huge.wotreplay",
                          b"\x12\x32\x34\x11\x01\x00\x00\x00\x00\x00\x00\x00"
                          + b"x" * (64 << 20) + b'"01.02.2012 04:05:06"')
        result = self.program.run(path, limit_memory=32 << 20)
        self.expect_messages(result, self.report(path, "", "2012020104",
                                                 self.program.row_file(NOWHERE))
                             + [EXE_NOT_FOUND] + self.hint("", read=False), 1)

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
                lines = (["The paths file wot_paths.ini is looked for here:"]
                         + ["  " + place for place in places]
                         + ["zandrel-setup writes it: run it once."]) if english else (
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
                lines = ["The paths file wot_paths.ini is looked for here:", "  " + paths_file,
                         "The program was started from the temporary folder, most likely "
                         "straight from a zip file: unpack the zip into a folder first and "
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
        self.expect_messages(result, self.report(path, "0.9.14", "2016032521",
                                                 self.program.path_arg(self.scratch))
                             + [EXE_NOT_FOUND] + self.hint("0.9.14"), 1)

    def test_a_link_to_the_program_finds_the_paths_file_beside_the_program(self):
        if self.program.wine:
            self.skipTest("POSIX links")
        link = os.path.join(self.scratch, "zandrel-link")
        os.symlink(self.program.exe, link)
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path, program=link)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)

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
        for name in ["line\nbreak 1.wotreplay", "carriage\rreturn 1.wotreplay",
                     "both\r\n 1.wotreplay", "r 1.wotreplay\n", "a folder\n/r.wotreplay"]:
            with self.subTest(name=name):
                self.program.forget_received()
                arg = self.program.path_arg(self.write(name, make_replay()))
                result = self.program.run(arg)
                error = REPLAY_NOT_FOUND if self.program.wine else LINE_BREAK
                self.expect_messages(result, [BANNER, error + "\r\n" + arg], 1)
                self.assertIsNone(self.program.received(timeout=1))
                with open(self.program.handoff, "rb") as f:
                    self.assertEqual(f.read(), earlier)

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
        # A file that exists but is no program.
        with open(self.program.client, "wb") as f:
            f.write(b"not a program\n")
        os.chmod(self.program.client, 0o644)
        path = self.write("r.wotreplay", make_replay())
        result = self.program.run(path)
        self.expect_error_after(result, self.report(path, "0.9.14", "2016032521")
                                + ["- Версия EXE   = "],
                                r"^System Error\.  Code: \d+\.\r\n\S[^\r\n]*[^.\s]\r\n$")
        with open(self.program.handoff, "rb") as f:
            self.assertEqual(f.read(), ("[]\r\n%s\r\n" % path).encode())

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
        # Without wine on the PATH the run says so.
        result = self.program.run(outside, path="/nonexistent")
        self.expect_messages(result, self.report(outside, "0.9.14", "2016032521", client)
                             + ["- Версия EXE   = 1.12.0.743",
                                "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"],
                             1)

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
        # Lutris games: one with its Wine build, one with none and no default,
        # and one whose client is outside its prefix (the newer folder).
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
              "game:\n  prefix: '%s'\n" % plain_prefix)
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
        os.remove(record)
        for exe, runner in [(in_bottle, caffe), (in_lutris, lutris_wine)]:
            with self.subTest(missing=runner):
                os.remove(runner)
                self.program.write_paths_file("0.9.14=" + exe + "\n")
                result = self.program.run(replay, path=path, env_changes=env)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", exe)
                                     + ["- Версия EXE   = 1.12.0.743",
                                        "Ошибка: Wine игры не найден:", runner], 1)
                time.sleep(0.3)
                self.assertFalse(os.path.exists(record))

    def versioned_replay(self, version, name="r.wotreplay", game="World\\u00a0of\\u00a0Tanks"):
        block = ('{"clientVersionFromXml": "%s v.%s #1", "dateTime": "14.04.2021 19:00:00"}'
                 % (game, version))
        return self.write(name, make_replay(block.encode()))

    def test_every_editions_replay_reads_its_version(self):
        for name, game, version in [
                ("lesta.mtreplay", "Мир танков", "1.30.0.0"),
                ("lesta escaped.mtreplay",
                 "\\u041c\\u0438\\u0440 \\u0442\\u0430\\u043d\\u043a\\u043e\\u0432",
                 "1.35.0.1"),
                ("china.wotreplay", "\\u5766\\u514b\\u4e16\\u754c", "0.9.10")]:
            with self.subTest(name=name):
                self.program.write_paths_file(version + "={client}\n")
                self.program.forget_received()
                path = self.versioned_replay(version, name, game)
                result = self.program.run(path)
                self.expect_messages(result, self.success(path, version, "2021041419"), 0)
                self.expect_started_with(path)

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
                    self.expect_messages(result, self.report(path, version, "2021041419",
                                                             self.program.row_file(exe))
                                         + [error] + self.hint(version, lower, higher), 1)

    def dialog_tools(self, names):
        """A folder of stand-in dialog tools that record their arguments, to
        be the whole PATH; gives it and the folder where the records land."""
        tools = os.path.join(self.scratch, "tools")
        records = os.path.join(self.scratch, "dialogs")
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
        the one expected; else gives the tools a moment they would have used."""
        def recorded():
            return [n for n in os.listdir(records) if not n.endswith(".part")]

        deadline = time.monotonic() + (15 if expect_one else 1)
        while time.monotonic() < deadline and not (expect_one and recorded()):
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
        cases = [
            (every, x11, zenity),
            (every, {"WAYLAND_DISPLAY": "wayland-0"}, zenity),
            (every[1:], x11, {"kdialog": ["--title", "Zandrel", "--error", missing]}),
            (every[2:], x11, {"notify-send": ["--urgency=critical", "--app-name=Zandrel",
                                              "Zandrel", missing]}),
            (every[3:], x11, {"xmessage": ["-center", missing]}),
            ([], x11, {}),
            (every, {}, {}),
        ]
        for names, session, expected in cases:
            with self.subTest(tools=names, session=session):
                tools, records = self.dialog_tools(names)
                result = self.program.run("missing.wotreplay", path=tools,
                                          env_changes=session)
                self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\nmissing.wotreplay"], 1)
                self.assertEqual(self.dialogs_shown(records, bool(expected)), expected)
        with self.subTest("a terminal"):
            tools, records = self.dialog_tools(every)
            env = dict(os.environ, LC_ALL="ru_RU.UTF-8", TMPDIR=self.program.temp, PATH=tools,
                       **x11)
            command = ["/bin/sh", "-c", '"$0" "$@"; exit $?', self.program.exe,
                       "missing.wotreplay"]
            _, code, _ = e2e_runs.run_on_terminal(command, env, b"<Enter>\r\n", b"", 30,
                                                  cwd=self.scratch)
            self.assertEqual(code, 1)
            self.assertEqual(self.dialogs_shown(records, False), {})
        with self.subTest("the client starts"):
            tools, records = self.dialog_tools(every)
            path = self.write("r.wotreplay", make_replay())
            result = self.program.run(path, path=tools, env_changes=x11)
            self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
            self.expect_started_with(path)
            self.assertEqual(self.dialogs_shown(records, False), {})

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
        error = (self.report(path, "0.9.14", "2021041419") + [EXE_NOT_FOUND]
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

    def used_path(self, given, real):
        """The replay path the program used, as its hand-off file names it:
        the given one natively; under Wine an ASCII path of at most 259
        characters that names the same file. The file keeps its own long
        name when the code page spells it."""
        with open(self.program.handoff, "rb") as f:
            used = f.read().decode(self.program.narrow).split("\r\n")[1]
        if not self.program.wine:
            self.assertEqual(used, given)
            return used
        self.assertTrue(used.isascii() and len(used) <= 259, used)
        self.assertEqual(self.program.unix_path(used), real)
        name = os.path.basename(real)
        if name.isascii():
            self.assertTrue(used.endswith("\\" + name), used)
        return used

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

    def test_replays_at_paths_over_260_characters(self):
        # Five folders of 60 characters: 300 and more in all.
        deep = "/".join("%d" % i + "-folder of replays" * 4 for i in range(5))
        real = self.write(deep + "/r.wotreplay", make_replay())
        arg = self.program.path_arg(real)
        self.assertGreater(len(arg), 300)
        result = self.program.run(arg)
        used = self.used_path(arg, real)
        self.expect_messages(result, self.success(used, "0.9.14", "2016032521"), 0)
        self.expect_started_with(used)
        # A missing replay there is missing, not too long.
        missing = self.program.path_arg(os.path.join(os.path.dirname(real), "gone.wotreplay"))
        result = self.program.run(missing)
        self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\n" + missing], 1)

    def test_a_path_too_long_even_in_its_short_form(self):
        # Forty folders: their short names alone take 320 characters.
        real = self.write("/".join(["folder %02d" % i for i in range(40)]) + "/r.wotreplay",
                          make_replay())
        arg = self.program.path_arg(real)
        result = self.program.run(arg)
        if not self.program.wine:
            self.expect_messages(result, self.success(arg, "0.9.14", "2016032521"), 0)
            return
        self.expect_messages(result, [BANNER, PATH_TOO_LONG + "\r\n" + arg], 1)
        self.assertIsNone(self.program.received(timeout=1))

    # --- Linux as a home: private files, hostile names, UTF-8, Wine

    def linux_only(self):
        if self.program.wine:
            self.skipTest("the Linux program")

    def two_users(self):
        """Two uids of no one else, able to run the program and the client."""
        self.linux_only()
        if os.geteuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("needs root and setpriv to act as two users")
        first = 60000 + os.getpid() % 2000 * 2
        for folder in [self.scratch, self.program.app]:
            os.chmod(folder, 0o755)
        os.chmod(os.path.dirname(self.program.client), 0o777)
        for user in [first, first + 1]:
            self.addCleanup(self.remove_entry, "/tmp/zandrel-%d" % user)
        return first, first + 1

    @staticmethod
    def remove_entry(path):
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        elif os.path.lexists(path):
            os.remove(path)

    def expect_console(self, result, messages, code):
        """The console holds exactly these messages, whatever the log holds."""
        text = "".join(m + "\r\n" for m in messages)
        self.assertEqual(result.stdout, self.program.console(text))
        self.assertEqual(result.returncode, code, result.stderr)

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

        for plant, cache_plant in itertools.product(
                ["others folder", "link to own folder", "own file"],
                [others_folder, link_to_own_folder, own_file, home_not_writable, None]):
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
                self.program.forget_received()
                result = self.program.run(path, user=second, env_changes=changes)
                self.expect_console(result, self.report(path, "0.9.14", "2016032521")
                                    + ["- Версия EXE   = ", "\r\n".join([TEMP_REFUSED] + refused)],
                                    1)
                self.assertIsNone(self.program.received(timeout=1))
                self.expect_tmp_folder_untouched(folder, plant)
                if cache_plant in [others_folder, link_to_own_folder]:
                    self.assertEqual(os.listdir(fallback), [])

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

        for plant in [files, fifos]:
            with self.subTest(plant=plant.__name__):
                for name in os.listdir(shared):
                    os.remove(os.path.join(shared, name))
                plant()
                result = self.program.run(path, user=second, env_changes={"TMPDIR": shared})
                self.expect_console(result, self.success(path, "0.9.14", "2016032521") + [
                    'Cannot create file "%s". Operation not permitted' % self.program.handoff,
                    WRITE_NO_RIGHT], 1)
                self.assertIsNone(self.program.received(timeout=1))
                self.assertEqual(sorted(os.listdir(shared)),
                                 ["WotReplayVersion.txt", "Zandrel.log.txt"])
                if plant is files:
                    for name in [self.program.log, self.program.handoff]:
                        with open(name, "rb") as f:
                            self.assertEqual(f.read(), b"the first user's\r\n")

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

    def windows_client_in_prefix(self):
        """A Windows client (a PE file with a version) in a Wine prefix of the
        scratch folder: the prefix and the client's path."""
        prefix = os.path.join(self.scratch, "wine prefix")
        client = os.path.join(prefix, "drive_c", "Games", "WoT", "WorldOfTanks.exe")
        os.makedirs(os.path.dirname(client))
        shutil.copy2(ARGS.pe_fixture, client)
        return prefix, client

    def stand_in_wine(self):
        """A folder holding a stand-in wine that records WINEPREFIX and its
        arguments, and the file it records them in."""
        bin_dir = os.path.join(self.scratch, "bin")
        record = os.path.join(self.scratch, "wine-record.txt")
        os.makedirs(bin_dir, exist_ok=True)
        with open(os.path.join(bin_dir, "wine"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "WINEPREFIX=$WINEPREFIX" "$@"'
                    ' > "%s.part" && mv "%s.part" "%s"\n' % (record, record, record))
        os.chmod(os.path.join(bin_dir, "wine"), 0o755)
        return bin_dir, record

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
                    self.expect_messages(result, report + [EXE_NOT_FOUND]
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
            (None, ["player/AppData/Local/Temp"], None, "player", "player/AppData/Local/Temp"),
            (None, ["player/AppData/Local/Temp", "someone/AppData/Local/Temp"], "someone",
             "player", "someone/AppData/Local/Temp"),
            # Proton runs every prefix's programs as steamuser.
            (("steamuser", wine_temp), ["steamuser/AppData/Local/Temp"], "player", None,
             "steamuser/AppData/Local/Temp"),
            (None, ["steamuser/AppData/Local/Temp"], "player", None,
             "steamuser/AppData/Local/Temp"),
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

    def steam_home(self):
        """A home laid out as Steam lays it out: its root, reached by a link
        too, and a second library on another disk holding the client (app
        1407200), whose prefix has steamuser's temporary folder."""
        home = os.path.join(self.scratch, "home")
        root = os.path.join(home, ".local", "share", "Steam")
        disk = tempfile.mkdtemp(prefix="zandrel-disk-")
        self.addCleanup(shutil.rmtree, disk, True)
        library = os.path.join(disk, "Steam Library")
        os.makedirs(os.path.join(root, "steamapps"))
        os.makedirs(os.path.join(home, ".steam"))
        os.symlink(root, os.path.join(home, ".steam", "steam"))
        with open(os.path.join(root, "steamapps", "libraryfolders.vdf"), "w") as f:
            f.write('"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n'
                    '\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t\t"apps"\n\t\t{\n'
                    '\t\t\t"1407200"\t\t"1"\n\t\t}\n\t}\n}\n' % (root, library))
        os.makedirs(os.path.join(library, "steamapps"))
        with open(os.path.join(library, "steamapps", "appmanifest_1407200.acf"), "w") as f:
            f.write('"AppState"\n{\n\t"appid"\t\t"1407200"\n\t"name"\t\t"World of Tanks"\n'
                    '\t"installdir"\t\t"World of Tanks"\n}\n')
        client = os.path.join(library, "steamapps", "common", "World of Tanks", "WorldOfTanks.exe")
        os.makedirs(os.path.dirname(client))
        shutil.copy2(ARGS.pe_fixture, client)
        compatdata = os.path.join(library, "steamapps", "compatdata", "1407200")
        temp = os.path.join(compatdata, "pfx", "drive_c", "users", "steamuser", "AppData", "Local",
                            "Temp")
        os.makedirs(temp)
        self.program.write_paths_file("0.9.14=" + client + "\n")
        return home, root, library, client, compatdata, temp

    def stand_in_proton(self, folder, record):
        """A proton script that records its path, the variables Steam sets and
        its arguments."""
        os.makedirs(folder, exist_ok=True)
        script = os.path.join(folder, "proton")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$0" "STEAM_COMPAT_DATA_PATH=$STEAM_COMPAT_DATA_PATH"'
                    ' "STEAM_COMPAT_CLIENT_INSTALL_PATH=$STEAM_COMPAT_CLIENT_INSTALL_PATH"'
                    ' "SteamAppId=$SteamAppId" "SteamGameId=$SteamGameId" "$@"'
                    ' > "%s.part" && mv "%s.part" "%s"\n' % (record, record, record))
        os.chmod(script, 0o755)
        return script

    def test_a_client_installed_through_steam_starts_through_proton(self):
        self.linux_only()
        home, root, library, client, compatdata, temp = self.steam_home()
        record = os.path.join(self.scratch, "proton-record.txt")
        common = os.path.join(root, "steamapps", "common")
        last_run = self.stand_in_proton(os.path.join(library, "steamapps", "common", "Proton 7.0"),
                                        record)
        mapped = self.stand_in_proton(os.path.join(common, "Proton 8.0"), record)
        newest = self.stand_in_proton(os.path.join(common, "Proton - Experimental"), record)
        self.stand_in_proton(os.path.join(common, "Proton 9.0"), record)
        config_info = os.path.join(compatdata, "config_info")
        with open(config_info, "w") as f:
            f.write("7.0-6\n" + "".join(
                os.path.join(library, "steamapps", "common", "Proton 7.0", "dist", part) + "/\n"
                for part in ["share/fonts", "lib/wine"]))
        config_vdf = os.path.join(root, "config", "config.vdf")
        os.makedirs(os.path.dirname(config_vdf))
        with open(config_vdf, "w") as f:
            f.write('"InstallConfigStore"\n{\n\t"Software"\n\t{\n\t\t"Valve"\n\t\t{\n'
                    '\t\t\t"Steam"\n\t\t\t{\n\t\t\t\t"CompatToolMapping"\n\t\t\t\t{\n'
                    '\t\t\t\t\t"1407200"\n\t\t\t\t\t{\n\t\t\t\t\t\t"name"\t\t"proton_8"\n'
                    '\t\t\t\t\t\t"config"\t\t""\n\t\t\t\t\t\t"priority"\t\t"250"\n'
                    '\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n')
        outside = self.write("мои реплеи/бой 1.wotreplay", make_replay())
        inside = os.path.join(compatdata, "pfx", "drive_c", "users", "steamuser", "r 2.wotreplay")
        shutil.copy2(outside, inside)
        windows_outside = "Z:" + outside.replace("/", "\\")
        windows_inside = "C:\\users\\steamuser\\r 2.wotreplay"
        # The Proton the app last ran with, else the one config.vdf maps it
        # to, else the newest.
        cases = [(last_run, outside, windows_outside, None),
                 (mapped, inside, windows_inside, config_info),
                 (newest, outside, windows_outside, config_vdf)]
        for proton, replay, windows, removed in cases:
            if removed:
                os.remove(removed)
            with self.subTest(proton=proton):
                self.remove_entry(record)
                self.remove_entry(os.path.join(temp, "WotReplayVersion.txt"))
                result = self.program.run(replay, env_changes={"HOME": home, "XDG_DATA_HOME": None})
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", client)
                                     + ["- Версия EXE   = 1.12.0.743"], 0)
                self.assertEqual(recorded_lines(record), [
                    proton, "STEAM_COMPAT_DATA_PATH=" + compatdata,
                    "STEAM_COMPAT_CLIENT_INSTALL_PATH=" + root,
                    "SteamAppId=1407200", "SteamGameId=1407200", "run", client, windows])
                with open(os.path.join(temp, "WotReplayVersion.txt"), "rb") as f:
                    self.assertEqual(f.read(), b"[1.12.0.743]\r\n" + windows.encode("cp1251")
                                     + b"\r\n")
                self.assertFalse(os.path.exists(self.program.handoff))
        # A replay Windows-1251 cannot spell reaches the client by a second
        # name in steamuser's temporary folder.
        odd = self.write("\u0141\u00f3d\u017a/r.wotreplay", make_replay())
        self.remove_entry(record)
        result = self.program.run(odd, env_changes={"HOME": home, "XDG_DATA_HOME": None})
        self.expect_messages(result, self.report(odd, "0.9.14", "2016032521", client)
                             + ["- Версия EXE   = 1.12.0.743"], 0)
        with open(os.path.join(temp, "WotReplayVersion.txt"), "rb") as f:
            line = f.read().split(b"\r\n")[1].decode("ascii")
        windows_temp = "C:\\users\\steamuser\\AppData\\Local\\Temp\\"
        self.assertTrue(line.startswith(windows_temp), line)
        self.assertRegex(line[len(windows_temp):], r"^zandrel-\d+-1\.wotreplay$")
        with open(os.path.join(temp, line[len(windows_temp):]), "rb") as f:
            self.assertEqual(f.read(), make_replay())
        self.assertEqual(recorded_lines(record)[-3:], ["run", client, line])

    def test_a_client_installed_through_steam_without_proton_starts_nothing(self):
        self.linux_only()
        home, root, library, client, compatdata, temp = self.steam_home()
        # A Proton folder without its script is none.
        os.makedirs(os.path.join(root, "steamapps", "common", "Proton 8.0", "dist"))
        replay = self.write("r.wotreplay", make_replay())
        result = self.program.run(replay, env_changes={"HOME": home, "XDG_DATA_HOME": None})
        self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", client)
                             + ["- Версия EXE   = 1.12.0.743",
                                "Ошибка: клиент установлен через Steam, а Proton не найден:",
                                library], 1)
        self.assertEqual(os.listdir(temp), [])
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

    def test_a_replay_that_is_a_device_or_a_fifo(self):
        self.linux_only()
        fifo = os.path.join(self.scratch, "fifo.wotreplay")
        os.mkfifo(fifo)
        for path in ["/dev/zero", fifo]:
            with self.subTest(path=path):
                result = self.program.run(path)
                self.expect_messages(result, [
                    BANNER, 'Cannot open file "%s". Not a regular file' % path], 1)

    def test_a_version_longer_than_any_real_one_is_none_and_costs_nothing(self):
        if self.program.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        path = self.write("huge.wotreplay",
                          b"\x12\x32\x34\x11\x01\x00\x00\x00\x00\x00\x00\x00"
                          + b'{"clientVersionFromXml": "' + b"h" * (96 << 20)
                          + b'", "dateTime": "25.03.2016 21:10:04"}')
        result = self.program.run(path, limit_memory=32 << 20)
        self.expect_messages(result, self.report(path, "", "2016032521", "")
                             + [NO_SUITABLE_EXE] + self.hint("", read=False), 1)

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
                   signal.SIGCHLD, signal.SIGPIPE)
        result = self.program.run(path, ignore_signals=ignored)
        self.expect_messages(result, self.success(path, "0.9.14", "2016032521"), 0)
        self.expect_started_with(path)

    def expect_said_and_nothing_logged(self, result, out, err, code):
        """Console bytes on each stream; no log (no banner) and no client."""
        self.assertEqual((result.stdout, result.stderr, result.returncode),
                         (self.program.console("".join(l + "\r\n" for l in out)),
                          self.program.console("".join(l + "\r\n" for l in err)), code))
        self.assertFalse(os.path.lexists(self.program.log))
        self.assertIsNone(self.program.received(timeout=0.5))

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
        for args, said in cases:
            with self.subTest(args=args):
                result = self.program.run(*args)
                if said is None and help_lines is None:
                    # Under Wine: the help, whatever the prefix's folders are.
                    self.assertTrue(result.stdout.startswith(
                        self.program.console("\r\n".join(LAUNCHER_HELP) + "\r\n")))
                    self.assertEqual((result.stderr, result.returncode), (b"", 0))
                elif said is None:
                    self.expect_said_and_nothing_logged(result, help_lines, [], 0)
                elif said[1] == 0:
                    self.expect_said_and_nothing_logged(result, said[0], [], 0)
                else:
                    self.expect_said_and_nothing_logged(result, [], said[0], 2)

    def test_a_replay_whose_name_starts_with_a_dash_after_the_end_of_options(self):
        self.write("-odd.wotreplay", make_replay())
        result = self.program.run("--", "-odd.wotreplay")
        self.expect_messages(result, self.success("-odd.wotreplay", "0.9.14", "2016032521"), 0)
        self.expect_started_with("-odd.wotreplay")

    def dry_run_report(self, arg, battle, exe=None):
        """The report of a dry run up to the client's version."""
        report = self.report(arg, "0.9.14", "2016032521", exe)
        return report[:4] + battle + report[4:]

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
            "- WINEPREFIX    = " + prefix, DRY_RUN_DONE], 0)
        # Without wine on the PATH the dry run fails as the run would.
        result = self.program.run("--dry-run", replay, path="/nonexistent")
        self.expect_messages(result, report + [
            "Ошибка: EXE-файл - программа Windows, а wine в PATH не найден!"], 1)
        time.sleep(0.5)
        self.assertFalse(os.path.exists(record))
        self.assertFalse(os.path.exists(self.program.handoff))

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

    def both_languages(self):
        """The locale of each language, and whether it is English: under Wine
        the C locale gives an English Windows."""
        english = {"LC_ALL": "C"} if self.program.wine else {"LANG": "en_US.UTF-8"}
        return [({"LC_ALL": "ru_RU.UTF-8"}, False), (english, True)]

    @staticmethod
    def in_english(messages):
        """Report messages as the English run shows them."""
        labels = {"- файла реплея  = ": "- replay file   = ",
                  "- версия из xml = ": "- xml version   = ",
                  "- дата боя      = ": "- battle date   = ",
                  "- EXE файл     = ": "- EXE file     = ",
                  "- Версия EXE   = ": "- EXE version  = ",
                  NO_SUITABLE_EXE: "Error: no suitable EXE file was found.",
                  EXE_NOT_FOUND: "Error: the EXE file was not found.",
                  "Файл путей: ": "Paths file: ",
                  "Нужна версия клиента: ": "Client version needed: ",
                  HEADER_UNREAD: EN_HEADER_UNREAD,
                  NO_VERSION_HINT: "The replay has no version: the battle date chooses the client."}
        english = []
        for message in messages:
            if message == BANNER:
                message = EN_BANNER
            for russian, translated in labels.items():
                if message.startswith(russian):
                    message = translated + message[len(russian):]
                    break
            if message.startswith("Ближайшие версии с клиентом: ниже "):
                message = ("Nearest versions with a client: lower "
                           + message[len("Ближайшие версии с клиентом: ниже "):]
                           .replace(", выше ", ", higher ").replace("нет", "none"))
            english.append(message)
        return english

    def test_a_header_not_read_whole_may_be_a_battle_still_recorded(self):
        """A replay cut short, as one still being recorded, or damaged: the
        choice goes on by what could be read, and when no client is found
        the hint says so, in place of the line for a replay without a
        version, or before the version the replay needs."""
        m = self.program
        whole = '{"dateTime": "25.03.2016 21:10:04", "vehicles": {"1": {"name": "ussr-IS-3"}}}'
        versioned = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.2.3.0.0 #1", '
                     '"dateTime": "01.12.2026 20:00:00", "vehicles": {"1": {"name": "x"}}}')
        cut = make_replay(whole, tail=b"")[:12 + len(whole) - 20]
        cases = [
            ("recorded.wotreplay", cut, "", "2016032521", False),
            ("damaged.wotreplay", make_replay(whole.replace('"1":', '"1"')), "", "2016032521",
             False),
            ("foreign.wotreplay", make_replay(whole, marker=b"PK\x03\x04"), "", "2016032521",
             False),
            ("versioned.wotreplay", make_replay(versioned, tail=b"")[:-10], "2.3.0.0",
             "2026120120", False),
            # Whole, without a version: the date chose, as before.
            ("whole.wotreplay", make_replay(whole), "", "2016032521", True),
        ]
        for name, data, version, stamp, read in cases:
            path = m.path_arg(self.write(name, data))
            russian = (self.report(path, version, stamp, "") + [NO_SUITABLE_EXE]
                       + self.hint(version, "1.12.0.0", read=read))
            for locale, english in self.both_languages():
                with self.subTest(name=name, english=english):
                    result = m.run(path, locale=locale)
                    self.expect_messages(result, self.in_english(russian) if english else russian,
                                         1)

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
                        lines = ["- line %d (0.9.14) has no effect: line 2 decides" % line
                                 for line in shadowed]
                    else:
                        lines = ["- строка %d (0.9.14) не действует: решает строка 2" % line
                                 for line in shadowed]
                    messages = self.success(path, "0.9.14", "2016032521")
                    if english:
                        messages = self.in_english(messages)
                    messages[-2:-2] = lines
                    self.expect_messages(result, messages, 0)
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
            os.chmod(os.path.dirname(m.client), 0o777)
        path = self.write("r.wotreplay", make_replay())
        handoff = os.path.join(readonly, "WotReplayVersion.txt")
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                result = m.run(path, locale=locale, user=user, env_changes={"TMPDIR": readonly})
                messages = self.success(path, "0.9.14", "2016032521")
                if english:
                    messages = self.in_english(messages)
                self.expect_console(result, messages + [
                    'Cannot create file "%s". Permission denied' % handoff,
                    EN_WRITE_NO_RIGHT if english else WRITE_NO_RIGHT], 1)
                self.assertEqual(os.listdir(readonly), [])
                self.assertIsNone(m.received(timeout=1))

    def test_a_full_disk_names_the_file_and_says_to_make_room(self):
        """Writes fail past a file size limit (EFBIG, SIGXFSZ ignored), as on
        a full disk: the short write of the hand-off file names it and says
        what to do. The log keeps what fit."""
        m = self.program
        self.linux_only()
        # A replay path longer than the limit: the hand-off file that holds
        # it cannot be written whole.
        limit = 1000
        folder = os.path.join(self.scratch, *["f" * 200] * 6)
        path = self.write(os.path.join(folder, "r.wotreplay"), make_replay())
        self.assertGreater(len(path), limit)
        for locale, english in self.both_languages():
            with self.subTest(english=english):
                result = m.run(path, locale=locale, limit_file_size=limit, real_pipes=True,
                               ignore_signals=(signal.SIGXFSZ,))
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
                self.assertIsNone(m.received(timeout=1))

    def expect_error_after(self, result, messages, error_pattern):
        """The run reported these messages, then an error of this shape, and failed."""
        with open(self.program.log, "rb") as f:
            log = f.read().decode(self.program.narrow)
        logged = self.program.shown("".join(m + "\r\n" for m in messages))
        self.assertTrue(log.startswith(logged), log)
        self.assertRegex(log[len(logged):], self.program.line_ends(error_pattern))
        self.assertEqual(result.stdout, self.program.console(log))
        self.assertEqual(result.returncode, 1)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--pe-fixture", required=True)
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--replays", help="the folder of real replays, when there is one")
    parser.add_argument("--setup", help="zandrel-setup, for the runs of both programs")
    ARGS, rest = e2e_runs.parse_args(parser)
    ARGS.source = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
    if ARGS.setup:
        ARGS.setup = os.path.abspath(ARGS.setup)
    ARGS.client = os.path.abspath(ARGS.client)
    ARGS.pe_fixture = os.path.abspath(ARGS.pe_fixture)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
