#!/usr/bin/env python3
"""Measures the whole program choosing among many rows: a paths file of N rows
(half version rows, half date rows, none of them fitting the replay) and a
last date row that names the client, for N from 1,000 to 1,000,000. Each run
scans every row; the time per row shows how the cost grows.

Usage: measure_rows.py <zandrel> [runs]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPLAYS = os.environ.get("ZANDREL_REPLAYS_DIR") or os.path.normpath(
    os.path.join(os.path.dirname(__file__), "../../shared/replays"))
REAL = os.path.join(REPLAYS, "rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay")


def paths_file(rows, client):
    lines = ["# generated"]
    for i in range(rows):
        # Versions of no release the replay has, and date keys of the year 2000,
        # older than any battle: none fits.
        lines.append((str(2000000000 + i) if i % 2 else "0.%d.0.0" % i) +
                     "=g:\\Games\\World_of_Tanks\\WorldOfTanks.exe")
    lines.append("9999999999=" + client)
    return ("\r\n".join(lines) + "\r\n").encode()


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(program, os.path.join(work, "zandrel"))
        env = dict(os.environ, LC_ALL="C.UTF-8", TMPDIR=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        print("%10s %12s %14s" % ("rows", "median ms", "ns per row"))
        for rows in (1000, 10000, 100000, 1000000):
            with open(os.path.join(work, "wot_paths.ini"), "wb") as f:
                f.write(paths_file(rows, "/bin/true"))
            times = []
            for _ in range(runs):
                start = time.perf_counter()
                subprocess.run([os.path.join(work, "zandrel"), REAL], env=env, check=True,
                               stdout=subprocess.DEVNULL)
                times.append(time.perf_counter() - start)
            median = statistics.median(times)
            print("%10d %12.2f %14.1f" % (rows, median * 1e3, median * 1e9 / rows))


if __name__ == "__main__":
    main()
