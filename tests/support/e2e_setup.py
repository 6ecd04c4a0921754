"""What the end-to-end tests of zandrel-setup share: the texts it shows, the
table it prints, the program in a scratch folder of its own with clients
laid out as the game and its launchers install them (natively, or the
Windows build under wine64 with --wine, where the layouts go into the test's
Wine prefix), and the command line every test file takes."""

import argparse
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

import e2e_runs

# The command line's options, filled in by main() before any test runs.
ARGS = argparse.Namespace()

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
USAGE = ["Использование: zandrel-setup [--dry-run] [--] [папка...]",
         "               zandrel-setup --register | --unregister | --help | --version"]
CLASH = "Ошибка: --register, --unregister и --dry-run не задаются вместе"
HELP = [
    "zandrel-setup находит установленные клиенты World of Tanks, записывает их",
    "строки в файл путей wot_paths.ini рядом с программой и связывает реплеи",
    "с zandrel.",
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
SETTINGS_UNWRITABLE = ("Ошибка: папку настроек рабочего стола нельзя записать, реплеи не связаны "
                       "с zandrel:")
OTHER_COPY = ("Реплеи связаны с другой копией Zandrel, эта связь оставлена (снимите её той "
              "копией): ")
TOOL_FAILED = "Не удалось выполнить xdg-mime: выберите Zandrel для реплеев в свойствах файла"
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
          "en": ["To open replays with Zandrel, right-click a replay, choose",
                 '"Open with" -> "Choose another app" -> Zandrel',
                 'and tick "Always use this app".']}
CHOOSE_DESKTOP = {"ru": ["Чтобы реплеи открывал Zandrel: выберите его в свойствах реплея",
                         '("Открыть с помощью") или выполните: xdg-mime default zandrel.desktop '],
                  "en": ['To open replays with Zandrel, choose it in a replay\'s properties '
                         '("Open With")',
                         "or run: xdg-mime default zandrel.desktop "]}
REGISTERED_EN = "Replays (.wotreplay, .mtreplay) now open with "
CONFIRM_EN = 'If Windows asks how to open a replay, choose Zandrel once in the "Open with" window.'
DESKTOP_SET_EN = "Replays now open with zandrel: "
UNREADABLE = "не записана: версия клиента не прочитана"
# The same in English, for every other language.
EN_ACTIONS = [("оставлена, в ней указан ", "kept; it points to "), ("добавлена", "added"),
              ("заменена", "replaced"),
              ("не записана: эта версия уже найдена",
               "skipped: another client of this version was found first"),
              ("заполнена клиентом версии ", "filled in with the client of version "),
              (UNREADABLE, "skipped: could not read the client's version")]
# The same in Ukrainian.
UK_ACTIONS = [("оставлена, в ней указан ", "залишено, у ньому вказано "), ("добавлена", "додано"),
              ("заменена", "замінено"),
              ("не записана: эта версия уже найдена",
               "не записано: інший клієнт цієї версії знайдено раніше"),
              ("заполнена клиентом версии ", "заповнено клієнтом версії "),
              (UNREADABLE, "не записано: версію клієнта не прочитано")]
STEAM_DAMAGED = "Файл Steam повреждён, пропущен: "
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZandrelTestTanki"


def version_xml(version, realm):
    return ('<?xml version="1.0" encoding="UTF-8"?>\r\n<version.xml>\r\n'
            '  <version> v.%s #4001 </version>\r\n'
            '  <meta>\r\n    <realm>%s</realm>\r\n  </meta>\r\n</version.xml>\r\n'
            % (version, realm)).encode()


CONSOLE_WIDTH = 79
KEPT = ("оставлена, в ней указан ", "kept; it points to ", "залишено, у ньому вказано ")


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
    columns as wide as their cells; where a line would pass 79 columns, paths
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


# What a dry run says it would do to a row, in each language.
WOULD = [("заменена", "была бы заменена"), ("добавлена", "была бы добавлена"),
         ("заполнена клиентом", "была бы заполнена клиентом"),
         ("replaced", "would be replaced"), ("added", "would be added"),
         ("filled in with", "would be filled in with"),
         ("замінено", "було б замінено"), ("додано", "було б додано"),
         ("заповнено клієнтом", "було б заповнено клієнтом")]


def dry_table(rows, found=FOUND, header=HEADER):
    """The table of a dry run: what would become of each row."""
    would = []
    for version, region, path, action in rows:
        for done, said in WOULD:
            if action.startswith(done):
                action = said + action[len(done):]
                break
        would.append((version, region, path, action))
    return table(would, found, header)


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
                     "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"]:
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
    """The base of zandrel-setup's tests: a scratch folder with the program and
    a home, the Wine prefix's additions removed after each test, and the
    checks and layouts they share."""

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

    def expect_table_and_update(self, result, rows, before=(), after=()):
        """The table of the rows found, then that the paths file was updated
        and its former text kept, with the lines said before and after."""
        paths = self.machine.windows(self.machine.paths_file)
        self.expect_output(result, list(before) + table(rows)
                           + [UPDATED + paths, BACKUP + paths + ".bak"] + list(after))

    def empty_folder(self):
        """A folder with no client in it, for a set-up that finds its clients
        elsewhere."""
        empty = os.path.join(self.scratch, "empty")
        os.makedirs(empty, exist_ok=True)
        return empty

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
        # Two of one edition: the second is listed, not written.
        twin = m.client(m.in_root("Games/World_of_Tanks_NA"), "1.26.0.0", "NA")
        rows = [("1.20.0.0", "NA", na, "оставлена, в ней указан " + m.windows(m.launcher)),
                ("1.27.0.0 Common Test", "CT", ct, "добавлена"),
                ("1.32.0.0", "RU (Мир танков)", lesta, "добавлена"),
                ("1.26.0.0", "EU", eu, "заменена"),
                ("1.26.0.0", "NA", twin, "не записана: эта версия уже найдена"),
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


def main():
    """Runs the tests of the calling file (__main__) with the command line's
    options: the same for every file of zandrel-setup's tests."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--sanitized", action="store_true")
    args, rest = e2e_runs.parse_args(parser)
    vars(ARGS).update(vars(args))
    ARGS.source = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
