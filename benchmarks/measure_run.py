#!/usr/bin/env python3
"""Measures the whole program as a process: read calls on a real header,
time and peak memory on a 64 MiB block without a zero byte against cat, and a
whole run against a static do-nothing program started the same way.

Usage: measure_run.py <zandrel> [runs]"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPLAYS = os.path.normpath(os.path.join(os.path.dirname(__file__), "../../shared/replays"))
REAL = os.path.join(REPLAYS, "rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay")


def timed(command, env, runs):
    """Median wall time in ms over runs, each started by posix_spawn."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, env, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0)])
        os.waitpid(pid, 0)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def peak_memory(command, env):
    """Peak resident memory in MiB, as GNU time reports it."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M", *command], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(done.stderr.split()[-1]) / 1024


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    work = tempfile.mkdtemp(prefix="zandrel-measure-")
    try:
        app = os.path.join(work, "app")
        os.makedirs(app)
        shutil.copy2(program, app)
        exe = os.path.join(app, os.path.basename(program))
        with open(os.path.join(app, "wot_paths.ini"), "w") as f:
            f.write("1.26.0.0=/bin/true\r\n1111111111=/bin/true\r\n")
        env = dict(os.environ, TMPDIR=work + "/")

        # 1. Read calls on the replay for a real 73 KB header.
        trace = os.path.join(work, "trace")
        subprocess.run(["strace", "-o", trace, "-e", "trace=openat,read,close", exe, REAL],
                       env=env, stdout=subprocess.DEVNULL, check=True)
        fd, reads = None, 0
        for line in open(trace):
            if "openat(" in line and REAL in line:
                fd = line.rsplit("=", 1)[1].strip()
            elif fd and line.startswith("read(%s," % fd):
                reads += 1
            elif fd and line.startswith("close(%s)" % fd):
                fd = None
        print("| read calls for the real header (%d bytes) | %d |" % (os.path.getsize(REAL), reads))

        # 2. A 64 MiB block without a zero byte, against cat.
        huge = os.path.join(work, "huge.wotreplay")
        rng = random.Random(1)
        chunk = bytes(rng.randrange(1, 256) for _ in range(1 << 20))
        with open(huge, "wb") as f:
            f.write(b"\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff")
            for _ in range(64):
                f.write(chunk)
        cat_program = shutil.which("cat")
        timed([cat_program, huge], env, 3)  # into the page cache
        ours = timed([exe, huge], env, runs)
        cat = timed([cat_program, huge], env, runs)
        ours_peak, cat_peak = peak_memory([exe, huge], env), peak_memory([cat_program, huge], env)
        print("| 64 MiB block, no zero byte: zandrel / cat (median of %d) | %.1f ms / %.1f ms = %.2f |"
              % (runs, ours, cat, ours / cat))
        print("| 64 MiB block: peak resident memory, zandrel / cat | %.1f MiB / %.1f MiB |"
              % (ours_peak, cat_peak))

        # 3. A whole run on a real replay against a static do-nothing program.
        nothing = os.path.join(work, "nothing")
        source = nothing + ".c"
        with open(source, "w") as f:
            f.write("int main(void) { return 0; }\n")
        subprocess.run(["gcc", "-O2", "-static", source, "-o", nothing], check=True)
        run = timed([exe, REAL], env, runs * 4)
        idle = timed([nothing], env, runs * 4)
        print("| whole run on the real replay / static do-nothing (median of %d) | %.2f ms / %.2f ms = %.2f |"
              % (runs * 4, run, idle, run / idle))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
