#!/usr/bin/env python3
"""Measures the peak memory of both programs on a paths file of 60 MiB of
empty lines (under the 64 MiB limit), against what they may take: the
launcher the file's size and 32 MiB, zandrel-setup three times the size and
32 MiB.

Usage: measure_memory.py <build folder>"""

import os
import shutil
import subprocess
import sys
import tempfile

MIB = 1024 * 1024
SIZE = 60 * MIB


def peak_kib(command, cwd, env):
    """The peak resident memory of the command, in KiB."""
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for name in ["zandrel", "zandrel-setup"]:
            shutil.copy2(os.path.join(build, name), work)
        with open(os.path.join(work, "wot_paths.ini"), "wb") as f:
            f.write(b"\r\n" * (SIZE // 2))
        replay = os.path.join(work, "r.wotreplay")
        with open(replay, "wb") as f:
            f.write(b"\x12\x32\x34\x11\x01\x00\x00\x00\x02\x00\x00\x00{}")
        env = dict(os.environ, TMPDIR=work, HOME=work)
        rows = [("zandrel", [os.path.join(work, "zandrel"), replay], SIZE + 32 * MIB),
                ("zandrel-setup", [os.path.join(work, "zandrel-setup"), "--dry-run", work],
                 3 * SIZE + 32 * MIB)]
        print("%-14s %10s %10s" % ("program", "peak MiB", "limit MiB"))
        for name, command, limit in rows:
            peak = peak_kib(command, work, env) * 1024
            print("%-14s %10.1f %10.1f" % (name, peak / MIB, limit / MIB))


if __name__ == "__main__":
    main()
