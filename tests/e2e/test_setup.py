#!/usr/bin/env python3
"""Runs the built zandrel-setup as a player meets it: clients laid out as the
game and its launchers install them, the paths file beside the program
checked byte for byte, the registry queried. Natively, or the Windows build
under wine64 (--wine), where the layouts go into the test's Wine prefix."""

import argparse
import fcntl
import os
import re
import resource
import shutil
import signal
import stat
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

FOUND = "Найденные клиенты игры:"
HEADER = ("Версия", "Регион", "Путь", "Строка в wot_paths.ini")
NOTHING_FOUND = "Клиенты игры не найдены. Просмотрено:"
FOLDER_MISSING = "Папка не найдена: "
NAME_A_FOLDER = "Укажите папку с игрой: zandrel-setup <папка> (можно несколько)"
UPDATED = "Файл обновлён: "
BACKUP = "Прежний файл сохранён: "
UNCHANGED = "Файл не изменился: "
CREATED = "Файл создан: "
STARTED_FROM = "Он начат с копии файла: "
COPY_KEPT = "Копия исходного файла сохранена: "
DRY_RUN = "Пробный запуск, файл не изменён: "
PRESS_ENTER = "Нажмите <Enter>"
USAGE = ("Использование: zandrel-setup [--dry-run] [--] [папка...] | --register | --unregister | "
         "--help | --version")
CLASH = "Ошибка: --register, --unregister и --dry-run не задаются вместе"
HELP = [
    "zandrel-setup находит установленные клиенты World of Tanks, записывает их",
    "строки в файл путей wot_paths.ini рядом с программой и связывает реплеи с zandrel.",
    "",
    "Использование: zandrel-setup [параметры] [--] [папка...]",
    "  без параметров  найти клиенты, обновить wot_paths.ini и связать реплеи",
    "  папка...        искать клиенты в этих папках и обновить wot_paths.ini",
    "  --dry-run       показать найденное, ничего не записывая",
    "  --register      открывать реплеи .wotreplay и .mtreplay программой zandrel",
    "  --unregister    снять эту связь",
    "  -h, --help      эта справка",
    "  --version       версия программы",
    "  --              конец параметров: дальше только папки",
]


def project_version():
    """The version CMake gives the project, read where it is set."""
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
    with open(top) as f:
        return re.search(r"project\(zandrel VERSION ([0-9.]+)", f.read()).group(1)
UNKNOWN_OPTION = "Ошибка: неизвестный параметр "
REGISTERED = "Реплеи .wotreplay и .mtreplay открываются программой "
CONFIRM = ('Если Windows спросит, чем открыть реплей, один раз выберите Zandrel в окне '
           '"Открыть с помощью".')
UNREGISTERED = "Реплеи больше не связаны с программой "
DESKTOP_SET = "Реплеи открываются программой zandrel: "
UNREGISTER_DESKTOP = ("Программу для реплеев выберите в свойствах файла реплея "
                      "(Открыть с помощью)")
DESKTOP_MISSING = ("Ярлык zandrel.desktop не найден там, где его ищет рабочий стол: установите "
                   "Zandrel (cmake --install) в ~/.local или /usr/local, затем повторите "
                   "zandrel-setup --register")
# Registered, while another program stays the default for some types.
NOT_DEFAULT = {"ru": "Zandrel зарегистрирован для реплеев: ",
               "en": "Zandrel is registered for replays: "}
DEFAULT_STAYS = {"ru": "Программой по умолчанию для %s остаётся ",
                 "en": "The default program for %s is still "}
DEFAULT_UNNAMED = {"ru": "Программа по умолчанию для %s системой не названа",
                   "en": "The system names no default program for %s"}
CHOOSE = {"ru": ["Чтобы реплеи открывал Zandrel: в контекстном меню реплея выберите",
                 '"Открыть с помощью" -> "Выбрать другое приложение" -> Zandrel',
                 'и отметьте "Всегда использовать это приложение".'],
          "en": ["To open replays with Zandrel: in a replay's context menu choose",
                 '"Open with" -> "Choose another app" -> Zandrel',
                 'and tick "Always use this app".']}
CHOOSE_DESKTOP = {"ru": ['Чтобы реплеи открывал Zandrel: выберите его в свойствах реплея '
                         '("Открыть с помощью")',
                         "или выполните: xdg-mime default zandrel.desktop "],
                  "en": ['To open replays with Zandrel: choose it in a replay\'s properties '
                         '("Open With")',
                         "or run: xdg-mime default zandrel.desktop "]}
REGISTERED_EN = "Replays (.wotreplay, .mtreplay) open with "
CONFIRM_EN = 'If Windows asks how to open a replay, choose Zandrel once in the "Open with" window.'
DESKTOP_SET_EN = "Replays open with zandrel: "
UNREADABLE = "не записана: версия клиента не прочитана"
# The same in English, for every other language.
EN_ACTIONS = [("оставлена, в ней указан ", "kept, it names "), ("добавлена", "added"),
              ("заменена", "replaced"),
              ("не записана: эта версия уже найдена", "not written: this version was found already"),
              ("заполнена клиентом версии ", "filled in with the client of version "),
              (UNREADABLE, "not written: the client's version could not be read")]
STEAM_DAMAGED = "Файл Steam повреждён, пропущен: "
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZandrelTestTanki"


def version_xml(version, realm):
    return ('<?xml version="1.0" encoding="UTF-8"?>\r\n<version.xml>\r\n'
            '  <version> v.%s #4001 </version>\r\n'
            '  <meta>\r\n    <realm>%s</realm>\r\n  </meta>\r\n</version.xml>\r\n'
            % (version, realm)).encode()


CONSOLE_WIDTH = 80
KEPT = ("оставлена, в ней указан ", "kept, it names ")


def shortened(path, width):
    """A path as the table shows it in a column of that width: whole when it
    fits, else its first name (at most half the room), "..." and as much of
    its end as fills the width."""
    if len(path) <= width:
        return path
    if width <= 3:
        return "..."[:width]
    room = width - 3
    start = min(len(re.match(r"[/\\]*[^/\\]*[/\\]?", path).group(0)), room // 2)
    return path[:start] + "..." + path[len(path) - (room - start):]


def wrapped(action, width):
    """An action's lines in a column of that width, broken between words;
    the path of a kept row is one word, shortened to the width."""
    words = action.split()
    for kept in KEPT:
        if action.startswith(kept):
            words = kept.split() + [shortened(action[len(kept):], width)]
    lines = [""]
    for word in words:
        if lines[-1] and len(lines[-1]) + 1 + len(word) > width:
            lines.append("")
        lines[-1] += (" " if lines[-1] else "") + word
    return lines


def table(rows, found=FOUND, header=HEADER):
    """The table zandrel-setup prints: rows of (version, region, path, action),
    columns as wide as their cells; where a line would pass 80 columns, paths
    are shortened and actions too long for what is left go on in their
    column."""
    cells = [header[:3]] + [r[:3] for r in rows]
    actions = [header[3]] + [r[3] for r in rows]
    widths = [max(len(c[i]) for c in cells) for i in range(3)]
    lead = 2 + widths[0] + 2 + widths[1] + 2
    widest = max(len(a) for a in actions)
    room = CONSOLE_WIDTH - lead - 2
    if widths[2] + widest > room and room > 32:
        # Paths give way so that the header fits, down to 32 letters.
        widths[2] = min(widths[2], max(room - len(header[3]), 32))
    column = lead + widths[2] + 2
    lines = [found]
    for row, action in zip(cells, actions):
        row = (row[0], row[1], shortened(row[2], widths[2]))
        parts = wrapped(action, CONSOLE_WIDTH - column)
        lines.append("  " + "  ".join(c.ljust(w) for c, w in zip(row, widths)) + "  " + parts[0])
        lines += [" " * column + part for part in parts[1:]]
    return lines


class Machine:
    """The program in a folder of its own, and where the clients go."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.wine = ARGS.wine
        # How the console ends a line.
        self.line_end = "\r\n" if self.wine else "\n"
        suffix = ".exe" if self.wine else ""
        self.app = os.path.join(scratch, "app")
        os.makedirs(self.app)
        self.exe = os.path.join(self.app, "zandrel-setup" + suffix)
        shutil.copy2(ARGS.program, self.exe)
        self.launcher = os.path.join(self.app, "zandrel" + suffix)
        with open(self.launcher, "wb"):
            pass
        self.paths_file = os.path.join(self.app, "wot_paths.ini")
        self.home = os.path.join(scratch, "home")
        os.makedirs(self.home)
        if self.wine:
            self.root = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        else:
            self.root = os.path.join(self.home, ".wine", "drive_c")
        self.made = []
        self.keys = []  # registry keys a test made, deleted after it

    def windows(self, path):
        """A path as the program names it."""
        if not self.wine:
            return path
        if path.startswith(self.root + "/"):
            return "C:\\" + path[len(self.root) + 1:].replace("/", "\\")
        return "Z:" + path.replace("/", "\\")

    def in_root(self, relative):
        """A folder under drive C (in the test's Wine prefix or ~/.wine)."""
        path = os.path.join(self.root, relative)
        top = os.path.join(self.root, relative.split("/")[0])
        if not os.path.exists(top):
            self.made.append(top)
        os.makedirs(path, exist_ok=True)
        return path

    def game_center_record(self, folder):
        """The game launcher's record of its own folder, gone after the test."""
        data = os.path.join(self.root, "ProgramData", "Wargaming.net")
        if not os.path.exists(data):
            self.made.append(data)
        record = self.in_root("ProgramData/Wargaming.net/GameCenter/data")
        with open(os.path.join(record, "wgc_path.dat"), "wb") as f:
            f.write(folder.encode() + b"\r\n")

    def client(self, folder, version, realm, exe="WorldOfTanks.exe"):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "version.xml"), "wb") as f:
            f.write(version_xml(version, realm))
        with open(os.path.join(folder, exe), "wb"):
            pass
        return self.windows(os.path.join(folder, exe))

    def wine_tool(self, *args):
        with tempfile.TemporaryFile() as out:
            done = subprocess.run([self.wine, *args], stdout=out, stderr=subprocess.DEVNULL,
                                  timeout=60, env=dict(os.environ, LC_ALL="C"))
            out.seek(0)
            return subprocess.CompletedProcess(args, done.returncode, out.read(), b"")

    def clean(self):
        for path in self.made:
            shutil.rmtree(path, ignore_errors=True)
        for key in self.keys:
            self.wine_tool("reg", "delete", key, "/f")

    def classes_touched(self):
        self.keys += ["HKCU\\Software\\Classes\\" + key
                      for key in ["Zandrel.Replay", ".wotreplay", ".mtreplay"]]

    def console(self, lines):
        text = "".join(line + self.line_end for line in lines)
        return text.encode("cp866" if self.wine else "utf-8")

    def environment(self, env=None):
        environment = dict(os.environ)
        for name in ["LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG", "XDG_DATA_HOME",
                     "XDG_DATA_DIRS", "XDG_CONFIG_HOME"]:
            environment.pop(name, None)
        environment["LC_ALL"] = "ru_RU.UTF-8"
        if not self.wine:
            environment.pop("WINEPREFIX", None)
            environment.update(HOME=self.home, XDG_DATA_DIRS=os.path.join(self.scratch, "none"))
        environment.update(env or {})
        return environment

    def start(self, *args, output):
        """Starts the program without waiting; its output goes to the file."""
        return subprocess.Popen(([self.wine] if self.wine else []) + [self.exe, *args],
                                stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.STDOUT, cwd=self.scratch,
                                env=self.environment())

    def run(self, *args, stdin=b"", limit_file_size=None, limit_memory=None, env=None,
            umask=None, ignore_signals=()):
        environment = self.environment(env)
        command = ([self.wine] if self.wine else []) + [self.exe, *args]

        def limit():
            if umask is not None:
                os.umask(umask)
            for number in ignore_signals:
                signal.signal(number, signal.SIG_IGN)
            if limit_file_size is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
            if limit_memory is not None:
                resource.setrlimit(resource.RLIMIT_AS, (limit_memory, limit_memory))

        if limit_file_size is not None:
            # A pipe: the size limit counts what is written to a file.
            return subprocess.run(command, input=stdin, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, cwd=self.scratch, env=environment,
                                  timeout=120, preexec_fn=limit)
        return e2e_runs.run_to_files(command, stdin, cwd=self.scratch, env=environment,
                                     timeout=120, preexec_fn=limit)


class SetupTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-setup-")
        self.machine = Machine(self.scratch)
        self.addCleanup(self.machine.clean)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def write_paths(self, data):
        with open(self.machine.paths_file, "wb") as f:
            f.write(data)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def expect_output(self, result, lines, code=0):
        self.assertEqual(result.stdout.decode("cp866" if self.machine.wine else "utf-8"),
                         "".join(line + self.machine.line_end for line in lines))
        self.assertEqual(result.returncode, code, result.stderr)

    def lay_out_clients(self):
        """Clients in every kind of place; gives the table rows and paths file
        bytes a run makes of the PLAYERS_FILE below."""
        m = self.machine
        named = os.path.join(self.scratch, "named")
        na = m.client(os.path.join(named, "disk", "games", "WoT NA"), "1.20.0.0", "NA")
        # The launcher's record of its folder, whose preferences list a game.
        m.game_center_record("C:\\WGC-test")
        with open(os.path.join(m.in_root("WGC-test"), "preferences.xml"), "wb") as f:
            f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<protocol name="wgc_preferences">'
                    b'<application><games_manager><games><game>'
                    b'<working_dir>C:\\Apps-test\\WoT_CT</working_dir></game>'
                    b'</games></games_manager></application></protocol>\n')
        ct = m.client(m.in_root("Apps-test/WoT_CT"), "1.27.0.0 Common Test", "CT")
        # An uninstall entry of the publisher.
        lesta = m.client(m.in_root("Lesta-test/Tanki"), "1.32.0.0", "RU", "Tanki.exe")
        location = "C:\\Lesta-test\\Tanki\\"
        if m.wine:
            m.keys.append(UNINSTALL)
            for name, value in [("Publisher", "Lesta Games"), ("InstallLocation", location)]:
                done = m.wine_tool("reg", "add", UNINSTALL, "/v", name, "/d", value, "/f")
                self.assertEqual(done.returncode, 0)
        else:
            with open(os.path.join(m.home, ".wine", "user.reg"), "w") as f:
                f.write("WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Windows\\\\"
                        "CurrentVersion\\\\Uninstall\\\\Tanki] 1700000000\n"
                        '"InstallLocation"="%s"\n"Publisher"="Lesta Games"\n'
                        % location.replace("\\", "\\\\"))
        # Default folders: two clients of one version.
        eu = m.client(m.in_root("Games/World_of_Tanks_EU"), "1.26.0.0", "EU")
        ru = m.client(m.in_root("Games/World_of_Tanks_RU"), "1.26.0.0", "RU")
        rows = [("1.20.0.0", "NA", na, "оставлена, в ней указан " + m.windows(m.launcher)),
                ("1.27.0.0 Common Test", "CT", ct, "добавлена"),
                ("1.32.0.0", "RU", lesta, "добавлена"),
                ("1.26.0.0", "EU", eu, "заменена"),
                ("1.26.0.0", "RU", ru, "не записана: эта версия уже найдена"),
                ("1.26.0.1", "EU", eu, "заполнена клиентом версии 1.26.0.0")]
        old = self.players_file()
        new = old.replace(b"1.26.0.0=g:\\Games\\World_of_Tanks_1.26.0.0\\WorldOfTanks.exe\r",
                          b"1.26.0.0=" + eu.encode() + b"\r")
        new = new.replace(b"1.26.0.1=  g:\\x\\WorldOfTanks.exe  \r\n",
                          b"1.26.0.1=" + eu.encode() + b"\r\n")
        new += (b"\r\n1.27.0.0 Common Test=" + ct.encode() + b"\r\n1.32.0.0=" + lesta.encode()
                + b"\r\n")
        return named, rows, old, new

    def players_file(self):
        """A paths file as a player keeps it: Windows-1251 comments, every
        line end, a kept row, placeholders, and no line end at the end."""
        kept = self.machine.windows(self.machine.launcher)
        return ("# мои клиенты\r\n"
                "1111111111=g:\\old\\WorldOfTanks.exe\n"
                "1.20.0.0=" + kept + "\r\n"
                "1.26.0.0=g:\\Games\\World_of_Tanks_1.26.0.0\\WorldOfTanks.exe\r"
                "1.26.0.1=  g:\\x\\WorldOfTanks.exe  \r\n"
                "1.26.1.0=g:\\y\\WorldOfTanks.exe\r\n"
                "# конец").encode("cp1251")

    def test_finds_the_clients_and_updates_the_paths_file(self):
        named, rows, old, new = self.lay_out_clients()
        self.write_paths(old)
        arg = self.machine.windows(named)
        paths = self.machine.windows(self.machine.paths_file)
        result = self.machine.run(arg)
        self.expect_output(result, table(rows) + [UPDATED + paths, BACKUP + paths + ".bak"])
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
        self.expect_output(result, table([tuple(row) + ("заменена",)])
                           + [DRY_RUN + m.windows(m.paths_file)])

    def test_a_deep_client_folder_is_shown_in_80_columns(self):
        """However deep the clients lie, no line is wider than the console's
        80 columns: the table shows long paths shortened in the middle and
        goes on with a long action under its column; wot_paths.ini holds the
        whole paths."""
        m = self.machine
        deep = os.path.join(self.scratch, "Игры и программы", "очень глубокая папка",
                            "ещё одна папка", "и ещё одна")
        exe = m.client(os.path.join(deep, "World_of_Tanks_EU"), "1.26.0.0", "EU")
        twin = m.client(os.path.join(deep, "World_of_Tanks_RU"), "1.26.0.0", "RU")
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
                              "File updated: ", "Previous file kept as: ",
                              lambda text: next((text.replace(r, e) for r, e in english.items()
                                                 if text.startswith(r)), text)))
        for locale, found, header, updated, backup, said in languages:
            with self.subTest(locale=locale):
                self.write_paths(old)
                result = m.run(m.windows(deep), env={"LC_ALL": locale})
                # The clients in the order of their folders' names.
                rows = [("1.20.0.0", "EU", older, said("оставлена, в ней указан ") + kept),
                        ("1.26.0.0", "EU", exe, said("заменена")),
                        ("1.26.0.0", "RU", twin, said("не записана: эта версия уже найдена"))]
                lines = table(rows, found, header) + [updated + paths, backup + paths + ".bak"]
                self.expect_output(result, lines)
                shown = result.stdout.decode("cp866" if m.wine else "utf-8")
                for line in shown.splitlines():
                    self.assertLessEqual(len(line), 80, line)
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
                           + table([("1.26.0.0", "EU", exe, "заменена")])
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
        self.expect_output(result, table([("1.26.0.0", "EU", exe, "заменена")])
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
        paths = m.paths_file
        os.makedirs(os.path.dirname(kept))
        open(kept, "wb").close()
        for encoding, comment in [("cp1251", "# мои клиенты\r\n"), ("utf-8", "# мои клиенты\r\n")]:
            with self.subTest(encoding=encoding):
                old = (comment + "1.26.0.0=g:\\x.exe\r\n1.20.0.0=" + kept).encode(encoding)
                self.write_paths(old)
                result = m.run(os.path.join(self.scratch, "Игры"))
                self.assertEqual(result.returncode, 0, result.stdout)
                self.expect_output(result, table([("1.26.0.0", "EU", exe, "заменена"),
                                                  ("1.20.0.0", "EU", older,
                                                   "оставлена, в ней указан " + kept)])
                                   + [UPDATED + paths, BACKUP + paths + ".bak"])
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
        paths = m.windows(m.paths_file)
        result = m.run(m.windows(os.path.join(self.scratch, "named")))
        self.expect_output(result, table([("1.26.0.0", "EU", exe, "заменена")])
                           + [UPDATED + paths, BACKUP + paths + ".bak"])
        self.assertEqual(self.read(m.paths_file), b"# mine\r\n1.26.0.0=" + exe.encode() + b"\r\n")
        self.assertEqual(self.read(m.paths_file + ".bak"), old)

    def test_a_dry_run_writes_nothing(self):
        named, rows, old, _ = self.lay_out_clients()
        self.write_paths(old)
        result = self.machine.run("--dry-run", self.machine.windows(named))
        self.expect_output(result, table(rows)
                           + [DRY_RUN + self.machine.windows(self.machine.paths_file)])
        self.assertEqual(self.read(self.machine.paths_file), old)
        self.assertEqual(sorted(os.listdir(self.machine.app)),
                         sorted([os.path.basename(self.machine.exe), "wot_paths.ini",
                                 os.path.basename(self.machine.launcher)]))

    def test_the_players_language(self):
        """English for every language but Russian and its neighbours, by the
        variables as gettext reads them; Russian for those and for C."""
        m = self.machine
        if m.wine:
            self.skipTest("the Linux variables; Windows's language id is a unit test's")
        named, rows, old, _ = self.lay_out_clients()
        self.write_paths(old)
        english_rows = []
        for version, region, path, action in rows:
            for russian, english in EN_ACTIONS:
                action = action.replace(russian, english)
            english_rows.append((version, region, path, action))
        english = (table(english_rows, "Game clients found:",
                         ("Version", "Region", "Path", "Row in wot_paths.ini"))
                   + ["Dry run, file not changed: " + m.windows(m.paths_file)],
                   ["Error: unknown option --bad",
                    "Usage: zandrel-setup [--dry-run] [--] [folder...] | --register | --unregister"
                    " | --help | --version"])
        russian = (table(rows) + [DRY_RUN + m.windows(m.paths_file)],
                   [UNKNOWN_OPTION + "--bad", USAGE])
        for env, (report, error) in [({"LC_ALL": "", "LANG": "en_US.UTF-8"}, english),
                                     ({"LANGUAGE": "de:ru"}, english),
                                     ({"LC_ALL": "", "LANGUAGE": "kk", "LANG": "de_DE"}, russian),
                                     ({"LC_ALL": "C"}, russian),
                                     ({"LC_ALL": ""}, russian)]:
            with self.subTest(env=env):
                self.expect_output(m.run("--dry-run", m.windows(named), env=env), report)
                result = m.run("--bad", env=env)
                self.assertEqual(result.stderr.decode("cp866" if m.wine else "utf-8"),
                                 "".join(line + m.line_end for line in error))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.read(m.paths_file), old)

    def test_options_that_do_not_go_together_are_refused_and_nothing_is_written(self):
        """A dry run writes nothing: not the paths file, nor the registry."""
        m = self.machine
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        if m.wine:
            m.classes_touched()
        folder = m.windows(named)
        for args, lines in [(["--bad", folder], [UNKNOWN_OPTION + "--bad", USAGE]),
                            ([folder, "-x"], [UNKNOWN_OPTION + "-x", USAGE]),
                            (["--register", "--unregister"], [CLASH, USAGE]),
                            (["--dry-run", "--register"], [CLASH, USAGE]),
                            (["--unregister", folder, "--dry-run"], [CLASH, USAGE])]:
            with self.subTest(args=args):
                result = m.run(*args)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, m.console(lines))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.read(m.paths_file), old)
                self.assertEqual(sorted(os.listdir(m.app)),
                                 sorted([os.path.basename(m.exe), "wot_paths.ini",
                                         os.path.basename(m.launcher)]))
                if m.wine:
                    self.assertIsNone(self.query("Zandrel.Replay"))
                    self.assertIsNone(self.query(".wotreplay"))

    def test_help_and_version_say_and_change_nothing(self):
        m = self.machine
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        paths = m.windows(m.paths_file)
        help_lines = HELP + ["Файл путей: " + paths,
                             "Прежний файл путей сохраняется в " + paths + ".bak"]
        for args, lines in [(["--help"], help_lines), (["-h", m.windows(named)], help_lines),
                            (["--register", "--help"], help_lines),
                            (["--version"], ["zandrel-setup " + project_version()])]:
            with self.subTest(args=args):
                result = m.run(*args)
                self.expect_output(result, lines)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(self.read(m.paths_file), old)
                self.assertEqual(sorted(os.listdir(m.app)),
                                 sorted([os.path.basename(m.exe), "wot_paths.ini",
                                         os.path.basename(m.launcher)]))

    def test_a_folder_that_starts_with_a_dash_after_the_end_of_options(self):
        m = self.machine
        odd = os.path.join(self.scratch, "-games")
        os.makedirs(odd)
        m.client(os.path.join(odd, "WoT"), "1.20.0.0", "EU")
        self.write_paths(b"")
        result = m.run("--dry-run", "--", m.windows(odd))
        exe = m.windows(os.path.join(odd, "WoT", "WorldOfTanks.exe"))
        self.expect_output(result, table([("1.20.0.0", "EU", exe, "добавлена")])
                           + [DRY_RUN + m.windows(m.paths_file)])
        self.assertEqual(self.read(m.paths_file), b"")

    def test_nothing_found_says_where_it_looked(self):
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        empty = os.path.join(self.scratch, "empty")
        os.makedirs(empty)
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
            # The system stops the program in the middle of writing the new file.
            result = self.machine.run(named, limit_file_size=len(old) + 16)
            self.assertEqual(result.returncode, -signal.SIGXFSZ)
            with open(self.machine.paths_file + ".tmp", "rb") as f:
                self.assertEqual(f.read(), new[:len(old) + 16])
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
        self.expect_output(result, table([("1.26.0.0", "EU", good, "добавлена")] + rows)
                           + [UPDATED + paths, BACKUP + paths + ".bak"])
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
                self.expect_output(result, table([("1.26.0.0", "EU", exes[0], "заменена")]) + [DRY_RUN + m.paths_file])
                result = m.run(folders[0])
                self.expect_file_error(result, "Cannot create file", lock)
                self.assertEqual(self.read(m.paths_file), old)
                self.assertFalse(os.path.lexists(elsewhere))
                (os.remove if planted == "link" else os.rmdir)(lock)

    def test_a_full_disk_says_to_make_room(self):
        """Writes fail past a file size limit (SIGXFSZ ignored), as on a full
        disk: the new paths file cannot be written, the old one stays, and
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
                 "There is no room left on the disk: free some space and try again.")]:
            with self.subTest(env=env):
                result = self.machine.run(named, limit_file_size=len(old) + 16, env=env,
                                          ignore_signals=(signal.SIGXFSZ,))
                error = 'Cannot create file "%s". File too large\n%s\n' % (tmp, hint)
                self.assertTrue(result.stdout.decode().endswith(error), result.stdout)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(self.read(self.machine.paths_file), old)
                self.assertFalse(os.path.exists(tmp))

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
        empty = os.path.join(self.scratch, "empty")
        os.makedirs(empty)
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
                empty = os.path.join(self.scratch, "empty")
                os.makedirs(empty, exist_ok=True)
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
        empty = os.path.join(self.scratch, "empty")
        os.makedirs(empty)
        result = m.run(empty)
        self.expect_output(result, [STEAM_DAMAGED + damaged]
                           + table([("1.27.0.0", "CT", ct, "добавлена"),
                                    ("1.26.0.0", "EU", eu, "заменена")])
                           + [UPDATED + paths, BACKUP + paths + ".bak"])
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
        empty = os.path.join(self.scratch, "empty")
        os.makedirs(empty)
        self.write_paths(b"1.21.0.0=g:\\x.exe\r\n")
        result = m.run(empty)
        paths = m.paths_file
        self.expect_output(result, table([("1.21.0.0", "EU", eu, "заменена"),
                                          ("1.22.0.0", "NA", na, "добавлена"),
                                          ("1.32.0.0", "RU", ru, "добавлена")])
                           + [UPDATED + paths, BACKUP + paths + ".bak"])
        self.assertEqual(self.read(paths), ("1.21.0.0=%s\r\n1.22.0.0=%s\r\n1.32.0.0=%s\r\n"
                                            % (eu, na, ru)).encode())

    def query(self, key, value=None):
        args = ["reg", "query", "HKCU\\Software\\Classes\\" + key]
        args += ["/ve"] if value is None else ["/v", value]
        done = self.machine.wine_tool(*args)
        if done.returncode != 0:
            return None
        for line in done.stdout.decode("cp437").splitlines():
            parts = line.split("    ")
            if len(parts) >= 3 and parts[2].startswith("REG_"):
                return parts[3] if len(parts) > 3 else ""
        return ""

    def test_register_and_unregister_under_windows(self):
        if not self.machine.wine:
            self.skipTest("the Windows registry")
        m = self.machine
        m.classes_touched()
        # The player's own choice for the Lesta type stays his, however long.
        own = "Tanki.Replay" + "." * 300
        done = m.wine_tool("reg", "add", "HKCU\\Software\\Classes\\.mtreplay", "/ve", "/d",
                           own, "/f")
        self.assertEqual(done.returncode, 0)
        launcher = m.windows(m.launcher)
        self.expect_output(m.run("--register"), [NOT_DEFAULT["ru"] + launcher,
                                                 DEFAULT_STAYS["ru"] % ".mtreplay" + own]
                           + CHOOSE["ru"])
        self.assertEqual(self.query("Zandrel.Replay\\shell\\open\\command"),
                         '"%s" "%%1"' % launcher)
        self.assertEqual(self.query("Zandrel.Replay\\DefaultIcon"), launcher + ",0")
        self.assertEqual(self.query(".wotreplay"), "Zandrel.Replay")
        self.assertEqual(self.query(".mtreplay"), own)
        for extension in [".wotreplay", ".mtreplay"]:
            self.assertEqual(self.query(extension + "\\OpenWithProgids", "Zandrel.Replay"), "")
        # Moved: registering again names the new place.
        moved = os.path.join(self.scratch, "moved")
        shutil.copytree(m.app, moved)
        m.exe, m.app = os.path.join(moved, os.path.basename(m.exe)), moved
        m.launcher = os.path.join(moved, os.path.basename(m.launcher))
        self.expect_output(m.run("--register"), [NOT_DEFAULT["ru"] + m.windows(m.launcher),
                                                 DEFAULT_STAYS["ru"] % ".mtreplay" + own]
                           + CHOOSE["ru"])
        self.assertEqual(self.query("Zandrel.Replay\\shell\\open\\command"),
                         '"%s" "%%1"' % m.windows(m.launcher))
        self.expect_output(m.run("--unregister"), [UNREGISTERED + m.windows(m.launcher)])
        self.assertIsNone(self.query("Zandrel.Replay"))
        self.assertIsNone(self.query(".wotreplay"))
        self.assertIsNone(self.query(".mtreplay\\OpenWithProgids", "Zandrel.Replay"))
        self.assertEqual(self.query(".mtreplay"), own)

    def test_a_choice_made_in_explorer_is_named_with_how_to_choose_zandrel(self):
        """Explorer's UserChoice outranks our ProgId: where it names another
        program, the closing lines say which stays the default and how to
        choose Zandrel; where it names ours, replays open with Zandrel."""
        if not self.machine.wine:
            self.skipTest("the Windows registry")
        m = self.machine
        m.classes_touched()
        choice = ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\"
                  ".wotreplay\\UserChoice")
        viewer = "HKCU\\Software\\Classes\\Test.ReplayViewer"
        m.keys += [choice, viewer]
        launcher = m.windows(m.launcher)
        for args in [("add", viewer, "/ve", "/d", "Replay Viewer", "/f")]:
            self.assertEqual(m.wine_tool("reg", *args).returncode, 0)
        for language, locale in [("ru", "ru_RU.UTF-8"), ("en", "en_US.UTF-8")]:
            registered = {"ru": [REGISTERED + launcher, CONFIRM],
                          "en": [REGISTERED_EN + launcher, CONFIRM_EN]}[language]
            for chosen, said in [
                    ("Test.ReplayViewer", [NOT_DEFAULT[language] + launcher,
                                           DEFAULT_STAYS[language] % ".wotreplay"
                                           + "Replay Viewer"] + CHOOSE[language]),
                    # A ProgId without a friendly name is named by itself.
                    ("Applications\\viewer.exe", [NOT_DEFAULT[language] + launcher,
                                                  DEFAULT_STAYS[language] % ".wotreplay"
                                                  + "Applications\\viewer.exe"]
                     + CHOOSE[language]),
                    ("zandrel.replay", registered),
                    (None, registered)]:
                with self.subTest(language=language, chosen=chosen):
                    if chosen is None:
                        m.wine_tool("reg", "delete", choice, "/f")
                    else:
                        done = m.wine_tool("reg", "add", choice, "/v", "ProgId", "/d", chosen,
                                           "/f")
                        self.assertEqual(done.returncode, 0)
                    self.expect_output(m.run("--register", env={"LC_ALL": locale}), said)
                    # The choice is the player's: never written.
                    done = m.wine_tool("reg", "query", choice, "/v", "ProgId")
                    self.assertEqual(done.returncode != 0, chosen is None)

    def test_register_on_linux_names_the_entries_that_stay_the_default(self):
        """After `xdg-mime default`, each type is asked of `xdg-mime query
        default`: where a desktop's own settings keep another entry, the
        closing lines name it and say how to choose Zandrel."""
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        m = self.machine
        data = os.path.join(self.scratch, "data")
        # Wine declared a type for .wotreplay: it is set and asked too.
        os.makedirs(os.path.join(data, "mime", "packages"))
        open(os.path.join(data, "mime", "packages", "x-wine-extension-wotreplay.xml"),
             "w").close()
        tools = os.path.join(self.scratch, "tools")
        os.makedirs(tools)
        calls, answers = os.path.join(self.scratch, "calls"), os.path.join(self.scratch, "answers")
        with open(os.path.join(tools, "xdg-mime"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n'
                    'if [ "$1" = query ]; then sed -n "s|^$3=||p" "%s"; fi\n' % (calls, answers))
        os.chmod(os.path.join(tools, "xdg-mime"), 0o755)
        env = {"XDG_DATA_HOME": data, "PATH": tools + ":" + os.environ["PATH"]}
        ours, wine = "application/x-wot-replay", "application/x-wine-extension-wotreplay"
        # Without our desktop entry nothing is set, not even Wine's type.
        self.expect_output(m.run("--register", env=env), [DESKTOP_MISSING])
        self.assertFalse(os.path.exists(calls))
        os.makedirs(os.path.join(data, "applications"))
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"),
                     os.path.join(data, "applications"))
        for language, locale in [("ru", "ru_RU.UTF-8"), ("en", "en_US.UTF-8")]:
            registered = {"ru": DESKTOP_SET, "en": DESKTOP_SET_EN}[language] + m.launcher
            stays = DEFAULT_STAYS[language]
            for answered, said in [
                    ({ours: "zandrel.desktop", wine: "zandrel.desktop"}, [registered]),
                    ({ours: "zandrel.desktop", wine: "wine-extension-wotreplay.desktop"},
                     [NOT_DEFAULT[language] + m.launcher,
                      stays % wine + "wine-extension-wotreplay.desktop"]
                     + CHOOSE_DESKTOP[language][:1] + [CHOOSE_DESKTOP[language][1] + wine]),
                    ({ours: "org.kde.ark.desktop", wine: ""},
                     [NOT_DEFAULT[language] + m.launcher, stays % ours + "org.kde.ark.desktop",
                      DEFAULT_UNNAMED[language] % wine] + CHOOSE_DESKTOP[language][:1]
                     + [CHOOSE_DESKTOP[language][1] + ours + " " + wine])]:
                with self.subTest(language=language, answered=answered):
                    with open(answers, "w") as f:
                        f.write("".join("%s=%s\n" % pair for pair in answered.items()))
                    if os.path.exists(calls):
                        os.remove(calls)
                    self.expect_output(m.run("--register", env=dict(env, LC_ALL=locale)), said)
                    with open(calls) as f:
                        self.assertEqual(f.read().splitlines(),
                                         ["default zandrel.desktop %s %s" % (ours, wine),
                                          "query default " + ours, "query default " + wine])

    def test_register_on_linux_makes_the_desktop_entry_the_default(self):
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        env = {"XDG_DATA_HOME": os.path.join(self.scratch, "data"),
               "XDG_CONFIG_HOME": os.path.join(self.scratch, "config")}
        os.makedirs(env["XDG_CONFIG_HOME"])
        self.expect_output(self.machine.run("--register", env=env), [DESKTOP_MISSING])
        # Installed in a prefix the desktop does not search (/opt/zandrel, say),
        # the entry opens nothing: no default is set, and the player is told.
        m = self.machine
        prefix = os.path.join(self.scratch, "opt")
        os.makedirs(os.path.join(prefix, "share", "applications"))
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"),
                     os.path.join(prefix, "share", "applications"))
        shutil.copytree(m.app, os.path.join(prefix, "lib", "zandrel"))
        m.app = os.path.join(prefix, "lib", "zandrel")
        m.exe, m.launcher = os.path.join(m.app, "zandrel-setup"), os.path.join(m.app, "zandrel")
        self.expect_output(m.run("--register", env=env), [DESKTOP_MISSING])
        self.assertFalse(os.path.exists(os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")))
        applications = os.path.join(env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"), applications)
        self.expect_output(self.machine.run("--register", env=env),
                           [DESKTOP_SET + self.machine.launcher])
        done = subprocess.run(["xdg-mime", "query", "default", "application/x-wot-replay"],
                              stdout=subprocess.PIPE, env=dict(os.environ, **env), timeout=60)
        self.assertEqual(done.stdout.decode().strip(), "zandrel.desktop")
        # Undoing is left to the desktop's settings, and the player is told so.
        mimeapps = os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")
        registered = self.read(mimeapps)
        self.expect_output(self.machine.run("--unregister", env=env), [UNREGISTER_DESKTOP])
        self.assertEqual(self.read(mimeapps), registered)

    def test_without_arguments_it_does_everything(self):
        named, rows, old, new = self.lay_out_clients()
        self.write_paths(old)
        m = self.machine
        # Without a named folder the first client is not found.
        rows = rows[1:]
        paths = m.windows(m.paths_file)
        if m.wine:
            m.classes_touched()
            register = [REGISTERED + m.windows(m.launcher), CONFIRM]
        else:
            register = [DESKTOP_MISSING]
        # From a script or a shell's console it does not wait.
        result = m.run()
        self.expect_output(result, table(rows) + [UPDATED + paths, BACKUP + paths + ".bak"]
                           + register)
        self.assertEqual(self.read(m.paths_file), new)

    def test_with_a_console_of_its_own_it_waits_for_enter(self):
        """As after a double click: the window stays until Enter, also after
        an error; a double click on the program itself does everything."""
        m = self.machine
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        if m.wine:
            m.classes_touched()
            registered = [REGISTERED + m.windows(m.launcher), CONFIRM]
        else:
            registered = [DESKTOP_MISSING]
        for args, code, last in [(["--dry-run"], 0, []), (["--bad"], 2, []),
                                 ([], 0, registered)]:
            with self.subTest(args=args):
                shown, exit_code, waited = self.run_with_own_console(args)
                self.assertTrue(shown.endswith(m.console(last + [PRESS_ENTER])), shown)
                self.assertTrue(waited, "ended before Enter")
                self.assertEqual(exit_code, code)

    def run_with_own_console(self, args):
        """Runs the program as the file manager would start it: in a Windows
        console of its own, or leading its own session on a terminal. Returns
        the console bytes, the exit code, and whether it waited for Enter."""
        m = self.machine
        prompt = m.console([PRESS_ENTER])
        if m.wine:
            _, shown, code, waited = e2e_runs.run_in_own_console(
                [m.wine, ARGS.own_console, m.windows(m.exe), *args], self.scratch,
                dict(os.environ, LC_ALL="ru_RU.UTF-8", LANGUAGE=""),
                lambda shown: shown.endswith(prompt), 60)
            return shown, code, waited
        # No desktop entry installed on this machine may answer the register.
        env = {k: v for k, v in os.environ.items()
               if k not in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "LANGUAGE", "LC_MESSAGES")}
        env.update(LC_ALL="ru_RU.UTF-8", HOME=m.home, XDG_DATA_DIRS=os.path.join(self.scratch, "none"))
        return e2e_runs.run_on_terminal([m.exe, *args], env, prompt, b"\n", 60)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--sanitized", action="store_true")
    ARGS, rest = e2e_runs.parse_args(parser)
    ARGS.source = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
