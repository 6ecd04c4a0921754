#!/usr/bin/env python3
"""A client Steam installed, started by the Linux program as Steam starts a
game: inside the Steam Linux Runtime its Proton requires, with Steam's own
verb and variables, in the prefix Steam keeps for it; and refused, with
nothing started, wherever Steam's own start would damage the prefix or
could not be made."""

import os
import re
import shutil
import sys
import tempfile

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, DRY_RUN_DONE, main, make_replay, menu_builder_off, ProgramTest, recorded_lines)

APP = "1407200"
SNIPER = "1628350"
EXE_VERSION = "- Версия EXE   = 1.12.0.743"
VARIABLES = ["STEAM_COMPAT_DATA_PATH", "STEAM_COMPAT_CLIENT_INSTALL_PATH",
             "STEAM_COMPAT_INSTALL_PATH", "STEAM_COMPAT_LIBRARY_PATHS", "SteamAppId",
             "SteamGameId", "WINEDLLOVERRIDES"]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return path


def stand_in(path, record, head=""):
    """A program that records its path, the variables Steam sets and its
    arguments, one to a line; head is put in after its first line."""
    variables = " ".join('"%s=$%s"' % (name, name) for name in VARIABLES)
    write(path, '#!/bin/sh\n%sprintf "%%s\\n" "$0" %s "$@" > "%s.part" && mv "%s.part" "%s"\n'
          % (head, variables, record, record, record))
    os.chmod(path, 0o755)
    return path


def manifest(appid, installdir, flags="4"):
    return ('"AppState"\n{\n\t"appid"\t\t"%s"\n\t"Universe"\t\t"1"\n\t"name"\t\t"%s"\n'
            '\t"StateFlags"\t\t"%s"\n\t"installdir"\t\t"%s"\n}\n'
            % (appid, installdir, flags, installdir))


def tool_manifest(commandline, runtime=None):
    return ('"manifest"\n{\n  "version" "2"\n  "commandline" "%s"\n%s}\n'
            % (commandline, '  "require_tool_appid" "%s"\n  "use_sessions" "1"\n' % runtime
               if runtime else ""))


def mapping(app, name):
    return ('"InstallConfigStore"\n{\n\t"Software"\n\t{\n\t\t"Valve"\n\t\t{\n'
            '\t\t\t"Steam"\n\t\t\t{\n\t\t\t\t"CompatToolMapping"\n\t\t\t\t{\n'
            '\t\t\t\t\t"%s"\n\t\t\t\t\t{\n\t\t\t\t\t\t"name"\t\t"%s"\n'
            '\t\t\t\t\t\t"config"\t\t""\n\t\t\t\t\t\t"priority"\t\t"250"\n'
            '\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n' % (app, name))


class SteamHome:
    """A home laid out as Steam lays it out: its root, reached by a link
    too, listing a second library on another disk that holds the client
    (app 1407200) and its prefix, last set up by Proton 9.0; the sniper
    runtime installed in the root. Every stand-in of the home records in
    one file."""

    def __init__(self, test, name="home", root=None):
        self.home = os.path.join(test.scratch, name)
        self.root = root or os.path.join(self.home, ".local", "share", "Steam")
        disk = tempfile.mkdtemp(prefix="zandrel-disk-")
        test.addCleanup(shutil.rmtree, disk, True)
        self.library = os.path.join(disk, "Steam Library")
        self.record = os.path.join(test.scratch, name + "-record.txt")
        os.makedirs(os.path.join(self.root, "steamapps"))
        if not root:
            os.makedirs(os.path.join(self.home, ".steam"))
            os.symlink(self.root, os.path.join(self.home, ".steam", "steam"))
        self.library_folders(self.root, self.library)
        write(os.path.join(self.library, "steamapps", "appmanifest_%s.acf" % APP),
              manifest(APP, "World of Tanks"))
        self.game = os.path.join(self.library, "steamapps", "common", "World of Tanks")
        self.client = os.path.join(self.game, "WorldOfTanks.exe")
        os.makedirs(self.game)
        shutil.copy2(ARGS.pe_fixture, self.client)
        self.compatdata = self.prefix_in(self.library, "9.0-203")
        self.temp = self.steamuser_temp(self.compatdata)
        write(os.path.join(self.root, "steamapps", "appmanifest_%s.acf" % SNIPER),
              manifest(SNIPER, "SteamLinuxRuntime_sniper"))
        self.runtime = os.path.join(self.root, "steamapps", "common", "SteamLinuxRuntime_sniper")
        write(os.path.join(self.runtime, "toolmanifest.vdf"),
              tool_manifest("/_v2-entry-point --verb=%verb% --"))
        self.entry_point = stand_in(os.path.join(self.runtime, "_v2-entry-point"), self.record)

    def library_folders(self, root, *libraries, before_2021=False):
        """libraryfolders.vdf as Steam writes it, or as it wrote it before
        2021: a path to each number, the root left out."""
        if before_2021:
            write(os.path.join(root, "steamapps", "libraryfolders.vdf"),
                  '"LibraryFolders"\n{\n\t"TimeNextStatsReport"\t\t"1616466016"\n'
                  '\t"ContentStatsID"\t\t"-4962362425089627432"\n' + "".join(
                      '\t"%d"\t\t"%s"\n' % (n, library) for n, library in enumerate(libraries, 1))
                  + "}\n")
            return
        write(os.path.join(root, "steamapps", "libraryfolders.vdf"),
              '"libraryfolders"\n{\n' + "".join(
                  '\t"%d"\n\t{\n\t\t"path"\t\t"%s"\n\t\t"label"\t\t""\n\t\t"apps"\n\t\t{\n'
                  '\t\t}\n\t}\n' % (n, library) for n, library in enumerate((root,) + libraries))
              + "}\n")

    def prefix_in(self, library, version):
        compatdata = os.path.join(library, "steamapps", "compatdata", APP)
        os.makedirs(os.path.join(compatdata, "pfx", "drive_c", "users", "steamuser", "AppData",
                                 "Local", "Temp"))
        write(os.path.join(compatdata, "version"), version + "\n")
        write(os.path.join(compatdata, "pfx.lock"), "")
        return compatdata

    @staticmethod
    def steamuser_temp(compatdata):
        return os.path.join(compatdata, "pfx", "drive_c", "users", "steamuser", "AppData", "Local",
                            "Temp")

    def proton(self, folder, version="1716480413 proton-9.0-2", runtime=SNIPER, name=None,
               script=None):
        """A Proton in the folder (under the root's steamapps/common when
        relative) as Steam installs one, its script setting the prefix
        version script when given, without a version file when version is
        None; a compatibility tool when it has a name of its own."""
        if not os.path.isabs(folder):
            folder = os.path.join(self.root, "steamapps", "common", folder)
        stand_in(os.path.join(folder, "proton"), self.record,
                 'CURRENT_PREFIX_VERSION="%s"\n' % script if script else "")
        write(os.path.join(folder, "toolmanifest.vdf"), tool_manifest("/proton %verb%", runtime))
        if version is not None:
            write(os.path.join(folder, "version"), version + "\n")
        if name:
            write(os.path.join(folder, "compatibilitytool.vdf"),
                  '"compatibilitytools"\n{\n  "compat_tools"\n  {\n    "%s" // Internal name\n'
                  '    {\n      "install_path" "."\n      "display_name" "%s"\n'
                  '      "from_oslist"  "windows"\n      "to_oslist"    "linux"\n    }\n  }\n}\n'
                  % (name, name))
        return folder

    def variables(self, compatdata=None, root=None, libraries=None):
        return ["STEAM_COMPAT_DATA_PATH=" + (compatdata or self.compatdata),
                "STEAM_COMPAT_CLIENT_INSTALL_PATH=" + (root or self.root),
                "STEAM_COMPAT_INSTALL_PATH=" + self.game,
                "STEAM_COMPAT_LIBRARY_PATHS=" + ":".join(
                    library + "/steamapps" for library in libraries or [self.root, self.library]),
                "SteamAppId=" + APP, "SteamGameId=" + APP, menu_builder_off()]

    def environment(self, **changes):
        return dict({"HOME": self.home, "XDG_DATA_HOME": None,
                     "STEAM_EXTRA_COMPAT_TOOLS_PATHS": None}, **changes)


def windows(path):
    return "Z:" + path.replace("/", "\\")


class SteamStartTest(ProgramTest):
    def setUp(self):
        super().setUp()
        if self.program.wine:
            self.skipTest("Steam on Linux")

    def replay_in(self, steam):
        """A replay of 0.9.14 in the Steam home, which the runtime shares."""
        replay = os.path.join(steam.home, "r.wotreplay")
        write(replay, "")
        shutil.copy2(self.write("r.wotreplay", make_replay()), replay)
        return replay

    def expect_refused(self, steam, replay, message):
        """The run's report and the message; no hand-off file anywhere."""
        result = self.run_steam(steam, replay)
        self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", steam.client)
                             + [EXE_VERSION] + message, 1)
        self.assertFalse(os.path.exists(os.path.join(steam.temp, "WotReplayVersion.txt")))

    def run_steam(self, steam, replay, *options, **changes):
        self.program.write_paths_file("0.9.14=" + steam.client + "\n")
        return self.program.run(*options, replay, env_changes=steam.environment(**changes))

    def expect_started(self, steam, result, replay, command, given, temp=None):
        """The run's report, the hand-off file in steamuser's temporary
        folder, and the command the stand-ins recorded."""
        self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", steam.client)
                             + [EXE_VERSION], 0)
        self.assertEqual(recorded_lines(steam.record), command)
        with open(os.path.join(temp or steam.temp, "WotReplayVersion.txt"), "rb") as f:
            self.assertEqual(f.read(), b"[1.12.0.743]\r\n" + given.encode("cp1251") + b"\r\n")
        self.assertFalse(os.path.exists(self.program.handoff))

    def test_a_steam_client_starts_inside_the_runtime_as_steam_starts_it(self):
        steam = SteamHome(self)
        proton = steam.proton("Proton 9.0")
        in_home = os.path.join(steam.home, "Replays", "бой 1.wotreplay")
        write(in_home, "")
        shutil.copy2(self.write("r.wotreplay", make_replay()), in_home)
        in_library = os.path.join(steam.compatdata, "pfx", "drive_c", "users", "steamuser",
                                  "r 2.wotreplay")
        shutil.copy2(in_home, in_library)
        chain = [steam.entry_point] + steam.variables() + [
            "--verb=waitforexitandrun", "--", proton + "/proton", "waitforexitandrun",
            steam.client]
        # The runtime's container sees the home and the libraries.
        for replay, given in [(in_home, windows(in_home)),
                              (in_library, "C:\\users\\steamuser\\r 2.wotreplay")]:
            with self.subTest(replay=replay):
                self.remove_entry(steam.record)
                result = self.run_steam(steam, replay)
                self.expect_started(steam, result, replay, chain + [given], given)
        # A replay elsewhere reaches the client by a second name in
        # steamuser's temporary folder, as one Windows-1251 cannot spell does.
        for replay in [self.write("мои реплеи/бой 1.wotreplay", make_replay()),
                       os.path.join(steam.home, "\u0141\u00f3d\u017a", "r.wotreplay")]:
            with self.subTest(replay=replay):
                write(replay, "")
                shutil.copy2(in_home, replay)
                self.remove_entry(steam.record)
                result = self.run_steam(steam, replay)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521",
                                                         steam.client) + [EXE_VERSION], 0)
                started = recorded_lines(steam.record)
                temp = "C:\\users\\steamuser\\AppData\\Local\\Temp\\"
                self.assertEqual(started[:-1], chain)
                self.assertTrue(started[-1].startswith(temp), started)
                copy = started[-1][len(temp):]
                self.assertRegex(copy, r"^zandrel-\d+-\d+\.wotreplay$")
                with open(os.path.join(steam.temp, copy), "rb") as f:
                    self.assertEqual(f.read(), make_replay())
                with open(os.path.join(steam.temp, "WotReplayVersion.txt"), "rb") as f:
                    self.assertEqual(f.read(), b"[1.12.0.743]\r\n" + started[-1].encode() + b"\r\n")

    def test_a_proton_that_needs_no_runtime_starts_on_its_own(self):
        """Proton 5.0 and older run outside any container: given Steam's verb
        and the replay where it is."""
        steam = SteamHome(self)
        proton = steam.proton("Proton 5.0", "1598467512 proton-5.0-10", runtime=None)
        write(os.path.join(steam.compatdata, "version"), "5.0-10\n")
        replay = self.write("мои реплеи/бой 1.wotreplay", make_replay())
        result = self.run_steam(steam, replay)
        self.expect_started(steam, result, replay, [proton + "/proton"] + steam.variables() + [
            "waitforexitandrun", steam.client, windows(replay)], windows(replay))

    def test_the_libraries_as_steam_listed_them_before_2021(self):
        steam = SteamHome(self)
        steam.library_folders(steam.root, steam.library, before_2021=True)
        proton = steam.proton("Proton 9.0")
        replay = self.replay_in(steam)
        result = self.run_steam(steam, replay)
        self.expect_started(steam, result, replay, [steam.entry_point] + steam.variables() + [
            "--verb=waitforexitandrun", "--", proton + "/proton", "waitforexitandrun",
            steam.client, windows(replay)], windows(replay))

    def test_the_proton_is_the_one_steam_would_choose(self):
        """The tool config.vdf maps the app (or every app) to, found by the
        internal name its compatibilitytool.vdf declares, in the root's
        compatibilitytools.d or a folder of $STEAM_EXTRA_COMPAT_TOOLS_PATHS;
        else the Proton the app last ran with; else the newest."""
        cases = []

        def case(name, chosen, config=None, config_info=None, prefix="9.0-203", **changes):
            steam = SteamHome(self, name)
            steam.proton("Proton 8.0", "1699999999 proton-8.0-5")
            steam.proton("Proton 9.0")
            folder = chosen(steam)
            if config:
                write(os.path.join(steam.root, "config", "config.vdf"), config)
            if config_info:
                write(os.path.join(steam.compatdata, "config_info"),
                      "8.0-5\n" + config_info(steam) + "/files/share/fonts/\n")
            write(os.path.join(steam.compatdata, "version"), prefix + "\n")
            cases.append((name, steam, folder, changes))

        tools = "/compatibilitytools.d/"
        case("mapped", lambda s: s.proton(s.root + tools + "my GE build", "GE-Proton9-7",
                                          name="GE-Proton9-7"),
             config=mapping(APP, "GE-Proton9-7"))
        # A folder's name is not the tool's: only the name it declares.
        case("declared", lambda s: (s.proton(s.root + tools + "GE-Proton9-7", "GE-Proton9-7",
                                             name="something else"),
                                    os.path.join(s.root, "steamapps", "common", "Proton 9.0"))[1],
             config=mapping(APP, "GE-Proton9-7"))
        extra = os.path.join(self.scratch, "extra tools")
        case("extra", lambda s: s.proton(os.path.join(extra, "ge"), "GE-Proton10-4",
                                         name="GE-Proton10-4"),
             config=mapping("0", "GE-Proton10-4"),
             STEAM_EXTRA_COMPAT_TOOLS_PATHS="/nonexistent:" + extra)
        case("last run", lambda s: os.path.join(s.root, "steamapps", "common", "Proton 8.0"),
             config_info=lambda s: os.path.join(s.root, "steamapps", "common", "Proton 8.0"),
             prefix="8.0-104")
        case("newest", lambda s: os.path.join(s.root, "steamapps", "common", "Proton 9.0"))
        # Proton compares the prefix with the version its script sets, which
        # for Proton - Experimental may be ahead of its build's name.
        case("experimental", lambda s: s.proton("Proton - Experimental",
                                                "1763000000 experimental-10.0-20251110",
                                                script="10.1000-200"),
             prefix="10.1000-200")
        for name, steam, folder, changes in cases:
            with self.subTest(case=name):
                replay = self.replay_in(steam)
                result = self.run_steam(steam, replay, **changes)
                self.expect_messages(result, self.report(replay, "0.9.14", "2016032521",
                                                         steam.client) + [EXE_VERSION], 0)
                started = recorded_lines(steam.record)
                self.assertEqual(started[9:12], ["--", folder + "/proton", "waitforexitandrun"])

    def test_the_prefix_is_the_one_steam_locked_last(self):
        """Steam may keep an app's prefix in another library than the game's:
        of the prefixes found, the one whose pfx.lock is newest."""
        steam = SteamHome(self)
        steam.proton("Proton 9.0")
        in_root = steam.prefix_in(steam.root, "9.0-203")
        os.utime(os.path.join(steam.compatdata, "pfx.lock"), (1700000000, 1700000000))
        os.utime(os.path.join(in_root, "pfx.lock"), (1800000000, 1800000000))
        replay = self.replay_in(steam)
        result = self.run_steam(steam, replay)
        started = recorded_lines(steam.record)
        self.assertEqual(started[1:8], steam.variables(compatdata=in_root))
        self.expect_started(steam, result, replay, started, windows(replay),
                            temp=SteamHome.steamuser_temp(in_root))

    def test_a_steam_client_is_refused_where_steam_would_not_start_it(self):
        """Nothing started, no hand-off file written, and a message that says
        why: a Proton older than the prefix (it would remove the prefix's
        settings), by its version file or its script, a runtime that is not
        installed (or whose manifest says it is not), no prefix, a damaged
        manifest or libraryfolders.vdf, no Proton, and a client of Steam from
        Flathub."""
        cases = []

        def case(name, change, message):
            steam = SteamHome(self, name)
            cases.append((name, steam, message(steam, change(steam))))

        def older(steam):
            write(os.path.join(steam.compatdata, "version"), "10.0-100\n")
            return steam.proton("Proton 9.0")

        def older_script(steam):
            # Its script, not a version file, tells which prefix it would set
            # back.
            write(os.path.join(steam.compatdata, "version"), "10.0-100\n")
            return steam.proton("Proton - Experimental", None, script="9.0-203")

        def no_runtime(steam):
            os.remove(os.path.join(steam.root, "steamapps", "appmanifest_%s.acf" % SNIPER))
            return steam.proton("Proton 9.0")

        def runtime_not_installed(steam):
            # Steam is removing it, or has not finished installing it.
            write(os.path.join(steam.root, "steamapps", "appmanifest_%s.acf" % SNIPER),
                  manifest(SNIPER, "SteamLinuxRuntime_sniper", "1026"))
            return steam.proton("Proton 9.0")

        def damaged_libraries(steam):
            steam.proton("Proton 9.0")
            return write(os.path.join(steam.root, "steamapps", "libraryfolders.vdf"),
                         '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"')

        def no_prefix(steam):
            steam.proton("Proton 9.0")
            shutil.rmtree(os.path.join(steam.compatdata, "pfx"))

        def damaged(steam):
            steam.proton("Proton 9.0")
            return write(os.path.join(steam.library, "steamapps", "appmanifest_%s.acf" % APP),
                         '"AppState"\n{\n\t"appid"\t\t"1407200"\n')

        def no_proton(steam):
            # A Proton folder without its script is none.
            os.makedirs(os.path.join(steam.root, "steamapps", "common", "Proton 8.0", "dist"))

        cases_of = [
            ("older", older, lambda s, proton: [
                "Ошибка: Proton 9.0 старше префикса игры (10.0-100): он удалил бы настройки "
                "префикса. Запустите игру один раз из Steam, чтобы Steam выбрал для неё Proton:",
                proton]),
            ("older script", older_script, lambda s, proton: [
                "Ошибка: Proton 9.0 старше префикса игры (10.0-100): он удалил бы настройки "
                "префикса. Запустите игру один раз из Steam, чтобы Steam выбрал для неё Proton:",
                proton]),
            ("no runtime", no_runtime, lambda s, proton: [
                "Ошибка: Proton запускается в среде Steam Linux Runtime 3.0 (sniper) (1628350), "
                "а она не установлена. Установите её в Steam:", proton]),
            ("runtime not installed", runtime_not_installed, lambda s, proton: [
                "Ошибка: Proton запускается в среде Steam Linux Runtime 3.0 (sniper) (1628350), "
                "а она не установлена. Установите её в Steam:", proton]),
            ("damaged libraries", damaged_libraries, lambda s, path: [
                "Ошибка: файл Steam повреждён, клиент не запущен:", path]),
            ("no prefix", no_prefix, lambda s, _: [
                "Ошибка: у игры ещё нет префикса Proton. Запустите её один раз из Steam:",
                s.compatdata]),
            ("damaged", damaged, lambda s, path: [
                "Ошибка: файл Steam повреждён, клиент не запущен:", path]),
            ("no proton", no_proton, lambda s, _: [
                "Ошибка: клиент установлен через Steam, а Proton не найден:", s.library]),
        ]
        for name, change, message in cases_of:
            case(name, change, message)
        # Steam from Flathub beside Steam of the system: its files name its
        # root as its sandbox sees it, where the system's root is.
        flathub = os.path.join(self.scratch, "flathub")
        native = os.path.join(flathub, ".local", "share", "Steam")
        os.makedirs(os.path.join(native, "steamapps", "common"))
        steam = SteamHome(self, "flathub", root=os.path.join(
            flathub, ".var", "app", "com.valvesoftware.Steam", ".local", "share", "Steam"))
        steam.proton(os.path.join(native, "steamapps", "common", "Proton 9.0"))
        steam.library_folders(steam.root, native, steam.library)
        cases.append(("flathub", steam, [
            "Ошибка: клиент установлен через Steam из Flathub. Его Proton работает только "
            "внутри песочницы Flatpak, и Zandrel его не запускает:", steam.root]))
        for name, steam, message in cases:
            with self.subTest(case=name):
                replay = self.replay_in(steam)
                self.expect_refused(steam, replay, message)
                self.assertFalse(os.path.exists(self.program.handoff))
        self.expect_never_started([({"case": name}, steam.record) for name, steam, _ in cases])

    def test_a_proton_that_cannot_be_started_is_named_by_both_runs(self):
        """Proton inside the runtime, not executable or a FIFO: the run and the
        dry run end alike, naming Proton and its path with the system's code
        and text, before anything is started or written."""
        def not_executable(path):
            os.chmod(path, 0o644)

        def fifo(path):
            os.remove(path)
            os.mkfifo(path)

        cases = []
        for name, spoil in [("not executable", not_executable), ("a FIFO", fifo)]:
            steam = SteamHome(self, name)
            proton = steam.proton("Proton 9.0")
            spoil(proton + "/proton")
            cases.append((name, steam, proton))
        for name, steam, proton in cases:
            replay = self.replay_in(steam)
            error = ("Ошибка: не удалось запустить Proton:\r\n" + proton + "/proton\r\n"
                     "System Error.  Code: 13.\r\n")
            for options in [[], ["--dry-run"]]:
                with self.subTest(name, options=options):
                    result = self.run_steam(steam, replay, *options)
                    self.assertEqual(result.returncode, 1)
                    with open(self.program.log, "rb") as f:
                        log = f.read().decode()
                    self.assertIn("\n" + error.replace("\r\n", "\n"), log)
                    self.assertTrue(log.endswith("\n"), log)
                    self.assertNotIn(DRY_RUN_DONE, log)
                    self.assertFalse(os.path.exists(os.path.join(steam.temp,
                                                                 "WotReplayVersion.txt")))
        self.expect_never_started([({"case": name}, steam.record) for name, steam, _ in cases])

    def test_a_proton_of_another_user_in_a_shared_library_is_never_started(self):
        """A library every player may add to (mode 1777): a neighbour's Proton
        there, named by the app's mapping or newest of all, would run as the
        player. The run names it and its owner, and starts nothing."""
        if os.geteuid() != 0:
            self.skipTest("needs root to give a Proton to another uid")
        other = 60000 + os.getpid() % 2000 * 2
        cases = []
        for name, folder, config in [
                ("mapped", "Proton 8.0", mapping(APP, "proton_8")),
                ("newest", "Proton 99.0", None)]:
            steam = SteamHome(self, name)
            steam.proton("Proton 9.0")
            common = os.path.join(steam.library, "steamapps", "common")
            os.chmod(common, 0o1777)
            planted = steam.proton(os.path.join(common, folder), "1799999999 proton-99.0-1")
            for path in [planted] + [os.path.join(planted, n) for n in os.listdir(planted)]:
                os.chown(path, other, other)
            if config:
                write(os.path.join(steam.root, "config", "config.vdf"), config)
            cases.append((name, steam, planted))
        for name, steam, planted in cases:
            with self.subTest(case=name):
                self.expect_refused(steam, self.replay_in(steam), [
                    "Ошибка: файл или папку может менять другой пользователь, клиент не запущен:",
                    "%s/proton (%d)" % (planted, other)])
        self.expect_never_started([({"case": name}, steam.record) for name, steam, _ in cases])

    def test_a_dry_run_shows_the_whole_start(self):
        steam = SteamHome(self)
        proton = steam.proton("Proton 9.0")
        replay = self.replay_in(steam)
        result = self.run_steam(steam, replay, "--dry-run")
        report = self.report(replay, "0.9.14", "2016032521", steam.client)

        def quoted(argument):
            return '"%s"' % argument if re.search(r"[\s\"]", argument) else argument

        command = [steam.entry_point, "--verb=waitforexitandrun", "--", proton + "/proton",
                   "waitforexitandrun", steam.client, windows(replay)]
        self.expect_messages(result, report[:4] + [
            "- карта         = 35_steppes", "- время боя     = 25.03.2016 21:10:04",
            "- редакция      = World of Tanks"]
            + report[4:] + [EXE_VERSION,
                            "- файл передачи = " + os.path.join(steam.temp, "WotReplayVersion.txt"),
                            "- запуск        = " + " ".join(quoted(a) for a in command)]
            + ["- переменная    = " + v for v in steam.variables()] + [DRY_RUN_DONE], 0)
        self.expect_never_started([({}, steam.record)])

    def test_steam_files_are_read_once_per_run(self):
        """The start is worked out once: a launch and a dry run open each of
        Steam's files (its libraries, manifests, config.vdf, the prefix's
        config_info and version, the tools' manifests) once, as strace sees
        the launcher open them."""
        if not shutil.which("strace"):
            self.skipTest("strace is not installed")
        steam = SteamHome(self)
        steam.proton("Proton 8.0", "1699999999 proton-8.0-5")
        proton = steam.proton("Proton 9.0")
        write(os.path.join(steam.root, "config", "config.vdf"), mapping("10", "proton_9"))
        write(os.path.join(steam.compatdata, "config_info"),
              "9.0-2\n" + proton + "/files/share/fonts/\n")
        replay = self.replay_in(steam)
        self.program.write_paths_file("0.9.14=" + steam.client + "\n")
        opened = re.compile(r'^open(?:at)?\((?:AT_FDCWD, )?"([^"]*)", ([A-Z_|]+)')
        # A sanitized build's leak check cannot run under ptrace.
        leaks_off = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        for options in [(), ("--dry-run",)]:
            with self.subTest(options=options):
                self.remove_entry(steam.record)
                trace = os.path.join(self.scratch, "opened.txt")
                result = self.program.run(
                    "-e", "trace=open,openat", "-o", trace, "--", self.program.exe, *options,
                    replay, program="strace",
                    env_changes=steam.environment(ASAN_OPTIONS=leaks_off))
                self.assertEqual(result.returncode, 0, result.stderr)
                counts = {}
                with open(trace, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        found = opened.match(line)
                        if (found and "O_DIRECTORY" not in found.group(2)
                                and found.group(1).startswith((steam.root, steam.library))
                                and found.group(1) != steam.client):
                            counts[found.group(1)] = counts.get(found.group(1), 0) + 1
                self.assertEqual({p: n for p, n in counts.items() if n != 1}, {}, counts)
                for name in ["libraryfolders.vdf", "appmanifest_" + APP + ".acf", "config.vdf",
                             "config_info", "toolmanifest.vdf"]:
                    self.assertTrue(any(p.endswith("/" + name) for p in counts), (name, counts))


if __name__ == "__main__":
    main()
