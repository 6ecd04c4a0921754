#!/usr/bin/env python3
"""The Linux download for any distribution, as a player meets it: the
tarball unpacked, install.sh run in a home of its own with /usr read-only
(as on a Steam Deck), the set-up run, a replay opened through xdg-open, a
reinstall, and --uninstall."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest

ARGS = None
NAME = None  # zandrel-<version>-linux-<arch>


def version():
    done = subprocess.run([os.path.join(ARGS.build, "zandrel"), "--version"],
                          stdout=subprocess.PIPE, check=True)
    return done.stdout.decode().split()[1]


def replay(version_text="1.26.0.0"):
    block = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.%s #1", '
             '"dateTime": "14.09.2024 21:00:00"}' % version_text).encode()
    return b"\x12\x32\x34\x11" + struct.pack("<II", 1, len(block)) + block + b"\x00\x00"


def read_only_usr():
    """The command prefix that runs a command with /usr mounted read-only in
    a mount namespace of its own, or None where this cannot be done (not
    root, or no unshare)."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return None
    wrapper = ["unshare", "--mount", "sh", "-c",
               'mount --bind /usr /usr && mount -o remount,bind,ro /usr && '
               '! touch /usr/.zandrel-probe 2>/dev/null && exec "$@"', "sh"]
    done = subprocess.run(wrapper + ["true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return wrapper if done.returncode == 0 else None


class Tarball(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run(["cmake", "--build", ARGS.build, "--target", "tarball"],
                       stdout=subprocess.DEVNULL, check=True, timeout=600)
        cls.archive = os.path.join(ARGS.build, NAME + ".tar.gz")

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-tarball-")
        os.chmod(self.scratch, 0o755)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def test_the_archive_holds_one_folder_with_static_programs_and_install_sh(self):
        with tarfile.open(self.archive) as archive:
            members = {m.name: m for m in archive.getmembers()}
        self.assertEqual({name.split("/")[0] for name in members}, {NAME})
        for name in ["install.sh", "README.md", "LICENSE", "lib/zandrel/wot_paths.ini",
                     "share/applications/zandrel.desktop",
                     "share/applications/zandrel-setup.desktop",
                     "share/mime/packages/zandrel.xml",
                     "share/metainfo/org.zandrel.Zandrel.metainfo.xml",
                     "share/man/man1/zandrel.1.gz", "share/man/ru/man1/zandrel-setup.1.gz",
                     "share/man/uk/man1/zandrel-setup.1.gz",
                     "share/bash-completion/completions/zandrel",
                     "share/icons/hicolor/48x48/mimetypes/application-x-wot-replay.png",
                     "share/icons/hicolor/48x48/apps/zandrel.png"]:
            with self.subTest(name=name):
                self.assertTrue(members[NAME + "/" + name].isfile())
        self.assertEqual(members[NAME + "/install.sh"].mode & 0o111, 0o111)
        self.assertEqual({(m.uid, m.gid) for m in members.values()}, {(0, 0)})
        self.assertEqual(members[NAME + "/bin/zandrel"].linkname, "../lib/zandrel/zandrel")
        with tarfile.open(self.archive) as archive:
            archive.extractall(self.scratch)
        folder = os.path.join(self.scratch, NAME)
        for program in ["zandrel", "zandrel-setup"]:
            with self.subTest(program=program):
                path = os.path.join(folder, "lib", "zandrel", program)
                headers = subprocess.run(["readelf", "-ldW", path], stdout=subprocess.PIPE,
                                         check=True).stdout.decode()
                # Loads no library, on any Linux; and carries no symbols.
                self.assertNotIn("INTERP", headers)
                self.assertNotIn("(NEEDED)", headers)
                sections = subprocess.run(["readelf", "-SW", path], stdout=subprocess.PIPE,
                                          check=True).stdout.decode()
                self.assertNotIn(".symtab", sections)
        # The entries name the commands alone: install.sh writes the paths.
        with open(os.path.join(folder, "share", "applications", "zandrel.desktop")) as f:
            self.assertIn("\nExec=zandrel %f\n", f.read())

    def stand_in_wine(self):
        """A wine on the PATH that records WINEPREFIX and its arguments."""
        tools = os.path.join(self.scratch, "tools")
        os.makedirs(tools)
        record = os.path.join(self.scratch, "wine-record.txt")
        with open(os.path.join(tools, "wine"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "WINEPREFIX=$WINEPREFIX" "$@" > "%s.part"\n'
                    'mv "%s.part" "%s"\n' % (record, record, record))
        os.chmod(os.path.join(tools, "wine"), 0o755)
        return tools, record

    def test_install_open_a_replay_reinstall_and_uninstall_in_a_home_of_its_own(self):
        with tarfile.open(self.archive) as archive:
            archive.extractall(self.scratch)
        install = os.path.join(self.scratch, NAME, "install.sh")
        home = os.path.join(self.scratch, "home with space")
        local = os.path.join(home, ".local")
        client = os.path.join(home, ".wine", "drive_c", "Games", "World_of_Tanks_EU")
        os.makedirs(client)
        with open(os.path.join(client, "version.xml"), "wb") as f:
            f.write(b"<version.xml><version> v.1.26.0.0 #1 </version></version.xml>")
        exe = os.path.join(client, "WorldOfTanks.exe")
        shutil.copy(ARGS.pe_fixture, exe)
        tools, record = self.stand_in_wine()
        env = {"HOME": home, "PATH": tools + ":/usr/bin:/bin", "LC_ALL": "C.UTF-8",
               "TMPDIR": self.scratch, "XDG_DATA_DIRS": "/usr/share",
               # A graphical session, where xdg-open looks for the type's
               # default; no server is needed for a run that succeeds.
               "DISPLAY": ":99"}
        wrapper = read_only_usr()
        if wrapper is None:
            print("/usr stays writable here (needs root and unshare): install.sh is run "
                  "as it is", file=sys.stderr)
            wrapper = []

        def run(*command):
            done = subprocess.run(wrapper + list(command), stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                  env=env, timeout=120)
            self.assertEqual(done.returncode, 0, done.stdout.decode())
            return done.stdout.decode()

        said = run("sh", install)
        self.assertIn("Zandrel installed into %s." % local, said)
        self.assertTrue(os.path.islink(os.path.join(local, "bin", "zandrel")))
        for entry, program, field in [("zandrel", "zandrel", " %f"),
                                      ("zandrel-setup", "zandrel-setup", "")]:
            with self.subTest(entry=entry):
                path = os.path.join(local, "share", "applications", entry + ".desktop")
                subprocess.run(["desktop-file-validate", path], check=True)
                with open(path) as f:
                    # A path with a space is quoted.
                    self.assertIn('\nExec="%s"%s\n'
                                  % (os.path.join(local, "lib", "zandrel", program), field),
                                  f.read())
        # The MIME database of the home knows replays and their icon.
        with open(os.path.join(local, "share", "mime", "icons")) as f:
            self.assertIn("application/x-wot-replay:application-x-wot-replay\n", f.read())

        said = run(os.path.join(local, "bin", "zandrel-setup"))
        paths = os.path.join(local, "lib", "zandrel", "wot_paths.ini")
        with open(paths, "rb") as f:
            filled = f.read()
        self.assertIn(b"\r\n1.26.0.0=" + exe.encode() + b"\r\n", filled)
        replay_path = os.path.join(self.scratch, "my battle.wotreplay")
        with open(replay_path, "wb") as f:
            f.write(replay())
        run("xdg-open", replay_path)
        deadline = time.monotonic() + 20
        while not os.path.exists(record) and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(record) as f:
            started = f.read().splitlines()
        self.assertEqual(started[0], "WINEPREFIX=" + os.path.join(home, ".wine"))
        self.assertIn(exe, started)
        self.assertIn("my battle.wotreplay", started[-1])

        # A reinstall keeps the player's rows.
        run("sh", install)
        with open(paths, "rb") as f:
            self.assertEqual(f.read(), filled)

        said = run("sh", install, "--uninstall")
        self.assertIn("Zandrel removed from %s" % local, said)
        kept = sorted(os.path.relpath(os.path.join(folder, name), local)
                      for folder, _, names in os.walk(local) for name in names)
        databases = ("share/mime/", "share/applications/mimeinfo.cache")
        self.assertEqual([p for p in kept if not p.startswith(databases)],
                         ["lib/zandrel/wot_paths.ini", "lib/zandrel/wot_paths.ini.bak"])
        with open(paths, "rb") as f:
            self.assertEqual(f.read(), filled)
        with open(os.path.join(local, "share", "mime", "types")) as f:
            self.assertNotIn("application/x-wot-replay", f.read().split())
        mimeapps = os.path.join(home, ".config", "mimeapps.list")
        if os.path.exists(mimeapps):
            with open(mimeapps) as f:
                self.assertNotIn("zandrel.desktop", f.read())

    def test_install_sh_takes_a_prefix_and_refuses_what_it_cannot_do(self):
        with tarfile.open(self.archive) as archive:
            archive.extractall(self.scratch)
        install = os.path.join(self.scratch, NAME, "install.sh")
        home = os.path.join(self.scratch, "home")
        os.makedirs(home)
        env = {"HOME": home, "PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
        prefix = os.path.join(self.scratch, "odd $x `y` 100%")
        done = subprocess.run(["sh", install, "--prefix", prefix], env=env,
                              stdout=subprocess.PIPE, timeout=120)
        self.assertEqual(done.returncode, 0)
        entry = os.path.join(prefix, "share", "applications", "zandrel.desktop")
        with open(entry) as f:
            self.assertIn('\nExec="%s/lib/zandrel/zandrel" %%f\n'
                          % prefix.replace("$", "\\\\$").replace("`", "\\\\`")
                          .replace("%", "%%"), f.read())
        self.assertFalse(os.path.exists(os.path.join(home, ".local")))
        for arguments, code in [(["--uninstall"], 1), (["--frobnicate"], 2),
                                (["--prefix"], 2)]:
            with self.subTest(arguments=arguments):
                done = subprocess.run(["sh", install] + arguments, env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=60)
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertTrue(done.stderr.startswith(b"install.sh: "), done.stderr)
        done = subprocess.run(["sh", install, "--prefix", prefix, "--uninstall"], env=env,
                              stdout=subprocess.PIPE, timeout=60)
        self.assertEqual(done.returncode, 0)
        self.assertFalse(os.path.exists(entry))


def main():
    global ARGS, NAME
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--pe-fixture", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.build = os.path.abspath(ARGS.build)
    NAME = "zandrel-%s-linux-%s" % (version(), os.uname().machine)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
