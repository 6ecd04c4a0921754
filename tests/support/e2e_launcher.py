"""What the end-to-end tests of the launcher share: the texts it shows, the
replays it is given, the program in a scratch folder of its own (natively,
or a Windows build under wine64 with --wine), the stand-ins it starts in
place of a client or Wine, the checks of its console, log and hand-off file,
and the command line every test file takes."""

import argparse
import getpass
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

import e2e_runs

# The command line's options, filled in by main() before any test runs.
ARGS = argparse.Namespace()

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
    "   Picks the WorldOfTanks.exe version a replay needs, \r\n"
    "   going by the version and the date                  \r\n"
    "   recorded inside the replay file.                   \r\n"
    + " " * 54 + "\r\n"
    "   Opens every replay in the client it needs          \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    + " " * 54 + "\r\n"
    " " + "=" * 54 + "\r\n"
    + " " * 54 + "\r\n")

# The same in Ukrainian.
UK_BANNER = (
    " " * 54 + "\r\n"
    " ============================{ brenvoll & tarquist }===\r\n"
    + " " * 54 + "\r\n"
    "   Автоматично вибираємо версію WorldOfTanks.exe,     \r\n"
    "   сумісну з файлом реплею,                           \r\n"
    "   за датою всередині файлу реплею.                   \r\n"
    + " " * 54 + "\r\n"
    "   Кожен реплей - у клієнті, що його записав          \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    + " " * 54 + "\r\n"
    " " + "=" * 54 + "\r\n"
    + " " * 54 + "\r\n")

UK_HELP = [
    "\r\n Довідка:",
    "     У контекстному меню провідника для ФАЙЛУ РЕПЛЕЮ ",
    "     виберіть  [Відкрити за допомогою...]  і вкажіть ",
    None,
    "     ",
    "     Не забудьте налаштувати wot_paths.ini",
    " ",
    "<Enter>",
]

EN_HELP = [
    "\r\n Help:",
    "     In Explorer, right-click a REPLAY FILE, ",
    "     choose  [Open with...]  and select ",
    None,
    "     ",
    "     Don't forget to set up wot_paths.ini",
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

# On Linux the file manager and zandrel-setup take the place of Explorer's
# context menu, lines 2 and 3.
LINUX_HELP = HELP[:1] + [
    "     Один раз запустите zandrel-setup (или \"Настройка Zandrel\" в меню),",
    "     и двойной щелчок по ФАЙЛУ РЕПЛЕЯ откроет его программой ",
] + HELP[3:]
EN_LINUX_HELP = EN_HELP[:1] + [
    "     Run zandrel-setup once (or \"Zandrel set-up\" from the menu),",
    "     then double-click a REPLAY FILE to open it with ",
] + EN_HELP[3:]
UK_LINUX_HELP = UK_HELP[:1] + [
    "     Один раз запустіть zandrel-setup (або \"Налаштування Zandrel\" у меню),",
    "     і подвійне клацання по ФАЙЛУ РЕПЛЕЮ відкриє його програмою ",
] + UK_HELP[3:]

REPLAY_NOT_FOUND = "Ошибка: REPLAY файл не найден!"
NO_SUITABLE_EXE = "Ошибка: не удалось найти подходящего EXE-файла!"
EXE_NOT_FOUND = "Ошибка: EXE-файл не найден!"
NO_VERSION_HINT = "В реплее нет версии: клиента выбирает дата боя."
HEADER_UNREAD = ("Заголовок реплея не прочитан: реплей, возможно, ещё записывается "
                 "(бой не окончен) или повреждён.")
EN_HEADER_UNREAD = ("Could not read the replay's header: the replay may still be being recorded "
                    "(the battle is not over yet), or it is damaged.")
# What the player can do about a replay no client plays.
INSTALL_OR_SETUP = ("Установите клиент нужной версии или запустите zandrel-setup, чтобы она нашла "
                    "установленные клиенты.")
EN_INSTALL_OR_SETUP = ("Install a client of the version the replay needs, or run zandrel-setup "
                       "to find the clients you have.")
# What to do after a file that could not be written, by its cause.
WRITE_NO_SPACE = "Не хватает места на диске: освободите место и повторите."
EN_WRITE_NO_SPACE = "The disk is full: free some space and try again."
WRITE_NO_RIGHT = "Нет права на запись: дайте пользователю право писать в эту папку и повторите."
EN_WRITE_NO_RIGHT = "Permission denied: you need write access to that folder."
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

# How long a started stand-in (a client, wine, a dialog tool) takes at most to
# leave its record: the wait that proves nothing was started, once per test
# after all of its runs.
GRACE = 1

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
    "               zandrel --list [--json] [--playable|--unplayable] [ПАПКА]...",
    "  -h, --help   эта справка",
    "  --version    версия программы",
    "  --dry-run    показать, какой клиент и как был бы запущен, ничего",
    "               не запуская",
    "  --list       реплеи папок (или данные реплеи; без них: папок replays",
    "               клиентов), новые первыми: бой, его итог и клиент,",
    "               что его играет",
    "  --json       список строками JSON, для скриптов",
    "  --playable   только реплеи, которые играет установленный клиент",
    "  --unplayable только реплеи, которые не играет ни один клиент",
    "  --           конец параметров: дальше путь реплея, даже если он",
    "               начинается с -",
    "Без параметров: справка о том, как открывать реплеи, и ожидание <Enter>.",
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


def menu_builder_off():
    """The WINEDLLOVERRIDES a Wine client is started with: ours, if any,
    and Wine's menu builder off."""
    inherited = os.environ.get("WINEDLLOVERRIDES", "")
    return "WINEDLLOVERRIDES=" + inherited + (";" if inherited else "") + "winemenubuilder.exe=d"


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

    def move_client(self, folder):
        """Puts the stand-in client into a folder of its own, with the rights
        of the folder it was in, where it records its start from now on."""
        mode = stat.S_IMODE(os.stat(os.path.dirname(self.client)).st_mode)
        os.makedirs(folder)
        os.chmod(folder, mode)
        self.client = os.path.join(folder, os.path.basename(self.client))
        shutil.copy2(ARGS.client, self.client)
        self.received_file = os.path.join(folder, "received.txt")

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
        """The console's bytes: UTF-8 on Linux, the OEM code page (866) under
        Wine, which lacks Ukrainian і and ґ and shows their look-alikes."""
        if not self.wine:
            return self.shown(text).encode("utf-8")
        return self.shown(text).translate(str.maketrans("іІґҐ", "iIгГ")).encode("cp866")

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
    """The base of the launcher's tests: a scratch folder with the program, the
    stand-in client and the paths file naming it, and the checks they share."""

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

    def client_of_its_own(self, case):
        """Gives a sub-case a stand-in client in a folder of its own (case,
        in the scratch folder), which the paths file's rows name: a start
        it made stays recorded while the later sub-cases run. The file that
        start would record in."""
        self.program.move_client(os.path.join(self.scratch, case, "World of Tanks"))
        self.program.write_paths_file(PATHS_FILE)
        return self.program.received_file

    def give_starts_their_time(self, grace=GRACE):
        """Waits as long as a stand-in started by one of the test's runs, all
        of them ended, would take to leave its record: once for them all."""
        time.sleep(grace)

    def expect_never_started(self, records, grace=GRACE):
        """No run of the test started a stand-in: after one grace period for
        them all, none of their records is there. records: (the sub-case's
        parameters, the file its stand-in would record in) pairs."""
        self.give_starts_their_time(grace)
        for case, record in records:
            with self.subTest(**case):
                self.assertFalse(os.path.exists(record), "started: " + record)

    def hint(self, version, lower="нет", higher="нет", read=True):
        """The lines after a no-client error, for a replay of this version
        whose header was read whole, or not."""
        paths_file = "Файл путей: " + self.program.path_arg(self.program.paths_file)
        if not version:
            return [NO_VERSION_HINT if read else HEADER_UNREAD, paths_file, INSTALL_OR_SETUP]
        return ([] if read else [HEADER_UNREAD]) + [
            "Нужна версия клиента: " + version, paths_file,
            "Ближайшие версии с клиентом: ниже %s, выше %s" % (lower, higher), INSTALL_OR_SETUP]

    @staticmethod
    def exe_not_found(report):
        """A report whose client is missing, and the error that names it on
        a line of its own."""
        return report + [EXE_NOT_FOUND, report[-1][len("- EXE файл     = "):]]

    def help_messages(self, english=False, ukrainian=False):
        """The help of a run without arguments, as this system's program shows it."""
        if self.program.wine:
            lines = EN_HELP if english else UK_HELP if ukrainian else HELP
        else:
            lines = EN_LINUX_HELP if english else UK_LINUX_HELP if ukrainian else LINUX_HELP
        return ["     " + self.program.own_path() if m is None else m for m in lines]

    def versioned_replay(self, version, name="r.wotreplay", game="World\\u00a0of\\u00a0Tanks"):
        block = ('{"clientVersionFromXml": "%s v.%s #1", "dateTime": "14.04.2021 19:00:00"}'
                 % (game, version))
        return self.write(name, make_replay(block.encode()))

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

    def linux_only(self):
        if self.program.wine:
            self.skipTest("the Linux program")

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

    def both_languages(self):
        """The locale of each language, and whether it is English: under Wine
        the C locale gives an English Windows."""
        english = {"LC_ALL": "C"} if self.program.wine else {"LANG": "en_US.UTF-8"}
        return [({"LC_ALL": "ru_RU.UTF-8"}, False), (english, True)]

    @staticmethod
    def in_english(messages):
        """Report messages as the English run shows them."""
        labels = {"- файла реплея  = ": "- replay         = ",
                  "- версия из xml = ": "- recorded with  = ",
                  "- дата боя      = ": "- battle date    = ",
                  "- тот же выпуск = ": "- same release   = ",
                  "- EXE файл     = ": "- client         = ",
                  "- Версия EXE   = ": "- client version = ",
                  NO_SUITABLE_EXE: "Error: wot_paths.ini names no client for this replay.",
                  EXE_NOT_FOUND: "Error: the game client was not found:",
                  "Файл путей: ": "Paths file: ",
                  "Нужна версия клиента: ": "Client version needed: ",
                  HEADER_UNREAD: EN_HEADER_UNREAD,
                  INSTALL_OR_SETUP: EN_INSTALL_OR_SETUP,
                  NO_VERSION_HINT: ("The replay records no version, so its battle date chooses "
                                    "the client.")}
        english = []
        for message in messages:
            if message == BANNER:
                message = EN_BANNER
            for russian, translated in labels.items():
                if message.startswith(russian):
                    message = translated + message[len(russian):]
                    break
            nearest = re.match(r"Ближайшие версии с клиентом: ниже (.*), выше (.*)$", message)
            if nearest:
                older, newer = nearest.groups()
                message = "Nearest installed versions: %s; %s." % (
                    "none older" if older == "нет" else older + " (older)",
                    "none newer" if newer == "нет" else newer + " (newer)")
            english.append(message)
        return english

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
    """Runs the tests of the calling file (__main__) with the command line's
    options: the same for every file of the launcher's tests."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--pe-fixture", required=True)
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--replays", help="the folder of real replays, when there is one")
    parser.add_argument("--setup", help="zandrel-setup, for the runs of both programs")
    args, rest = e2e_runs.parse_args(parser)
    vars(ARGS).update(vars(args))
    ARGS.source = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
    if ARGS.setup:
        ARGS.setup = os.path.abspath(ARGS.setup)
    ARGS.client = os.path.abspath(ARGS.client)
    ARGS.pe_fixture = os.path.abspath(ARGS.pe_fixture)
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
