#!/usr/bin/env python3
"""Measures the whole program as a process: read calls on a real header,
time and peak memory on a 64 MiB block without a zero byte against cat, and a
whole run against a static do-nothing program started the same way, against a
cat of the same replay, and against a static program that only starts the
client.

Usage: measure_run.py <zandrel> [runs]"""

import ctypes
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The real replays: ZANDREL_REPLAYS_DIR, else the folder beside the project.
REPLAYS = os.environ.get("ZANDREL_REPLAYS_DIR") or os.path.normpath(
    os.path.join(os.path.dirname(__file__), "../../shared/replays"))
REAL = os.path.join(REPLAYS, "rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay")


SPAWN_ONLY = r"""
#define _GNU_SOURCE
#include <unistd.h>
extern char **environ;
int main(int argc, char **argv) {
  volatile int failed = 0;
  (void)argc;
  if (vfork() == 0) {
    setsid();
    execve(argv[1], argv + 1, environ);
    failed = 1;
    _exit(127);
  }
  return failed;
}
"""


def build_static(work, name, source):
    """A static C program built from source in work."""
    path = os.path.join(work, name)
    with open(path + ".c", "w") as f:
        f.write(source)
    subprocess.run(["gcc", "-O2", "-static", path + ".c", "-o", path], check=True)
    return path


def adopt_orphans():
    """Makes the clients a launcher leaves behind our children, so that each
    can be waited for before the next run is timed."""
    PR_SET_CHILD_SUBREAPER = 36
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def reap_descendants():
    """Waits, untimed, for every process left over from the run just timed."""
    while True:
        try:
            os.waitpid(-1, 0)
        except ChildProcessError:
            return


def timed(commands, env, runs):
    """Median wall time in ms of each command over runs, each started by
    posix_spawn; the commands take turns, so that a change in the machine's
    load meets them all alike."""
    times = [[] for _ in commands]
    for _ in range(runs):
        for command, samples in zip(commands, times):
            start = time.perf_counter()
            pid = os.posix_spawn(command[0], command, env, file_actions=[
                (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
                (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
                (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0)])
            os.waitpid(pid, 0)
            samples.append((time.perf_counter() - start) * 1000)
            reap_descendants()
    return [statistics.median(samples) for samples in times]


def peak_memory(command, env):
    """Peak resident memory in MiB, as GNU time reports it."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M", *command], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(done.stderr.split()[-1]) / 1024


def main():
    adopt_orphans()
    if not os.path.exists(REAL):
        sys.exit("The real replays are needed: set ZANDREL_REPLAYS_DIR (missing %s)" % REAL)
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
        timed([[cat_program, huge]], env, 3)  # into the page cache
        ours, cat = timed([[exe, huge], [cat_program, huge]], env, runs)
        ours_peak, cat_peak = peak_memory([exe, huge], env), peak_memory([cat_program, huge], env)
        print("| 64 MiB block, no zero byte: zandrel / cat (median of %d) | %.1f ms / %.1f ms = %.2f |"
              % (runs, ours, cat, ours / cat))
        print("| 64 MiB block: peak resident memory, zandrel / cat | %.1f MiB / %.1f MiB |"
              % (ours_peak, cat_peak))

        # 3. A whole run on a real replay against a static do-nothing program,
        # against a cat of the same replay, and against the least any launcher
        # costs: a static program that only starts the same client the same
        # way (own session) and exits.
        nothing = build_static(work, "nothing", "int main(void) { return 0; }\n")
        spawn_only = build_static(work, "spawn-only", SPAWN_ONLY)
        run_env = dict(env, LC_ALL="C.UTF-8")
        run, idle, bound, cat_real = timed(
            [[exe, REAL], [nothing], [spawn_only, "/bin/true", REAL], [cat_program, REAL]],
            run_env, runs * 4)
        print("| whole run on the real replay / static do-nothing (median of %d) | %.2f ms / %.2f ms = %.2f |"
              % (runs * 4, run, idle, run / idle))
        print("| whole run on the real replay / cat of the same replay | %.2f ms / %.2f ms = %.2f |"
              % (run, cat_real, run / cat_real))
        print("| only starting the client / static do-nothing | %.2f ms / %.2f ms = %.2f |"
              % (bound, idle, bound / idle))
        print("| whole run on the real replay / only starting the client | %.2f ms / %.2f ms = %.2f |"
              % (run, bound, run / bound))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
