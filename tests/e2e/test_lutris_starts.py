#!/usr/bin/env python3
"""A client of a Lutris game, started by the Linux program as Lutris starts
it: with the Wine the game's settings resolve to (a Lutris build, the
system's, a custom one, or a Proton build through umu-run), the environment
Lutris gives a wine game, its runtime's library path among it, and the
game's own arguments; a game file Lutris wrote is read as YAML, and one
that cannot be read starts nothing."""

import os
import shutil
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, main, make_replay, ProgramTest, recorded_lines)

EXE_VERSION = "- Версия EXE   = 1.12.0.743"
VARIABLES = ["WINEPREFIX", "WINEARCH", "WINEDEBUG", "WINEESYNC", "WINEFSYNC", "PROTON_NO_ESYNC",
             "PROTON_NO_FSYNC", "PROTON_USE_WINED3D", "WINEDLLOVERRIDES", "DXVK_HUD", "GAMEID",
             "PROTONPATH", "PROTON_VERB"]
# The folders of Lutris' runtime that it names, whether they are there or not.
RUNTIME_FOLDERS = [
    "Ubuntu-18.04-i686", "steam/i386/lib/i386-linux-gnu", "steam/i386/lib",
    "steam/i386/usr/lib/i386-linux-gnu", "steam/i386/usr/lib", "Ubuntu-18.04-x86_64",
    "steam/amd64/lib/x86_64-linux-gnu", "steam/amd64/lib", "steam/amd64/usr/lib/x86_64-linux-gnu",
    "steam/amd64/usr/lib"]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)
    return path


def plain(key, value, indent=2):
    """key: value as PyYAML writes a plain value: at a blank once past its
    width, 80, the value goes on on the next line, one level further in."""
    words = value.split(" ")
    lines = [" " * indent + key + ": " + words[0]]
    for word in words[1:]:
        if len(lines[-1]) > 80:
            lines.append(" " * (indent + 2) + word)
        else:
            lines[-1] += " " + word
    return "\n".join(lines) + "\n"


def stand_in(path, record, names=VARIABLES):
    """A program that records its path, the variables Lutris and umu set
    (those of names that are set) and its arguments, one to a line."""
    variables = "".join('[ -n "${%s+x}" ] && printf "%%s\\n" "%s=$%s"\n' % (n, n, n)
                        for n in names)
    write(path, '#!/bin/sh\n{\nprintf "%%s\\n" "$0"\n%sprintf "%%s\\n" "$@"\n} > "%s.part"\n'
          'mv "%s.part" "%s"\n' % (variables, record, record, record))
    os.chmod(path, 0o755)
    return path


class LutrisHome:
    """A home with Lutris' folders as Lutris 0.5.17 lays them out: games in
    ~/.local/share/lutris/games, its Wine builds in runners/wine, and one
    game, World of Tanks, in a prefix of ~/Games whose system.reg says it is
    a 64-bit one and whose system32 holds DXVK's d3d11.dll (Lutris copies
    it there) beside Wine's own dxgi.dll."""

    def __init__(self, test, name, folder="world-of-tanks"):
        self.test = test
        self.home = os.path.join(test.scratch, name)
        self.data = os.path.join(self.home, ".local", "share", "lutris")
        self.record = os.path.join(test.scratch, name + "-record.txt")
        self.bin = os.path.join(test.scratch, name + "-bin")
        os.makedirs(self.bin)
        self.prefix = os.path.join(self.home, "Games", folder)
        write(os.path.join(self.prefix, "system.reg"),
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n")
        system32 = os.path.join(self.prefix, "drive_c", "windows", "system32")
        write(os.path.join(system32, "d3d11.dll"), b"MZ" + b"\0" * 0x3e + b"DXVK" + b"\0" * 64)
        write(os.path.join(system32, "dxgi.dll"),
              b"MZ" + b"\0" * 0x3e + b"Wine builtin DLL" + b"\0" * 64)
        self.client = os.path.join(self.prefix, "drive_c", "Games", "World_of_Tanks_EU",
                                   "WorldOfTanks.exe")
        os.makedirs(os.path.dirname(self.client))
        shutil.copy2(ARGS.pe_fixture, self.client)
        os.makedirs(os.path.join(self.prefix, "drive_c", "users", "steamuser", "AppData", "Local",
                                 "Temp"))

    def game(self, wine="", extra=""):
        """The game file as Lutris writes it through PyYAML: keys sorted, a
        long value wrapped onto the next line."""
        return write(os.path.join(self.data, "games", "world-of-tanks-1733175574.yml"),
                     "game:\n  args: -safe 'two words'\n"
                     "  exe: drive_c/Games/World_of_Tanks_EU/WorldOfTanks.exe\n"
                     "%s%sgame_slug: world-of-tanks\n"
                     "name: World of Tanks\nrunner: wine\nslug: world-of-tanks\n"
                     "system:\n  env:\n    DXVK_HUD: fps\n%s"
                     % (plain("prefix", self.prefix), extra, "wine:\n" + wine if wine else ""))

    def run(self, replay, env_changes={}):
        self.test.program.write_paths_file("0.9.14=" + self.client + "\n")
        return self.test.program.run(
            replay, path=self.bin + ":/usr/bin:/bin",
            env_changes={"HOME": self.home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": None,
                         "WINEDLLOVERRIDES": None, **env_changes})


class LutrisStartTest(ProgramTest):
    def setUp(self):
        super().setUp()
        if self.program.wine:
            self.skipTest("Lutris on Linux")

    def replay_in(self, lutris):
        replay = os.path.join(lutris.home, "replays", "r.wotreplay")
        write(replay, make_replay())
        return replay

    def expect_started(self, lutris, result, replay):
        self.expect_messages(result, self.report(replay, "0.9.14", "2016032521", lutris.client)
                             + [EXE_VERSION], 0)
        return recorded_lines(lutris.record)

    def test_a_lutris_game_starts_with_the_wine_its_settings_resolve_to(self):
        """Each version name Lutris knows, the game's or else runners/wine.yml's,
        with the environment Lutris gives a wine game and the game's args."""
        wine_env = ["WINEPREFIX=%s", "WINEARCH=win64", "WINEDEBUG=-all", "WINEESYNC=1",
                    "WINEFSYNC=1", "WINEDLLOVERRIDES=d3d11=n;winemenubuilder.exe=d",
                    "DXVK_HUD=fps"]
        cases = []

        def case(name, wine, program, runner=None, extra="", default=None, umu=None,
                 folder="world-of-tanks"):
            lutris = LutrisHome(self, name, folder)
            game = lutris.game(wine, extra)
            if folder != "world-of-tanks":
                with open(game) as f:
                    self.assertIn("\n    ", f.read().split("  prefix: ")[1].split("game_slug")[0])
            if default:
                write(os.path.join(lutris.data, "runners", "wine.yml"), default)
            if runner:
                stand_in(runner(lutris), lutris.record)
            cases.append((name, lutris, program(lutris), umu(lutris) if umu else None))

        build = lambda l: os.path.join(l.data, "runners", "wine", "lutris-7.2-2-x86_64", "bin",
                                       "wine")
        case("build", "  version: lutris-7.2-2-x86_64\n", build, build)
        case("default of the runner", "", build, build,
             default="wine:\n  version: lutris-7.2-2-x86_64\n")
        case("a prefix PyYAML wraps", "  version: lutris-7.2-2-x86_64\n", build, build,
             folder="World of Tanks EU as the launcher of Wargaming installed it for Lutris to run")
        path_wine = lambda l: os.path.join(l.bin, "wine")
        case("system", "  version: system\n", path_wine, path_wine)
        custom_wine = os.path.join(self.scratch, "custom wine", "bin", "wine")
        case("custom", "  custom_wine_path: %s\n  version: custom\n" % custom_wine,
             lambda l: custom_wine, lambda l: custom_wine)
        umu = lambda l: os.path.join(l.bin, "umu-run")
        case("lutris' own default", "", umu, umu, umu=lambda l: "GE-Proton")
        ge = lambda l: os.path.join(l.data, "runners", "wine", "GE-Proton9-7")
        # Its proton a program, as the build ships it: umu starts it.
        case("a GE-Proton build", "  version: GE-Proton9-7\n", umu, umu,
             umu=lambda l: (os.chmod(write(os.path.join(ge(l), "proton"), ""), 0o755), ge(l))[1])
        for name, lutris, program, protonpath in cases:
            with self.subTest(case=name):
                replay = self.replay_in(lutris)
                started = self.expect_started(lutris, lutris.run(replay), replay)
                windows = "Z:" + replay.replace("/", "\\")
                environment = [v % lutris.prefix if "%s" in v else v for v in wine_env]
                if protonpath:
                    environment += ["GAMEID=umu-default", "PROTONPATH=" + protonpath,
                                    "PROTON_VERB=waitforexitandrun"]
                self.assertEqual(started, [program] + environment
                                 + [lutris.client, "-safe", "two words", windows])

    def test_the_settings_lutris_turns_off_are_off(self):
        """Off for Wine and, in Proton's words, for Proton, whatever the
        player's own environment says."""
        off = ("  dxvk: false\n  esync: false\n  fsync: false\n  overrides:\n"
               "    d3dcompiler_47: native,builtin\n    xinput1_3: builtin\n"
               "  show_debug: +fixme\n")
        for name, wine, arch, program, umu in [
                ("wine", "  version: system\n", "win32", "wine", []),
                ("umu", "", "win64", "umu-run", ["GAMEID=umu-default", "PROTONPATH=GE-Proton",
                                                 "PROTON_VERB=waitforexitandrun"])]:
            with self.subTest(case=name):
                lutris = LutrisHome(self, "off " + name)
                lutris.game(off + wine, extra="  arch: %s\n" % arch)
                stand_in(os.path.join(lutris.bin, program), lutris.record)
                replay = self.replay_in(lutris)
                started = self.expect_started(lutris, lutris.run(replay, {
                    "WINEESYNC": "1", "WINEFSYNC": "1"}), replay)
                self.assertEqual(started[1:-4], [
                    "WINEPREFIX=" + lutris.prefix, "WINEARCH=" + arch, "WINEDEBUG=+fixme",
                    "WINEESYNC=0", "WINEFSYNC=0", "PROTON_NO_ESYNC=1", "PROTON_NO_FSYNC=1",
                    "PROTON_USE_WINED3D=1",
                    "WINEDLLOVERRIDES=d3dcompiler_47=n,b;xinput1_3=b;winemenubuilder.exe=d",
                    "DXVK_HUD=fps"] + umu)

    def test_a_lutris_game_that_cannot_be_started_as_lutris_would_starts_nothing(self):
        """A Proton runner without umu-run, a build that is not installed, and a
        game file that is no YAML: a message, no hand-off file, nothing
        started."""
        cases = []
        lutris = LutrisHome(self, "no umu")
        lutris.game("")
        stand_in(os.path.join(lutris.bin, "wine"), lutris.record)
        cases.append(("no umu", lutris, [
            "Ошибка: игра Lutris запускается через Proton и umu-run, а umu-run не найден: "
            "установите umu-launcher."]))
        lutris = LutrisHome(self, "no build")
        lutris.game("  version: GE-Proton9-7\n")
        stand_in(os.path.join(lutris.bin, "umu-run"), lutris.record)
        cases.append(("no build", lutris, [
            "Ошибка: Wine игры не найден:",
            os.path.join(lutris.data, "runners", "wine", "GE-Proton9-7")]))
        lutris = LutrisHome(self, "damaged")
        game = lutris.game("  version: system\n", extra="  working_dir: [unclosed\n")
        stand_in(os.path.join(lutris.bin, "wine"), lutris.record)
        cases.append(("damaged", lutris, [
            "Ошибка: файл настроек не читается как YAML, клиент не запущен:", game]))
        for name, lutris, message in cases:
            with self.subTest(case=name):
                replay = self.replay_in(lutris)
                self.expect_messages(lutris.run(replay), self.report(
                    replay, "0.9.14", "2016032521", lutris.client) + [EXE_VERSION] + message, 1)
                temp = os.path.join(lutris.prefix, "drive_c", "users", "steamuser", "AppData",
                                    "Local", "Temp", "WotReplayVersion.txt")
                self.assertFalse(os.path.exists(self.program.handoff))
                if name == "damaged":
                    self.assertFalse(os.path.exists(temp))
        self.expect_never_started([({"case": name}, lutris.record)
                                   for name, lutris, _ in cases])

    def test_a_proton_another_user_may_change_is_never_started(self):
        """umu-run hands the client on to the Proton build the game names: one
        another user owns, or in a folder anyone may write, would run as the
        player. The run names it and whose it is, and starts nothing."""
        if os.geteuid() != 0:
            self.skipTest("needs root to give a Proton to another uid")
        other = 60000 + os.getpid() % 2000 * 2
        cases = []
        for name, who in [("owned", str(other)), ("open", "любой пользователь")]:
            lutris = LutrisHome(self, name)
            lutris.game("  version: GE-Proton9-7\n")
            stand_in(os.path.join(lutris.bin, "umu-run"), lutris.record)
            build = os.path.join(lutris.data, "runners", "wine", "GE-Proton9-7")
            proton = stand_in(os.path.join(build, "proton"), lutris.record)
            if name == "owned":
                os.chown(proton, other, other)
                changed = proton
            else:
                os.chmod(build, 0o777)
                changed = build
            cases.append((name, lutris, changed, who))
        for name, lutris, changed, who in cases:
            with self.subTest(case=name):
                replay = self.replay_in(lutris)
                self.expect_messages(lutris.run(replay), self.report(
                    replay, "0.9.14", "2016032521", lutris.client) + [EXE_VERSION] + [
                    "Ошибка: файл или папку может менять другой пользователь, клиент не запущен:",
                    "%s (%s)" % (changed, who)], 1)
        self.expect_never_started([({"case": name}, lutris.record)
                                   for name, lutris, _, _ in cases])

    def test_a_replay_umus_container_cannot_see_goes_through_a_copy(self):
        lutris = LutrisHome(self, "copy")
        lutris.game("")
        stand_in(os.path.join(lutris.bin, "umu-run"), lutris.record)
        replay = self.write("elsewhere/r.wotreplay", make_replay())
        started = self.expect_started(lutris, lutris.run(replay), replay)
        temp = "C:\\users\\steamuser\\AppData\\Local\\Temp\\"
        self.assertTrue(started[-1].startswith(temp + "zandrel-"), started)
        with open(os.path.join(lutris.prefix, "drive_c", "users", "steamuser", "AppData",
                               "Local", "Temp", "WotReplayVersion.txt"), "rb") as f:
            self.assertEqual(f.read(), b"[1.12.0.743]\r\n" + started[-1].encode() + b"\r\n")

    def test_a_lutris_game_starts_with_its_runtimes_library_path(self):
        """With Lutris' runtime installed: a build's own libraries, the
        system's folders in the order Lutris reads them from ldconfig (a
        stand-in's listing here), the runtime's, then ours, for a Wine build
        and a Proton build under umu alike; the runtime's alone when
        prefer_system_libs is off; ours as it is when LUTRIS_RUNTIME=0."""
        listing = ("2 libs found in cache `/etc/ld.so.cache'\n"
                   "\tlibvulkan.so.1 (libc6,x86-64) => /opt/gpu/lib64/libvulkan.so.1\n"
                   "\tlibGL.so.1 (libc6) => /opt/gpu/lib32/libGL.so.1\n"
                   "\tlibGL.so.1 (libc6,x86-64) => /opt/gpu/lib64/libGL.so.1\n")
        listed = ["/opt/gpu/lib64", "/opt/gpu/lib32"]
        pairs = [("/lib", "/lib64"), ("/lib32", "/lib64"), ("/usr/lib", "/usr/lib64"),
                 ("/usr/lib32", "/usr/lib64"), ("/lib/i386-linux-gnu", "/lib/x86_64-linux-gnu"),
                 ("/usr/lib/i386-linux-gnu", "/usr/lib/x86_64-linux-gnu"),
                 ("/usr/lib", "/opt/32/lib")]
        # This machine's own pairs, as Lutris' iter_lib_folders takes them.
        system = listed + [folder for low, high in pairs
                           if os.path.realpath(low) != os.path.realpath(high)
                           and os.path.exists(low) and os.path.exists(high)
                           for folder in (low, high) if folder not in listed]
        build = lambda l: os.path.join(l.data, "runners", "wine", "lutris-7.2-2-x86_64")
        proton = lambda l: os.path.join(l.data, "runners", "wine", "GE-Proton9-7")
        for name, wine, program, libraries, settings, changes, prefer in [
                ("a build", "  version: lutris-7.2-2-x86_64\n",
                 lambda l: os.path.join(build(l), "bin", "wine"),
                 lambda l: [os.path.join(build(l), "lib"), os.path.join(build(l), "lib64")],
                 "", {}, True),
                ("a Proton build under umu", "  version: GE-Proton9-7\n",
                 lambda l: os.path.join(l.bin, "umu-run"),
                 lambda l: [os.path.join(proton(l), "files", "lib")], "", {}, True),
                ("the runtime's alone", "  version: lutris-7.2-2-x86_64\n",
                 lambda l: os.path.join(build(l), "bin", "wine"), lambda l: [],
                 "system:\n  prefer_system_libs: false\n", {}, False),
                ("disabled", "  version: lutris-7.2-2-x86_64\n",
                 lambda l: os.path.join(build(l), "bin", "wine"), lambda l: [], "",
                 {"LUTRIS_RUNTIME": "0"}, None)]:
            with self.subTest(case=name):
                lutris = LutrisHome(self, "runtime " + name)
                lutris.game(wine)
                for folder in ("lib", "lib64"):
                    os.makedirs(os.path.join(build(lutris), folder))
                os.chmod(write(os.path.join(proton(lutris), "proton"), "#!/bin/sh\n"), 0o755)
                write(os.path.join(proton(lutris), "files", "bin", "wine"), "")
                os.makedirs(os.path.join(proton(lutris), "files", "lib"))
                runtime = os.path.join(lutris.data, "runtime")
                os.makedirs(os.path.join(runtime, "Ubuntu-18.04-x86_64"))
                write(os.path.join(lutris.data, "system.yml"), settings)
                stand_in(program(lutris), lutris.record, ["LD_LIBRARY_PATH"])
                cache = write(os.path.join(self.scratch, name + " listing"), listing)
                write(os.path.join(lutris.bin, "ldconfig"),
                      "#!/bin/sh\n[ \"$*\" = -p ] && exec cat '%s'\n" % cache)
                os.chmod(os.path.join(lutris.bin, "ldconfig"), 0o755)
                replay = self.replay_in(lutris)
                started = self.expect_started(lutris, lutris.run(
                    replay, {"LD_LIBRARY_PATH": "/opt/theirs/lib", **changes}), replay)
                folders = ["/opt/theirs/lib"]
                if prefer is not None:
                    folders = (libraries(lutris) + (system if prefer else [])
                               + [os.path.join(runtime, f) for f in RUNTIME_FOLDERS] + folders)
                self.assertEqual(started[1], "LD_LIBRARY_PATH=" + ":".join(folders))


if __name__ == "__main__":
    main()
