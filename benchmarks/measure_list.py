#!/usr/bin/env python3
"""Times zandrel --list over a folder of 10,000 replays (real headers copied
under new names) against cat reading the same files, and reads the list's
peak memory, for 1,000 and 10,000 replays. Prints the medians.

Usage: measure_list.py <zandrel> <folder of real replays> [runs]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, runs):
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False,
                       env={"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": "/nonexistent"})
        times.append(time.monotonic() - start)
    return statistics.median(times)


def peak_kb(command):
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, check=False,
                          env={"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": "/nonexistent"})
    return int(done.stderr.decode().strip().splitlines()[-1])


def main():
    zandrel, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    real = [os.path.join(source, n) for n in sorted(os.listdir(source)) if n.endswith("replay")]
    with tempfile.TemporaryDirectory() as work:
        for count in (1000, 10000):
            folder = os.path.join(work, str(count))
            os.makedirs(folder)
            for i in range(count):
                shutil.copy(real[i % len(real)], os.path.join(folder, "r%05d.wotreplay" % i))
            files = [os.path.join(folder, n) for n in sorted(os.listdir(folder))]
            listed = timed([zandrel, "--list", "--json", folder], runs)
            cat = timed(["cat"] + files, runs)
            print("%d replays: --list %.3f s, cat %.3f s (%.2f times), peak %d KB"
                  % (count, listed, cat, listed / cat, peak_kb([zandrel, "--list", "--json", folder])))


if __name__ == "__main__":
    main()
