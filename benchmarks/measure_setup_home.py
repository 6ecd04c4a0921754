#!/usr/bin/env python3
"""Times zandrel-setup run with no argument, as a player starts it, over a
generated home of many installs: a plain prefix, Lutris games, bottles, a
Steam root with three libraries (one on another disk) and their Proton
prefixes, each prefix with a Windows folder of files and a client or two.
The goal: well under a second. Prints the median of the runs.

Usage: measure_setup_home.py <build folder> [runs]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILES_PER_PREFIX = 3000


def write(path, text=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def client(folder, version):
    write(os.path.join(folder, "version.xml"),
          "<version.xml><version>v.%s #1</version><meta><realm>EU</realm></meta></version.xml>"
          % version)
    write(os.path.join(folder, "WorldOfTanks.exe"))


def prefix(path, versions):
    for i in range(FILES_PER_PREFIX):
        write(os.path.join(path, "drive_c", "windows", "system32", "f%05d.dll" % i))
    write(os.path.join(path, "user.reg"), "WINE REGISTRY Version 2\n")
    write(os.path.join(path, "system.reg"), "WINE REGISTRY Version 2\n")
    for n, version in enumerate(versions):
        client(os.path.join(path, "drive_c", "Games", "World_of_Tanks_%d" % n), version)


def make_home(home, disk):
    prefix(os.path.join(home, ".wine"), ["1.20.0.0"])
    for n in range(10):
        pfx = os.path.join(home, "Games", "wot-%d" % n)
        prefix(pfx, ["1.%d.0.0" % (n + 1)])
        write(os.path.join(home, ".config", "lutris", "games", "wot-%d.yml" % n),
              "game:\n  exe: drive_c/Games/World_of_Tanks_0/WorldOfTanks.exe\n"
              "  prefix: %s\nwine:\n  version: lutris-8\n" % pfx)
    for n in range(5):
        bottle = os.path.join(home, ".local", "share", "bottles", "bottles", "b%d" % n)
        write(os.path.join(bottle, "bottle.yml"), "Name: b%d\nRunner: caffe-7\n" % n)
        prefix(bottle, ["0.9.%d" % (n + 10)])
    root = os.path.join(home, ".local", "share", "Steam")
    libraries = [root, os.path.join(disk, "lib1"), os.path.join(disk, "lib2")]
    write(os.path.join(root, "steamapps", "libraryfolders.vdf"),
          '"libraryfolders"\n{\n' + "".join(
              '\t"%d"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n' % (i, lib)
              for i, lib in enumerate(libraries)) + "}\n")
    for i, lib in enumerate(libraries):
        for n in range(10):
            appid = 1000 + 100 * i + n
            write(os.path.join(lib, "steamapps", "appmanifest_%d.acf" % appid),
                  '"AppState"\n{\n\t"appid"\t\t"%d"\n\t"installdir"\t\t"App %d"\n}\n'
                  % (appid, appid))
            client(os.path.join(lib, "steamapps", "common", "App %d" % appid),
                   "1.%d.%d.0" % (i + 20, n))
            prefix(os.path.join(lib, "steamapps", "compatdata", str(appid), "pfx"), [])


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as work:
        home, disk, app = (os.path.join(work, name) for name in ("home", "disk", "app"))
        make_home(home, disk)
        os.makedirs(app)
        shutil.copy2(os.path.join(build, "zandrel-setup"), app)
        shutil.copy2(os.path.join(build, "zandrel"), app)
        pristine = os.path.join(build, "wot_paths.ini")
        env = {"PATH": "/nonexistent", "HOME": home, "LC_ALL": "C.UTF-8",
               "XDG_DATA_DIRS": os.path.join(work, "none")}
        times = []
        for _ in range(runs):
            shutil.copy2(pristine, os.path.join(app, "wot_paths.ini"))
            start = time.monotonic()
            subprocess.run([os.path.join(app, "zandrel-setup")], env=env, cwd=work,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=False)
            times.append(time.monotonic() - start)
        print("zandrel-setup over %d prefixes: median %.3f s, max %.3f s (%d runs)"
              % (1 + 10 + 5 + 30, statistics.median(times), max(times), runs))


if __name__ == "__main__":
    main()
