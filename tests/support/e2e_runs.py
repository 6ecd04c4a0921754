"""What the end-to-end tests of both programs share: their command line, and
running a built program with its output in files, on a terminal of its own,
or in a Windows console of its own."""

import ctypes
import os
import pty
import select
import shutil
import subprocess
import tempfile
import time
import tty


def fixed_address_layout():
    """Every program started from here on gets the address layout of no
    randomization (the personality flag ADDR_NO_RANDOMIZE, kept across
    fork and applied at exec). Wine without its preloader, as Debian's
    wine64 comes, cannot reserve its fixed pages before the system loader
    maps the libraries: about one start in a hundred finds the shared user
    data page (0x7ffe0000) taken, and wine ends with exit 1 before the
    program runs, with no output at all ("failed to map the shared user
    data: c0000018" is shown only with WINEDEBUG=err+all). The preloader's
    remedy is a layout fixed in advance; the flag gives the same."""
    libc = ctypes.CDLL(None, use_errno=True)
    current = libc.personality(ctypes.c_ulong(0xFFFFFFFF))
    if current != -1:
        libc.personality(ctypes.c_ulong(current | 0x0040000))


def parse_args(parser):
    """Adds the options every end-to-end test takes to the parser, parses the
    command line, and makes the given files absolute. Returns the options and
    the arguments left for unittest."""
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine")
    parser.add_argument("--hold-file")
    parser.add_argument("--own-console")
    parser.add_argument("--planted-dlls", help="the folder of DLLs to plant beside a Windows build")
    args, rest = parser.parse_known_args()
    if args.wine:
        fixed_address_layout()
    args.program = os.path.abspath(args.program)
    if args.hold_file:
        args.hold_file = os.path.abspath(args.hold_file)
    if args.own_console:
        args.own_console = os.path.abspath(args.own_console)
    if args.planted_dlls:
        args.planted_dlls = os.path.abspath(args.planted_dlls)
    return args, rest


def plant_dlls(planted, folder):
    """Copies the DLLs of the planted folder, named as system DLLs, into the
    folder. Gives the environment changes that make Wine search for them as
    Windows does: Wine loads its own builtin DLLs first, never a planted one;
    native first, it looks for a DLL that is not one of Windows' KnownDLLs in
    the program's folder before the system folder."""
    names = sorted(n for n in os.listdir(planted) if n.endswith(".dll"))
    for name in names:
        shutil.copy2(os.path.join(planted, name), folder)
    overrides = os.environ.get("WINEDLLOVERRIDES", "")
    return {"WINEDLLOVERRIDES": ";".join(
        filter(None, [overrides, ",".join(n[:-4] for n in names) + "=n,b"]))}


def loaded_dlls(folder):
    """The planted DLLs of the folder that were loaded, and when: "start" as
    an import, "later" by the program. Wine's own shell32 imports version.dll:
    native first, Wine loads a planted one with it at the start of any
    program that imports shell32, before the program runs. That load is left
    out: what a start loads follows from the import tables, which
    scripts/check-release.py holds to Windows' KnownDLLs. The program must
    still not use it, as the version it reads shows."""
    loaded = {}
    for name in os.listdir(folder):
        if name.endswith(".dll.loaded"):
            with open(os.path.join(folder, name), "rb") as f:
                loaded[name[:-len(".loaded")]] = f.read().decode()
    if loaded.get("version.dll") == "start":
        del loaded["version.dll"]
    return loaded


def run_to_files(command, stdin, **options):
    """Runs the command with its output sent to files, not pipes: Wine's
    helper processes inherit our handles and would hold a pipe open.
    options go to subprocess.run."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        stdout = options.pop("stdout", subprocess.PIPE)
        done = subprocess.run(command, input=stdin,
                              stdout=out if stdout is subprocess.PIPE else stdout,
                              stderr=err, **options)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(command, done.returncode, out.read(), err.read())


def run_on_terminal(command, env, prompt, answer, timeout, cwd=None):
    """Runs the command leading its own session on a pseudo-terminal, and
    types the answer once the output ends with the prompt. Returns the
    console bytes, the exit code, and whether it was still running when the
    prompt was shown. A program that never ends is killed: an AssertionError."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            tty.setraw(0)
            if cwd is not None:
                os.chdir(cwd)
            os.execve(command[0], command, env)
        finally:
            os._exit(127)
    output = b""
    deadline = time.monotonic() + timeout
    waiting = False
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.2)
            if not ready:
                if output.endswith(prompt) and not waiting:
                    waiting = os.waitpid(pid, os.WNOHANG) == (0, 0)
                    os.write(master, answer)
                continue
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        else:
            os.kill(pid, 9)
            raise AssertionError("the program never ended: %r" % output)
        _, status = os.waitpid(pid, 0)
    finally:
        os.close(master)
    return output, os.waitstatus_to_exitcode(status), waiting


def run_in_own_console(command, cwd, env, shown_all, timeout):
    """Runs the command under wine64 through the own-console helper, as after
    a double click, until shown_all(bytes shown) is true, then presses Enter.
    Returns the bytes shown by then, all the bytes shown, the exit code, and
    whether it was still running before Enter."""
    with tempfile.TemporaryFile() as out:
        helper = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=out,
                                  stderr=subprocess.DEVNULL, cwd=cwd, env=env)
        deadline = time.monotonic() + timeout
        shown = b""
        while time.monotonic() < deadline and helper.poll() is None and not shown_all(shown):
            time.sleep(0.05)
            out.seek(0)
            shown = out.read()
        waited = helper.poll() is None
        helper.communicate(b"\n", timeout=timeout)
        out.seek(0)
        return shown, out.read(), helper.returncode, waited
