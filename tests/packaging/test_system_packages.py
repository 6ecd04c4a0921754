#!/usr/bin/env python3
"""Each system's package, made as that system makes it and checked by that
system's own tool: the Debian package by lintian, the RPM package by
rpmlint, the Arch package built by makepkg as an ordinary user (namcap,
Arch's checker, is not in Debian)."""

import argparse
import glob
import os
import pwd
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

ARGS = None
SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))

# What the packages install besides the install's own files.
SHARED_PATHS_FILE = "etc/zandrel/wot_paths.ini"
OWN_FOLDERS = ["etc/zandrel", "usr/lib/zandrel", "usr/share/doc/zandrel", "usr/share/zandrel"]


class Scratch(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-packages-")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run_quiet(self, command, timeout=900, **kw):
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, **kw)
        self.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace"))
        return done.stdout.decode(errors="replace")

    def cpack(self, generator, suffix):
        self.run_quiet(["cpack", "-G", generator, "-B", self.scratch], cwd=ARGS.build)
        found = glob.glob(os.path.join(self.scratch, "*" + suffix))
        self.assertEqual(len(found), 1, found)
        return found[0]


class DebianPackage(Scratch):
    def test_lintian_finds_no_error_or_warning(self):
        package = self.cpack("DEB", ".deb")
        said = self.run_quiet(["lintian", "--no-cfg", "--fail-on", "error,warning", package])
        self.assertEqual([line for line in said.splitlines() if re.match(r"[EW]: ", line)], [],
                         said)
        info = self.run_quiet(["dpkg-deb", "-f", package])
        self.assertRegex(info, r"\nMaintainer: [^\n<]+ <[^@\s]+@[^>\s]+>\n")
        self.assertIn("\nSection: utils\n", info)
        listing = self.run_quiet(["dpkg-deb", "-c", package])
        for name in ["./usr/share/doc/zandrel/changelog.gz", "./usr/share/lintian/overrides/zandrel",
                     "./usr/share/man/man1/zandrel.1.gz", "./usr/share/man/ru/man1/zandrel.1.gz",
                     "./usr/share/man/uk/man1/zandrel.1.gz"]:
            self.assertIn(" " + name + "\n", listing)
        # Every override says why, in the comment above it.
        with open(os.path.join(SOURCE, "data", "linux", "debian", "lintian-overrides")) as f:
            lines = f.read().splitlines()
        for index, line in enumerate(lines):
            if line.startswith("zandrel:"):
                above = index
                while above > 0 and lines[above - 1].startswith("zandrel:"):
                    above -= 1
                self.assertTrue(above > 0 and lines[above - 1].startswith("# "), line)


class RpmPackage(Scratch):
    def rpm_query(self, package, query):
        return self.run_quiet(["rpm", "-qp", "--qf", query, package])

    def test_rpmlint_finds_no_error_or_warning_and_the_package_owns_its_own_alone(self):
        package = self.cpack("RPM", ".rpm")
        said = self.run_quiet(["rpmlint", "-c", os.path.join(SOURCE, "data", "linux", "rpm",
                                                            "rpmlint.toml"), package])
        self.assertIn(" 0 errors, 0 warnings", said)
        self.assertEqual(self.rpm_query(package, "%{LICENSE}|%{GROUP}|%{URL}|%{SUMMARY}"),
                         "MIT|Amusements/Games|https://zandrel.org/|"
                         "World of Tanks and Mir Tankov replay launcher")
        self.assertIn("zandrel-setup finds", self.rpm_query(package, "%{DESCRIPTION}"))
        self.assertEqual(self.run_quiet(["rpm", "-qp", "--configfiles", package]),
                         "/" + SHARED_PATHS_FILE + "\n")
        # Its folders are its own: none of the system's, as /usr/share/applications.
        entries = self.rpm_query(package, "[%{FILEMODES:perms} %{FILENAMES}\n]").splitlines()
        folders = [line.split(" ", 1)[1].lstrip("/") for line in entries if line.startswith("d")]
        self.assertEqual([f for f in folders if f not in OWN_FOLDERS
                          and not f.startswith("usr/lib/.build-id")], [])
        self.assertIn("/usr/share/man/ru/man1/zandrel.1.gz", self.run_quiet(
            ["rpm", "-qlp", package]))


def ordinary_user():
    """The command prefix that runs a command as an ordinary user, and that
    user's id, or (None, reason)."""
    if os.geteuid() != 0:
        return [], os.geteuid()
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        return None, "no user nobody to run makepkg as"
    if not shutil.which("setpriv"):
        return None, "no setpriv to run makepkg as nobody"
    return (["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid,
             "--clear-groups"], nobody.pw_uid)


class ArchPackage(Scratch):
    def test_makepkg_builds_the_package_with_its_dependencies_and_backup(self):
        as_user, uid = ordinary_user()
        if as_user is None:
            self.skipTest(uid)
        # makepkg refuses root: an ordinary user builds in folders of its own,
        # from a copy of the source it can read, where the PKGBUILD finds it.
        os.chmod(self.scratch, 0o755)
        source = os.path.join(self.scratch, "source")
        shutil.copytree(SOURCE, source, symlinks=True,
                        ignore=shutil.ignore_patterns(".git", "build*"))
        folders = {name: os.path.join(self.scratch, name.lower())
                   for name in ["BUILDDIR", "PKGDEST", "SRCDEST", "HOME"]}
        for folder in folders.values():
            os.makedirs(folder)
            os.chown(folder, uid, -1)
        env = dict(os.environ, MAKEFLAGS="-j%d" % os.cpu_count(), **folders)
        for name in ["DESTDIR", "ZANDREL_SOURCE"]:
            env.pop(name, None)
        self.run_quiet(as_user + ["makepkg", "--nodeps", "--noconfirm", "--noprogressbar"],
                       cwd=os.path.join(source, "packaging", "arch"), env=env)
        if shutil.which("namcap"):
            packages = glob.glob(os.path.join(folders["PKGDEST"], "zandrel-*.pkg.tar.*"))
            self.run_quiet(["namcap"] + packages)
        else:
            print("namcap is not in Debian: the Arch package is checked by this test alone",
                  file=sys.stderr)
        packages = glob.glob(os.path.join(folders["PKGDEST"], "zandrel-*.pkg.tar.*"))
        self.assertEqual(len(packages), 1, packages)
        self.run_quiet(["bsdtar", "-xf", packages[0], "-C", self.scratch])
        with open(os.path.join(self.scratch, ".PKGINFO")) as f:
            info = f.read().splitlines()
        for line in ["license = MIT", "backup = " + SHARED_PATHS_FILE, "depend = expat",
                     "depend = libyaml", "depend = xdg-utils",
                     "optdepend = wine: to run the Windows clients"]:
            self.assertIn(line, info)
        self.assertTrue(any(line.startswith("optdepend = zenity") for line in info))
        with open(os.path.join(self.scratch, SHARED_PATHS_FILE), "rb") as f, \
                open(os.path.join(SOURCE, "data", "wot_paths.ini"), "rb") as shipped:
            self.assertEqual(f.read(), shipped.read())
        for name in ["usr/lib/zandrel/zandrel", "usr/share/licenses/zandrel/LICENSE",
                     "usr/share/man/man1/zandrel-setup.1.gz",
                     "usr/share/applications/zandrel-setup.desktop"]:
            self.assertTrue(os.path.isfile(os.path.join(self.scratch, name)), name)
        # Arch's own expat and libyaml, linked as its policy asks.
        needed = self.run_quiet(["readelf", "-d", os.path.join(self.scratch, "usr", "lib",
                                                               "zandrel", "zandrel")])
        self.assertIn("[libexpat.so.1]", needed)
        self.assertEqual(self.run_quiet([os.path.join(self.scratch, "usr", "bin", "zandrel"),
                                         "--version"]).split()[0], "zandrel")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.build = os.path.abspath(ARGS.build)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
