#!/usr/bin/env python3
"""A client in a PortProton prefix started by the Linux program: with the
Wine build its .ppdb or PortProton's var names, in the prefix it names, with
the variables PortProton's start sets; never with a build older than the
prefix's .wine_ver; PortProton from Flathub inside its sandbox."""

import os
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import ARGS, main, make_replay, ProgramTest, recorded_lines  # noqa: E402

EXE_VERSION = "- Версия EXE   = 1.12.0.743"
MUST = ("steam_api,steam_api64,steamclient,steamclient64=n;"
        "dotnetfx35.exe,dotnetfx35setup.exe=b;winemenubuilder.exe=")
# The scripts' defaults as data/scripts/var sets them (a part of it).
VAR = """#!/usr/bin/env bash
#Author: Castro-Fidel (linux-gaming.ru)
export PW_USE_RUNTIME="1"
export PW_RT_MOUNT_RW=("/media" "/mnt" "/run/media/${USER}" "${PORT_WINE_PATH}")
export PW_NO_ESYNC="1"
export PW_PREFIX_NAME="DEFAULT"
export WINE_WIN_START="start /wait /high /unix"
export PW_FORCE_LARGE_ADDRESS_AWARE="1"
###DEFAULT_WINE###
export PW_WINE_USE="PROTON_LG"
###WINE_AND_PROTON_LG###
export PW_PROTON_LG_VER="PROTON_LG_9-5-1"
export PW_WINE_LG_VER="WINE_LG_9-9"
###DXVK_AND_VKD3D###
export PW_VULKAN_USE="2"
export PW_MUST_WINEDLLOVERRIDES="%s"
""" % MUST
DXVK = "d3d8,d3d11,d3d10core,d3d9,dxgi,d3d12,d3d12core,libvkd3d-1,libvkd3d-shader-1=n,b"


def write(path, text, mode=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if mode:
        os.chmod(path, mode)
    return path


def recording(path, record):
    """A stand-in program at path that records its own path, the variables
    a start sets and its arguments, a line each."""
    names = ["WINEPREFIX", "WINEDLLOVERRIDES", "WINEDLLPATH", "WINEESYNC", "WINEFSYNC",
             "WINEDEBUG", "WINE_D3D_CONFIG"]
    values = " ".join('"%s=${%s-}"' % (name, name) for name in names)
    # mv by its own path: the runs' PATH may hold nothing else.
    return write(path, '#!/bin/sh\nprintf "%%s\\n" "$0" %s "$@" > "%s.part" && %s "%s.part" "%s"\n'
                 % (values, record, shutil.which("mv"), record, record), 0o755)


class PortProton:
    """A PortProton folder laid out as its installer and start.sh lay it
    out: data/scripts (start.sh, var), data/dist/<build> and the prefixes
    its installers make, WGC and LGC, each with a client."""

    def __init__(self, test, folder):
        self.folder = folder
        self.data = os.path.join(folder, "data")
        self.record = os.path.join(test.scratch, os.path.basename(folder) + "-record.txt")
        self.start_record = self.record + ".start.sh"
        write(os.path.join(self.data, "scripts", "var"), VAR)
        recording(os.path.join(self.data, "scripts", "start.sh"), self.start_record)
        # The default build as start.sh leaves it (files/ moved up), and a
        # newer one as it was unpacked, its wine still in files/.
        self.default_wine = self.build("PROTON_LG_9-5-1", "bin")
        self.newer_wine = self.build("PROTON_LG_10-0-2", "files/bin")
        self.clients = {}
        for name, game in [("WGC", "World_of_Tanks_EU"), ("LGC", "Tanki")]:
            prefix = os.path.join(self.data, "prefixes", name)
            os.makedirs(os.path.join(prefix, "drive_c", "users", "steamuser", "AppData", "Local",
                                     "Temp"))
            client = os.path.join(prefix, "drive_c", "Games", game, "WorldOfTanks.exe")
            os.makedirs(os.path.dirname(client))
            shutil.copy2(ARGS.pe_fixture, client)
            write(os.path.join(prefix, ".wine_ver"), "PROTON_LG_9-5-1\n")
            self.clients[name] = (prefix, client)

    def build(self, name, bin_folder):
        folder = os.path.join(self.data, "dist", name)
        write(os.path.join(folder, "version"), name + "\n")
        write(os.path.join(folder, "proton"), "#!/usr/bin/env python3\n", 0o755)
        return recording(os.path.join(folder, bin_folder, "wine"), self.record)


class PortProtonStartTest(ProgramTest):
    def setUp(self):
        super().setUp()
        self.linux_only()
        self.home = os.path.join(self.scratch, "home")
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": None, "XDG_DATA_HOME": None,
                    "WINEDLLOVERRIDES": None}
        self.replay = self.write("my replays/r 1.wotreplay", make_replay())
        self.windows_replay = "Z:" + self.replay.replace("/", "\\")

    def run_client(self, exe, path="/nonexistent"):
        self.program.write_paths_file("0.9.14=" + exe + "\n")
        return self.program.run(self.replay, path=path, env_changes=self.env)

    def expected(self, wine, prefix, exe, vulkan=DXVK, d3d="", extra=()):
        folder = os.path.dirname(os.path.dirname(wine))
        return [wine, "WINEPREFIX=" + prefix,
                "WINEDLLOVERRIDES=" + vulkan + ";" + MUST + "".join(extra) +
                ";winemenubuilder.exe=d",
                "WINEDLLPATH=%s/lib64/wine:%s/lib/wine" % (folder, folder), "WINEESYNC=0",
                "WINEFSYNC=1", "WINEDEBUG=-all", "WINE_D3D_CONFIG=" + d3d,
                "start", "/wait", "/high", "/unix", exe, self.windows_replay]

    def test_clients_start_with_the_build_and_prefix_portproton_chooses(self):
        # Installed where its installer was told, as ~/.config/PortProton.conf records.
        pp = PortProton(self, os.path.join(self.scratch, "games", "PortProton"))
        write(os.path.join(self.home, ".config", "PortProton.conf"), pp.folder + "\n")
        wgc_prefix, wgc = pp.clients["WGC"]
        lgc_prefix, lgc = pp.clients["LGC"]
        # The exe's own settings: the newer build, WineD3D, its own overrides.
        write(lgc + ".ppdb", '#!/usr/bin/env bash\n#Author: player\n#WorldOfTanks.exe\n'
              'export PW_WINE_USE="PROTON_LG_10-0-2"\nexport PW_VULKAN_USE="0"\n'
              'export WINEDLLOVERRIDES="d3dx9_36=n,b"\nexport PW_PREFIX_NAME="LGC"\n')
        # A client of WGC whose .ppdb names another prefix, and a build that is gone.
        other = os.path.join(wgc_prefix, "drive_c", "Games", "Other", "WorldOfTanks.exe")
        os.makedirs(os.path.dirname(other))
        shutil.copy2(ARGS.pe_fixture, other)
        write(other + ".ppdb", 'export PW_PREFIX_NAME="LGC"\nexport PW_WINE_USE="PROTON_LG_8-0"\n')
        cases = [
            (wgc, self.expected(pp.default_wine, wgc_prefix, wgc)),
            (lgc, self.expected(pp.newer_wine, lgc_prefix, lgc,
                                vulkan="libvkd3d-1,libvkd3d-shader-1=n,b", d3d="renderer=gl",
                                extra=[";d3dx9_36=n,b"])),
            (other, self.expected(pp.default_wine, lgc_prefix, other)),
        ]
        for exe, expected in cases:
            with self.subTest(exe=exe):
                if os.path.exists(pp.record):
                    os.remove(pp.record)
                result = self.run_client(exe)
                self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", exe)
                                     + [EXE_VERSION], 0)
                self.assertEqual(recorded_lines(pp.record), expected)
                # The hand-off file is in the temporary folder of the prefix's user.
                handoff = os.path.join(expected[1][len("WINEPREFIX="):], "drive_c", "users",
                                       "steamuser", "AppData", "Local", "Temp",
                                       "WotReplayVersion.txt")
                with open(handoff, "rb") as f:
                    self.assertEqual(f.read().split(b"\r\n")[1],
                                     self.windows_replay.encode("cp1251"))
        self.expect_never_started([({"start.sh": pp.start_record}, pp.start_record)], grace=0.3)

    def test_a_build_older_than_the_prefix_or_a_missing_one_starts_nothing(self):
        pp = PortProton(self, os.path.join(self.home, "PortProton"))
        wgc_prefix, wgc = pp.clients["WGC"]
        lgc_prefix, lgc = pp.clients["LGC"]
        # The prefix last ran with the newer build; var's default is older.
        write(os.path.join(lgc_prefix, ".wine_ver"), "PROTON_LG_10-0-2\n")
        # WGC's build is gone, and PortProton's own with it.
        write(wgc + ".ppdb", 'export PW_WINE_USE="PROTON_LG_10-0-2"\n')
        shutil.rmtree(os.path.dirname(os.path.dirname(os.path.dirname(pp.newer_wine))))
        os.remove(pp.default_wine)
        folder = os.path.join(pp.data, "dist", "PROTON_LG_9-5-1")
        cases = [
            (lgc, ["Ошибка: сборка Wine PROTON_LG_9-5-1 старше той, с которой PortProton в "
                   "последний раз запускал префикс игры (PROTON_LG_10-0-2): она переделала бы "
                   "префикс. Выберите для игры в PortProton сборку не старше этой:", folder]),
            (wgc, ["Ошибка: Wine игры не найден:", os.path.join(folder, "bin", "wine")]),
        ]
        for exe, message in cases:
            with self.subTest(exe=exe):
                result = self.run_client(exe)
                self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", exe)
                                     + [EXE_VERSION] + message, 1)
        self.expect_never_started([({"record": r}, r) for r in [pp.record, pp.start_record]],
                                  grace=0.3)

    def test_portproton_from_flathub_starts_its_build_inside_its_sandbox(self):
        pp = PortProton(self, os.path.join(self.home, ".var", "app", "ru.linux_gaming.PortProton"))
        # Its start.sh links ~/PortProton to its folder: one PortProton still.
        os.symlink(pp.folder, os.path.join(self.home, "PortProton"))
        prefix, client = pp.clients["WGC"]
        bin_dir = os.path.join(self.scratch, "bin")
        flatpak_record = os.path.join(self.scratch, "flatpak-record.txt")
        flatpak = recording(os.path.join(bin_dir, "flatpak"), flatpak_record)
        result = self.run_client(client, path=bin_dir)
        self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", client)
                             + [EXE_VERSION], 0)
        inside = self.expected(pp.default_wine, prefix, client)
        variables = [v for v in inside[1:8] if not v.startswith("WINE_D3D_CONFIG")]
        lines = recorded_lines(flatpak_record)
        self.assertEqual(lines[:1], [flatpak])
        # The sandbox does not see the host's /tmp: the replay goes as a copy
        # in the prefix's temporary folder.
        self.assertRegex(lines[-1], r"^C:\\users\\steamuser\\AppData\\Local\\Temp\\"
                         r"zandrel-\d+-\d+\.wotreplay$")
        self.assertEqual(lines[8:-1], ["run", "--command=" + pp.default_wine]
                         + ["--env=" + v for v in variables[:2]]
                         + ["--env=" + v for v in ["WINEESYNC=0", "WINEFSYNC=1",
                                                   "WINEFSYNC_FUTEX2=1",
                                                   "WINE_LARGE_ADDRESS_AWARE=1", "WINEDEBUG=-all",
                                                   variables[2]]]
                         + ["ru.linux_gaming.PortProton"] + inside[8:-1])
        # Without flatpak nothing is started.
        os.remove(flatpak_record)
        result = self.run_client(client)
        self.expect_messages(result, self.report(self.replay, "0.9.14", "2016032521", client)
                             + [EXE_VERSION,
                                "Ошибка: клиент установлен в PortProton из Flathub, а программа "
                                "flatpak не найдена:", pp.folder], 1)
        self.expect_never_started([({"record": r}, r) for r in [flatpak_record, pp.record]],
                                  grace=0.3)


if __name__ == "__main__":
    main()
