#!/usr/bin/env python3
"""A client in a bottle, started by the Linux program as Bottles starts it:
with the bottle's runner (a Wine build or a Proton build) and the variables
its bottle.yml gives, or, for a bottle of Bottles from Flathub, by Bottles'
own command line inside the sandbox."""

import os
import re
import shutil
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, main, make_replay, make_wine_prefix, ProgramTest, recorded_lines)

EXE_VERSION = "- Версия EXE   = 1.12.0.743"
# What the stand-in runners record of their environment, after their path.
VARIABLES = ["WINEPREFIX", "WINEARCH", "WINEESYNC", "WINEFSYNC", "WINEDLLOVERRIDES",
             "LD_LIBRARY_PATH", "DXVK_ASYNC"]
USER = "player"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return path


def stand_in(path, record, variables=VARIABLES):
    """A program that records its path, the variables and its arguments,
    one to a line."""
    shown = " ".join('"%s=$%s"' % (name, name) for name in variables)
    write(path, '#!/bin/sh\nprintf "%%s\\n" "$0" %s "$@" > "%s.part" && mv "%s.part" "%s"\n'
          % (shown, record, record, record))
    os.chmod(path, 0o755)
    return path


def bottle_yml(name, path, runner, sync="wine", arch="win64", environment=None, dlls=None):
    """bottle.yml as Bottles writes it: PyYAML's dump of the whole config,
    keys sorted, mappings indented by four, empty ones as {}."""
    def mapping(entries):
        if not entries:
            return " {}\n"
        return "\n" + "".join("    %s: %s\n" % item for item in entries.items())

    return ("Arch: %s\nCompatData: ''\nCreation_Date: '2024-05-01 10:00:00.123456'\n"
            "Custom_Path: false\nDLL_Overrides:%sDXVK: dxvk-2.3\nEnvironment: Gaming\n"
            "Environment_Variables:%sExternal_Programs: {}\nInstalled_Dependencies:\n"
            "- vcredist2019\nLanguage: sys\nLatencyFleX: latencyflex-v0.1.1\n"
            "NVAPI: dxvk-nvapi-v0.7.0\nName: %s\nParameters:\n    dxvk: true\n"
            "    dxvk_nvapi: false\n    fixme_logs: false\n    sync: %s\n"
            "    use_runtime: false\n    vkd3d: true\nPath: %s\nRunner: %s\nRunnerPath: ''\n"
            "Sandbox:\n    share_net: false\n    share_sound: false\nState: 0\n"
            "Uninstallers: {}\nUpdate_Date: '2024-05-02 11:00:00.654321'\n"
            "VKD3D: vkd3d-proton-2.11\nVersioning: false\nVersioning_Exclusion_Patterns: []\n"
            "Windows: win10\nWorkingDir: ''\ndata: {}\nrun_in_terminal: false\n"
            "session_arguments: ''\n"
            % (arch, mapping(dlls), mapping(environment), name, sync, path, runner))


class BottlesStartTest(ProgramTest):
    def setUp(self):
        super().setUp()
        self.linux_only()
        self.home = os.path.join(self.scratch, "home")
        self.record = os.path.join(self.scratch, "record.txt")
        self.bin = os.path.join(self.scratch, "bin")
        os.makedirs(self.bin)
        self.replay = self.write("my replays/it's 1.wotreplay", make_replay())
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": None,
                    "USER": USER, "WINEDLLOVERRIDES": "mshtml=d", "LD_LIBRARY_PATH": None}

    def bottle(self, bottles, folder, yml):
        """A bottle as Bottles makes it, with the client installed in it."""
        bottle = make_wine_prefix(os.path.join(bottles, folder), users=[USER])
        os.makedirs(os.path.join(bottle, "drive_c", "users", USER, "AppData", "Local", "Temp"))
        write(os.path.join(bottle, "bottle.yml"), yml)
        exe = os.path.join(bottle, "drive_c", "Games", "World_of_Tanks_EU", "WorldOfTanks.exe")
        os.makedirs(os.path.dirname(exe))
        shutil.copy2(ARGS.pe_fixture, exe)
        return bottle, exe

    def run_client(self, exe, replay, path=None):
        self.remove_entry(self.record)
        self.program.write_paths_file("0.9.14=" + exe + "\n")
        return self.program.run(replay, path=path or self.bin + ":" + os.environ["PATH"],
                                env_changes=self.env)

    def test_a_bottle_starts_with_its_runner_and_its_settings(self):
        """A Wine build's wine64 for a win64 bottle, a Proton build's wine in
        its files folder, and the variables Bottles sets at each start."""
        runners = os.path.join(self.home, ".local", "share", "bottles", "runners")
        bottles = os.path.join(self.home, ".local", "share", "bottles", "bottles")
        soda = os.path.join(runners, "soda-9.0-1")
        stand_in(os.path.join(soda, "bin", "wine"), self.record)
        soda_wine64 = stand_in(os.path.join(soda, "bin", "wine64"), self.record)
        for lib in ["lib", "lib64"]:
            os.makedirs(os.path.join(soda, lib))
        proton = os.path.join(runners, "GE-Proton9-20")
        write(os.path.join(proton, "toolmanifest.vdf"),
              '"manifest"\n{\n  "version" "2"\n  "commandline" "/proton %verb%"\n'
              '  "require_tool_appid" "1628350"\n  "use_sessions" "1"\n}\n')
        proton_wine = stand_in(os.path.join(proton, "files", "bin", "wine"), self.record)
        os.makedirs(os.path.join(proton, "files", "lib64", "wine", "x86_64-unix"))
        soda_bottle, in_soda = self.bottle(bottles, "World-of-Tanks", bottle_yml(
            "World of Tanks", "World-of-Tanks", "soda-9.0-1", sync="esync",
            environment={"DXVK_ASYNC": "'1'"}, dlls={"d3dcompiler_47": "n,b"}))
        proton_bottle, in_proton = self.bottle(bottles, "Proton", bottle_yml(
            "Proton", "Proton", "GE-Proton9-20", sync="fsync"))
        z = "Z:" + self.replay.replace("/", "\\")
        cases = [
            (in_soda, [soda_wine64, "WINEPREFIX=" + soda_bottle, "WINEARCH=win64", "WINEESYNC=1",
                       "WINEFSYNC=",
                       "WINEDLLOVERRIDES=mshtml=d;d3dcompiler_47=n,b;winemenubuilder='';"
                       "winemenubuilder.exe=d",
                       "LD_LIBRARY_PATH=%s/lib:%s/lib64" % (soda, soda), "DXVK_ASYNC=1",
                       in_soda, z]),
            (in_proton, [proton_wine, "WINEPREFIX=" + proton_bottle, "WINEARCH=win64",
                         "WINEESYNC=", "WINEFSYNC=1",
                         "WINEDLLOVERRIDES=mshtml=d;winemenubuilder='';winemenubuilder.exe=d",
                         "LD_LIBRARY_PATH=%s/files/lib64:%s/files/lib64/wine/x86_64-unix"
                         % (proton, proton),
                         "DXVK_ASYNC=", in_proton, z]),
        ]
        for exe, started in cases:
            with self.subTest(exe=exe):
                result = self.run_client(exe, self.replay)
                self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521",
                                                         exe) + [EXE_VERSION], 0)
                self.assertEqual(recorded_lines(self.record), started)
        # A runner that is gone starts nothing, not even the wine on the PATH.
        stand_in(os.path.join(self.bin, "wine"), self.record)
        shutil.rmtree(proton)
        result = self.run_client(in_proton, self.replay)
        self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", in_proton)
                             + [EXE_VERSION, "Ошибка: Wine игры не найден:",
                                os.path.join(proton, "bin", "wine")], 1)
        self.expect_never_started([({}, self.record)])

    def test_a_bottle_whose_settings_cannot_be_read_starts_nothing(self):
        """A bottle.yml that is a folder, a FIFO or no YAML says nothing of the
        bottle's runner: nothing starts, not even the wine on the PATH."""
        bottles = os.path.join(self.home, ".local", "share", "bottles", "bottles")
        stand_in(os.path.join(self.bin, "wine"), self.record)
        for name, make in [("folder", os.mkdir), ("fifo", os.mkfifo),
                           ("no yaml", lambda path: write(path, "Runner: [soda\n"))]:
            with self.subTest(bottle=name):
                bottle, exe = self.bottle(bottles, name, "")
                yml = os.path.join(bottle, "bottle.yml")
                os.remove(yml)
                make(yml)
                result = self.run_client(exe, self.replay)
                self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", exe)
                                     + [EXE_VERSION, "Ошибка: файл настроек не читается как YAML, "
                                        "клиент не запущен:", yml], 1)
        self.expect_never_started([({}, self.record)])

    def test_a_flatpak_bottle_starts_through_bottles_cli_in_the_sandbox(self):
        """Its runners are built for the Flatpak's runtime; the sandbox sees
        only the app's own folder, so a replay elsewhere is copied into the
        bottle's temporary folder."""
        app = os.path.join(self.home, ".var", "app", "com.usebottles.bottles")
        bottle, exe = self.bottle(os.path.join(app, "data", "bottles", "bottles"),
                                  "World-of-Tanks", bottle_yml(
                                      "World of Tanks", "World-of-Tanks", "soda-9.0-1",
                                      sync="fsync"))
        flatpak = stand_in(os.path.join(self.bin, "flatpak"), self.record,
                           ["WINEPREFIX", "WINEDLLOVERRIDES"])
        command = [flatpak, "WINEPREFIX=" + self.program.wine_prefix,
                   "WINEDLLOVERRIDES=mshtml=d;winemenubuilder.exe=d",
                   "run", "--command=bottles-cli", "com.usebottles.bottles", "run",
                   "-b", "World of Tanks", "-e", exe, "--"]
        temp = os.path.join(bottle, "drive_c", "users", USER, "AppData", "Local", "Temp")
        inside = os.path.join(bottle, "drive_c", "users", USER, "Documents", "r 2.wotreplay")
        os.makedirs(os.path.dirname(inside))
        shutil.copy2(self.replay, inside)
        result = self.run_client(exe, inside)
        self.expect_messages(result, self.report(inside, "0.9.14", "2016032521", exe)
                             + [EXE_VERSION], 0)
        given = "C:\\users\\%s\\Documents\\r 2.wotreplay" % USER
        self.assertEqual(recorded_lines(self.record), command + ["'%s'" % given])
        self.expect_handoff(temp, given)
        # Outside the app's folder: a second name in the bottle's temporary
        # folder, which the client's shell reads back whatever it holds.
        result = self.run_client(exe, self.replay)
        self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", exe)
                             + [EXE_VERSION], 0)
        started = recorded_lines(self.record)
        self.assertEqual(started[:-1], command)
        copy = re.fullmatch(r"'C:\\users\\%s\\AppData\\Local\\Temp\\(zandrel-\d+-\d+\.wotreplay)'"
                            % USER, started[-1])
        self.assertTrue(copy, started[-1])
        with open(os.path.join(temp, copy.group(1)), "rb") as f:
            self.assertEqual(f.read(), make_replay())
        self.expect_handoff(temp, started[-1][1:-1])
        # Without flatpak nothing is started, not even a wine on the PATH.
        os.remove(flatpak)
        stand_in(os.path.join(self.bin, "wine"), self.record)
        result = self.run_client(exe, self.replay)
        self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", exe)
                             + [EXE_VERSION,
                                "Ошибка: бутылка - Bottles из Flathub, она запускается через "
                                "flatpak, а flatpak в PATH не найден:", bottle], 1)
        self.expect_never_started([({}, self.record)])

    def expect_handoff(self, temp, given):
        with open(os.path.join(temp, "WotReplayVersion.txt"), "rb") as f:
            self.assertEqual(f.read(), b"[1.12.0.743]\r\n" + given.encode("cp1251") + b"\r\n")


if __name__ == "__main__":
    main()
