#!/usr/bin/env python3
"""What a player installs: the Linux install into a scratch prefix, checked
with the desktop's own tools, or the Windows ZIP package, unpacked and run
under wine64 (--wine)."""

import argparse
import getpass
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ARGS = None
SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "../.."))
EXE_NOT_FOUND = "Ошибка: EXE-файл не найден!"


SHIPPED_ROW = "g:\\Games\\World_of_Tanks_1.26.0.0\\WorldOfTanks.exe"


def no_client_ending(paths_file, exe=SHIPPED_ROW, line_end="\n"):
    """How a run on replay() ends with the shipped paths file, which names
    client folders this machine lacks; exe is the file its row names. The
    console ends lines with LF on Linux, CR LF on Windows."""
    return ("- EXE файл     = " + exe + "\r\n"
            + EXE_NOT_FOUND + "\r\n" + exe + "\r\n"
            "Нужна версия клиента: 1.26.0.0\r\n"
            "Файл путей: " + paths_file + "\r\n"
            "Ближайшие версии с клиентом: ниже нет, выше нет\r\n"
            "Установите клиент нужной версии или запустите zandrel-setup, чтобы она нашла "
            "установленные клиенты.\r\n").replace("\r\n", line_end)


def replay(version="1.26.0.0"):
    block = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.%s #1", '
             '"dateTime": "14.09.2024 21:00:00"}' % version).encode()
    return b"\x12\x32\x34\x11" + struct.pack("<II", 1, len(block)) + block + b"\x00\x00"


def wine_client(home):
    """A 1.26.0.0 client in the default folder of ~/.wine; gives its folder."""
    client = os.path.join(home, ".wine", "drive_c", "Games", "World_of_Tanks_EU")
    os.makedirs(client)
    with open(os.path.join(client, "version.xml"), "wb") as f:
        f.write(b"<version.xml><version> v.1.26.0.0 #1 </version></version.xml>")
    open(os.path.join(client, "WorldOfTanks.exe"), "wb").close()
    return client


ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

# Every file of an install under /usr, as a package holds them.
INSTALLED = sorted(["usr/bin/zandrel", "usr/bin/zandrel-setup",
                    "usr/lib/zandrel/zandrel", "usr/lib/zandrel/zandrel-setup",
                    "usr/share/applications/zandrel.desktop",
                    "usr/share/applications/zandrel-setup.desktop",
                    "usr/share/bash-completion/completions/zandrel",
                    "usr/share/bash-completion/completions/zandrel-setup",
                    "usr/share/fish/vendor_completions.d/zandrel.fish",
                    "usr/share/fish/vendor_completions.d/zandrel-setup.fish",
                    "usr/share/zsh/site-functions/_zandrel",
                    "usr/share/metainfo/org.zandrel.Zandrel.metainfo.xml",
                    "usr/share/doc/zandrel/README.md", "usr/share/doc/zandrel/copyright",
                    "usr/share/mime/packages/zandrel.xml", "usr/share/zandrel/wot_paths.ini"]
                   + ["usr/share/man/%sman1/%s.1.gz" % (language, program)
                      for language in ["", "ru/", "uk/"] for program in ["zandrel", "zandrel-setup"]]
                   + ["usr/share/icons/hicolor/%dx%d/%s.png" % (s, s, icon) for s in ICON_SIZES
                      for icon in ["apps/zandrel", "mimetypes/application-x-wot-replay"]])
# What the Debian package holds besides, as Debian's policy asks.
DEBIAN_ONLY = ["usr/share/doc/zandrel/changelog.gz", "usr/share/lintian/overrides/zandrel"]


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def exec_line(entry, path):
    """The command a desktop entry's Exec line gives for a file, read as the
    desktop entry rules say: string escapes first, then shell-like quoting
    (backslash escapes $ ` " and itself inside double quotes), then %f."""
    with open(entry, encoding="utf-8") as f:
        value = next(line[5:].rstrip("\n") for line in f if line.startswith("Exec="))
    escapes = {"\\": "\\", "s": " ", "n": "\n", "t": "\t", "r": "\r"}
    value = re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), "\\" + m.group(1)), value)
    args = []
    for quoted, bare in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', value):
        arg = re.sub(r'\\([$`"\\])', r"\1", quoted) if quoted else bare
        args.append(path if arg == "%f" else arg.replace("%%", "%"))
    return args


class Scratch(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zandrel-install-")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def run_quiet(self, command, timeout=120, **kw):
        return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              check=True, timeout=timeout, **kw)


class LinuxInstall(Scratch):
    def setUp(self):
        super().setUp()
        self.prefix = os.path.join(self.scratch, "prefix")
        self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", self.prefix])
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.prefix, "share"),
                        XDG_DATA_DIRS="/usr/share", XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                        TMPDIR=self.scratch, LC_ALL="C.UTF-8")
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        # A Wine prefix without a drive G:, where the shipped rows lead.
        self.wine_prefix = os.path.join(self.scratch, "wine prefix")
        self.shipped_exe = os.path.join(self.wine_prefix, "dosdevices", "g:", "Games",
                                        "World_of_Tanks_1.26.0.0", "WorldOfTanks.exe")

    def test_the_command_reaches_the_program_and_its_paths_file(self):
        home = os.path.join(self.prefix, "lib", "zandrel")
        self.assertTrue(os.path.isfile(os.path.join(home, "wot_paths.ini")))
        command = os.path.join(self.prefix, "bin", "zandrel")
        self.assertTrue(os.path.islink(command))
        path = os.path.join(self.scratch, "r.wotreplay")
        with open(path, "wb") as f:
            f.write(replay())
        done = subprocess.run([command, path], stdout=subprocess.PIPE,
                              env=dict(self.env, WINEPREFIX=self.wine_prefix),
                              stdin=subprocess.DEVNULL, timeout=60)
        self.assertTrue(done.stdout.decode().endswith(no_client_ending(
            os.path.join(home, "wot_paths.ini"), self.shipped_exe)), done.stdout)
        self.assertEqual(done.returncode, 1)

    def test_the_setup_command_finds_clients_and_registers_the_desktop_entry(self):
        command = os.path.join(self.prefix, "bin", "zandrel-setup")
        self.assertTrue(os.path.islink(command))
        home = os.path.join(self.scratch, "home")
        client = wine_client(home)
        env = dict(self.env, HOME=home)
        done = subprocess.run([command], stdout=subprocess.PIPE, env=env, input=b"\n",
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stdout)
        paths = os.path.join(self.prefix, "lib", "zandrel", "wot_paths.ini")
        with open(paths, "rb") as f:
            self.assertIn(b"\r\n1.26.0.0=" + os.path.join(client, "WorldOfTanks.exe").encode()
                          + b"\r\n", f.read())
        self.assertIn("Реплеи открываются программой zandrel: "
                      + os.path.join(self.prefix, "lib", "zandrel", "zandrel"),
                      done.stdout.decode())
        done = self.run_quiet(["xdg-mime", "query", "default", "application/x-wot-replay"],
                              env=self.env)
        self.assertEqual(done.stdout.decode().strip(), "zandrel.desktop")

    def test_register_also_takes_the_types_wine_declared_for_replays(self):
        """A Windows program of a prefix that claimed the extensions makes
        Wine declare types of its own, whose entry then wins the double
        click: --register takes those where they are declared, and only
        those."""
        system = os.path.join(self.scratch, "system-share")
        env = dict(self.env, XDG_DATA_DIRS=system + ":/usr/share")
        wine_types = ["application/x-wine-extension-" + e for e in ["wotreplay", "mtreplay"]]
        mimeapps = os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")
        command = os.path.join(self.prefix, "bin", "zandrel-setup")
        # Wine's own entries, as it writes them for the player.
        for kind in wine_types:
            name = "wine-extension-%s.desktop" % kind.split("-")[-1]
            with open(os.path.join(env["XDG_DATA_HOME"], "applications", name), "w") as f:
                f.write("[Desktop Entry]\nType=Application\nName=%s\nMimeType=%s;\n"
                        "Exec=env WINEPREFIX=/p wine start /ProgIDOpen x %%f\n" % (name, kind))
        for declared in [True, False]:
            with self.subTest(declared=declared):
                for share, kind in zip([env["XDG_DATA_HOME"], system], wine_types):
                    packages = os.path.join(share, "mime", "packages")
                    os.makedirs(packages, exist_ok=True)
                    path = os.path.join(packages, kind.split("/")[1] + ".xml")
                    if os.path.exists(path):
                        os.remove(path)
                    if declared:
                        with open(path, "w") as f:
                            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<mime-info xmlns='
                                    '"http://www.freedesktop.org/standards/shared-mime-info">'
                                    '<mime-type type="%s"><glob pattern="*.%s"/></mime-type>'
                                    '</mime-info>\n' % (kind, kind.split("-")[-1]))
                with open(mimeapps, "w") as f:
                    f.write("[Default Applications]\n" + "".join(
                        "%s=wine-extension-%s.desktop\n" % (t, t.split("-")[-1])
                        for t in wine_types))
                done = subprocess.run([command, "--register"], stdout=subprocess.PIPE, env=env,
                                      stdin=subprocess.DEVNULL, timeout=60)
                self.assertEqual(done.returncode, 0, done.stdout)
                for kind in ["application/x-wot-replay"] + wine_types:
                    done = self.run_quiet(["xdg-mime", "query", "default", kind], env=env)
                    self.assertEqual(done.stdout.decode().strip(),
                                     "zandrel.desktop" if declared or "wine" not in kind
                                     else "wine-extension-%s.desktop" % kind.split("-")[-1],
                                     kind)

    def test_a_player_who_cannot_write_the_installs_paths_file_fills_their_own(self):
        """The paths file beside the program is read-only (the player's word
        even for root): the set-up starts the player's own from it, in
        $XDG_CONFIG_HOME/zandrel, else ~/.config/zandrel, and the launcher
        then reads that one."""
        paths = os.path.join(self.prefix, "lib", "zandrel", "wot_paths.ini")
        with open(paths, "rb") as f:
            shipped = f.read()
        os.chmod(paths, 0o444)
        home = os.path.join(self.scratch, "home")
        client = wine_client(home)
        config = os.path.join(self.scratch, "config")
        said = {"C.UTF-8": ["Файл создан: %s", "Он начат с копии файла: %s",
                            "Копия исходного файла сохранена: %s.bak"],
                "en_US.UTF-8": ["File created: %s", "It started as a copy of: %s",
                                "A copy of the original was saved as: %s.bak"]}
        for variables, folder, locale in [({"XDG_CONFIG_HOME": config}, config, "C.UTF-8"),
                                          ({}, os.path.join(home, ".config"), "en_US.UTF-8")]:
            with self.subTest(variables=variables):
                env = dict(self.env, HOME=home, LC_ALL=locale, **variables)
                if not variables:
                    del env["XDG_CONFIG_HOME"]
                own = os.path.join(folder, "zandrel", "wot_paths.ini")
                done = subprocess.run([os.path.join(self.prefix, "bin", "zandrel-setup")],
                                      stdout=subprocess.PIPE, env=env,
                                      stdin=subprocess.DEVNULL, timeout=60)
                self.assertEqual(done.returncode, 0, done.stdout)
                # The player's own file is new: made from a copy of the install's.
                closing = [said[locale][0] % own, said[locale][1] % paths,
                           said[locale][2] % own]
                self.assertIn("".join(line + "\n" for line in closing), done.stdout.decode())
                with open(own, "rb") as f:
                    self.assertEqual(f.read(), shipped.replace(
                        b"1.26.0.0=g:\\Games\\World_of_Tanks_1.26.0.0\\WorldOfTanks.exe",
                        b"1.26.0.0=" + os.path.join(client, "WorldOfTanks.exe").encode()))
                with open(own + ".bak", "rb") as f:
                    self.assertEqual(f.read(), shipped)
                with open(paths, "rb") as f:
                    self.assertEqual(f.read(), shipped)
                # The launcher reads the player's own file.
                replay_path = os.path.join(self.scratch, "r.wotreplay")
                with open(replay_path, "wb") as f:
                    f.write(replay("9.9.9.9"))
                done = subprocess.run([os.path.join(self.prefix, "bin", "zandrel"), replay_path],
                                      stdout=subprocess.PIPE, env=dict(env, LC_ALL="C.UTF-8"),
                                      stdin=subprocess.DEVNULL, timeout=60)
                self.assertIn("\nФайл путей: %s\n" % own, done.stdout.decode())

    def test_a_system_wide_install_is_filled_by_root_and_registered_by_each_user(self):
        """The README's steps for an install of root's that a player uses."""
        if os.geteuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("needs root and setpriv to act as a player")
        player = 62000 + os.getpid() % 2000
        os.chmod(self.scratch, 0o755)
        home = os.path.join(self.scratch, "home")
        client = wine_client(home)
        os.makedirs(os.path.join(home, ".config"))
        for folder, _, files in os.walk(home):
            for path in [folder] + [os.path.join(folder, name) for name in files]:
                os.chown(path, player, player)
        as_player = ["setpriv", "--reuid=%d" % player, "--regid=%d" % player, "--clear-groups"]
        env = dict(self.env, HOME=home, TMPDIR=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_DATA_DIRS=os.path.join(self.prefix, "share"))
        command = os.path.join(self.prefix, "bin", "zandrel-setup")
        paths = os.path.join(self.prefix, "lib", "zandrel", "wot_paths.ini")
        with open(paths, "rb") as f:
            shipped = f.read()

        def run(*args, user=True):
            return subprocess.run((as_player if user else []) + [command, *args],
                                  stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                  env=env if user else self.env, timeout=60)

        done = run()
        own = os.path.join(home, ".config", "zandrel", "wot_paths.ini")
        self.assertIn("Файл создан: %s\n" % own, done.stdout.decode())
        self.assertEqual(done.returncode, 0, done.stdout)
        with open(own, "rb") as f:
            self.assertIn(b"\r\n1.26.0.0=" + os.path.join(client, "WorldOfTanks.exe").encode()
                          + b"\r\n", f.read())
        self.assertEqual(os.stat(own).st_uid, player)
        os.remove(own)
        # Root fills the shared file with no player's client: one that player
        # may change would run as every other player.
        done = run(os.path.join(home, ".wine"), os.path.join(home, "Games"), user=False)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertIn("менять %d" % player, " ".join(done.stdout.decode().split()))
        with open(paths, "rb") as f:
            self.assertEqual(f.read(), shipped)
        done = run("--register")
        self.assertEqual(done.returncode, 0, done.stdout)
        done = subprocess.run(as_player + ["xdg-mime", "query", "default",
                                           "application/x-wot-replay"],
                              stdout=subprocess.PIPE, env=env, timeout=60)
        self.assertEqual(done.stdout.decode().strip(), "zandrel.desktop")

    def test_a_staged_install_puts_every_file_under_its_prefix(self):
        """A package is built from an install into a staging folder (DESTDIR)."""
        stage = os.path.join(self.scratch, "stage")
        self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", "/usr"],
                       env=dict(os.environ, DESTDIR=stage))
        found = files_under(stage)
        self.assertEqual(found, INSTALLED)
        entry = os.path.join(stage, "usr", "share", "applications", "zandrel.desktop")
        self.assertEqual(exec_line(entry, "r.wotreplay"),
                         ["/usr/lib/zandrel/zandrel", "r.wotreplay"])
        # Unquoted: xdg-open of xdg-utils 1.1.3 (Debian 12) would keep quotes.
        with open(entry, encoding="utf-8") as f:
            self.assertIn("\nExec=/usr/lib/zandrel/zandrel %f\n", f.read())

    def test_uninstall_removes_the_install_but_the_players_paths_file(self):
        """What the desktop databases made of the install goes with it; the
        paths file, filled by the player, stays with its backup."""
        share = os.path.join(self.prefix, "share")
        hicolor = os.path.join(share, "icons", "hicolor")
        # A theme of the prefix's own, as a system's is, gets an icon cache.
        with open(os.path.join(hicolor, "index.theme"), "w") as f:
            f.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                    "[48x48/apps]\nSize=48\n")
        self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", self.prefix])
        self.assertTrue(os.path.exists(os.path.join(hicolor, "icon-theme.cache")))
        home = os.path.join(self.prefix, "lib", "zandrel")
        with open(os.path.join(home, "wot_paths.ini"), "wb") as f:
            f.write(b"1.26.0.0=/my/client\r\n")
        with open(os.path.join(home, "wot_paths.ini.bak"), "wb") as f:
            f.write(b"old\r\n")
        self.run_quiet(["cmake", "--build", ARGS.build, "--target", "uninstall"])
        # What the databases keep for themselves, not of ours.
        databases = re.compile(r"share/mime/(?!packages/)|share/applications/mimeinfo\.cache$"
                               r"|share/icons/hicolor/(index\.theme|icon-theme\.cache)$")
        left = [p for p in files_under(self.prefix) if not databases.match(p)]
        self.assertEqual(left, ["lib/zandrel/wot_paths.ini", "lib/zandrel/wot_paths.ini.bak"])
        with open(os.path.join(home, "wot_paths.ini"), "rb") as f:
            self.assertEqual(f.read(), b"1.26.0.0=/my/client\r\n")
        self.assertFalse(os.path.lexists(os.path.join(self.prefix, "bin", "zandrel")))
        # The databases forgot the type, the entry and the icon.
        with open(os.path.join(share, "mime", "types")) as f:
            self.assertNotIn("application/x-wot-replay", f.read().split())
        with open(os.path.join(share, "applications", "mimeinfo.cache")) as f:
            self.assertNotIn("zandrel.desktop", f.read())
        cache = os.path.join(hicolor, "icon-theme.cache")
        if os.path.exists(cache):
            with open(cache, "rb") as f:
                self.assertNotIn(b"zandrel", f.read())

    # What the desktop databases keep for themselves, not of ours.
    DATABASES = re.compile(r"(.*/)?share/mime/(?!packages/)|(.*/)?share/applications/mimeinfo"
                           r"\.cache$|(.*/)?share/icons/hicolor/(index\.theme|icon-theme\.cache)$")

    def uninstall(self, env=None):
        self.run_quiet(["cmake", "--build", ARGS.build, "--target", "uninstall"], env=env)

    def left_in(self, folder):
        return [p for p in files_under(folder) if not self.DATABASES.match(p)]

    def test_uninstall_removes_the_listed_files_whatever_bytes_the_prefix_holds(self):
        """Brackets read as a glob took the program's folder whole, the
        paths file with it; ';' split a path into two, one outside the
        install. A folder with a file the install did not put there stays."""
        for name in ["with [brackets]", "semi;colon", "\u043c\u043e\u0439 [x] ;y"]:
            with self.subTest(name=name):
                prefix = os.path.join(self.scratch, name)
                # Where a path cut at ';' would lead: a file of someone else's.
                decoy = os.path.join(self.scratch, name.split(";")[0])
                if ";" in name:
                    with open(decoy, "wb") as f:
                        f.write(b"not ours")
                self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", prefix])
                home = os.path.join(prefix, "lib", "zandrel")
                with open(os.path.join(home, "wot_paths.ini"), "wb") as f:
                    f.write(b"1.26.0.0=/my/client\r\n")
                with open(os.path.join(home, "wot_paths.ini.bak"), "wb") as f:
                    f.write(b"old\r\n")
                notes = os.path.join(prefix, "share", "doc", "zandrel", "my notes.txt")
                with open(notes, "wb") as f:
                    f.write(b"mine")
                self.uninstall()
                self.assertEqual(self.left_in(prefix),
                                 ["lib/zandrel/wot_paths.ini", "lib/zandrel/wot_paths.ini.bak",
                                  "share/doc/zandrel/my notes.txt"])
                with open(os.path.join(home, "wot_paths.ini"), "rb") as f:
                    self.assertEqual(f.read(), b"1.26.0.0=/my/client\r\n")
                if ";" in name:
                    with open(decoy, "rb") as f:
                        self.assertEqual(f.read(), b"not ours")
                for folder in ["bin", "share/applications"]:
                    self.assertTrue(os.path.isdir(os.path.join(prefix, folder)), folder)
                # The player's files keep the program's folder; an empty one goes.
                os.remove(notes)
                self.uninstall()
                self.assertTrue(os.path.isdir(home))
                self.assertFalse(os.path.exists(os.path.dirname(notes)))

    def test_uninstall_removes_the_last_install_in_place_and_nothing_of_another(self):
        """Installs from one build folder into two prefixes, and a staged
        install (DESTDIR, as a package is made) into one of them: uninstall
        removes one install whole, the last made in place, and never a file
        of the other, nor of the staging folder."""
        stage = os.path.join(self.scratch, "stage")
        other = os.path.join(self.scratch, "other prefix")
        staged = dict(os.environ, DESTDIR=stage)
        for case, installs, removed, kept in [
                ("a later install elsewhere", [(self.prefix, None), (other, None)], other,
                 [self.prefix]),
                ("a staged install over the other's prefix",
                 [(other, None), (self.prefix, None), (other, staged)], self.prefix,
                 [other, stage + other])]:
            with self.subTest(case=case):
                for prefix, env in installs:
                    self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", prefix],
                                   env=env)
                whole = [self.left_in(folder) for folder in kept]
                self.uninstall()
                self.assertEqual(self.left_in(removed), ["lib/zandrel/wot_paths.ini"])
                self.assertEqual([self.left_in(folder) for folder in kept], whole)
                for files in whole:
                    self.assertIn("bin/zandrel", files)
                for folder in [stage, other]:
                    shutil.rmtree(folder, ignore_errors=True)

    def test_uninstall_takes_back_what_register_set_and_only_that(self):
        mimeapps = os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list")
        others = ("[Default Applications]\ntext/plain=gedit.desktop\n\n"
                  "[Added Associations]\napplication/x-wot-replay=other.desktop;\n\n"
                  "[Removed Associations]\napplication/x-wot-replay=zandrel.desktop;\n")
        with open(mimeapps, "w") as f:
            f.write(others)
        done = subprocess.run([os.path.join(self.prefix, "bin", "zandrel-setup"), "--register"],
                              stdout=subprocess.PIPE, env=self.env, stdin=subprocess.DEVNULL,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stdout)
        with open(mimeapps) as f:
            registered = f.read()
        self.assertIn("application/x-wot-replay=zandrel.desktop\n", registered)
        # A desktop's own settings may list ours first among the others.
        with open(mimeapps, "w") as f:
            f.write(registered.replace("application/x-wot-replay=other.desktop;",
                                       "application/x-wot-replay=zandrel.desktop;other.desktop;"))
        self.uninstall(env=self.env)
        with open(mimeapps) as f:
            self.assertEqual(f.read(), others)

    def test_a_reinstall_keeps_the_players_paths_file(self):
        paths = os.path.join(self.prefix, "lib", "zandrel", "wot_paths.ini")
        with open(paths, "wb") as f:
            f.write(b"1.26.0.0=/my/client\r\n")
        self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", self.prefix])
        with open(paths, "rb") as f:
            self.assertEqual(f.read(), b"1.26.0.0=/my/client\r\n")

    def test_the_desktop_entry_is_valid_runs_without_a_terminal_and_has_its_icon(self):
        entry = os.path.join(self.prefix, "share", "applications", "zandrel.desktop")
        self.run_quiet(["desktop-file-validate", entry])
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn("Terminal=false", lines)
        self.assertIn("Icon=zandrel", lines)
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(self.prefix, "share", "icons", "hicolor",
                                    "%dx%d" % (size, size), "apps", "zandrel.png")
                with open(path, "rb") as f:
                    head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_the_desktop_entry_starts_the_installed_program_whatever_the_path(self):
        """A file manager runs the entry's Exec line: it must reach this
        install's program without the prefix's bin on the PATH (a fresh
        ~/.local/bin is not there until the next login), in prefixes whose
        names need quoting too."""
        odd = os.path.join(self.scratch, "мой префикс $HOME `x` \"q\" 100% ;")
        self.run_quiet(["cmake", "--install", ARGS.build, "--prefix", odd])
        path = os.path.join(self.scratch, "r.wotreplay")
        with open(path, "wb") as f:
            f.write(replay())
        for prefix in [self.prefix, odd]:
            with self.subTest(prefix=prefix):
                entry = os.path.join(prefix, "share", "applications", "zandrel.desktop")
                self.run_quiet(["desktop-file-validate", entry])
                done = subprocess.run(exec_line(entry, path), stdout=subprocess.PIPE,
                                      env=dict(self.env, PATH="/usr/bin:/bin",
                                               WINEPREFIX=self.wine_prefix),
                                      stdin=subprocess.DEVNULL, timeout=60)
                home = os.path.join(prefix, "lib", "zandrel")
                self.assertTrue(done.stdout.decode().endswith(no_client_ending(
                    os.path.join(home, "wot_paths.ini"), self.shipped_exe)), done.stdout)

    def test_file_managers_know_replays_and_offer_the_program(self):
        self.run_quiet(["update-mime-database", os.path.join(self.prefix, "share", "mime")])
        # Both editions' names, and a replay known by its first bytes alone.
        paths = [os.path.join(self.scratch, name)
                 for name in ["battle.wotreplay", "battle.mtreplay", "battle.bin"]]
        for path in paths:
            with open(path, "wb") as f:
                f.write(replay())
        # A name alone is enough, whatever the file holds.
        paths.append(os.path.join(self.scratch, "empty.mtreplay"))
        open(paths[-1], "wb").close()
        for path in paths:
            with self.subTest(path=path):
                done = self.run_quiet(["xdg-mime", "query", "filetype", path], env=self.env)
                self.assertEqual(done.stdout.decode().strip(), "application/x-wot-replay")
        self.run_quiet(["xdg-mime", "default", "zandrel.desktop", "application/x-wot-replay"],
                       env=self.env)
        done = self.run_quiet(["xdg-mime", "query", "default", "application/x-wot-replay"],
                              env=self.env)
        self.assertEqual(done.stdout.decode().strip(), "zandrel.desktop")


class DebianPackage(Scratch):
    def test_the_package_holds_the_install_and_installs_and_removes_cleanly(self):
        self.run_quiet(["cpack", "-G", "DEB", "-B", self.scratch], cwd=ARGS.build, timeout=900)
        packages = [n for n in os.listdir(self.scratch) if n.endswith(".deb")]
        self.assertEqual(len(packages), 1, packages)
        package = os.path.join(self.scratch, packages[0])
        listing = self.run_quiet(["dpkg-deb", "-c", package]).stdout.decode()
        files = sorted(line.split()[5][2:] for line in listing.splitlines()
                       if not line.startswith("d"))
        self.assertEqual(files, sorted(INSTALLED + DEBIAN_ONLY))
        self.assertRegex(listing, r"\nl\S+ root/root +0 \S+ \S+ ./usr/bin/zandrel -> "
                                  r"../lib/zandrel/zandrel\n")
        info = self.run_quiet(["dpkg-deb", "-f", package]).stdout.decode()
        self.assertIn("Package: zandrel\n", info)
        self.assertIn("Recommends: wine, xdg-utils, zenity | kdialog\n", info)
        self.assertIn("Section: utils\n", info)
        extracted = os.path.join(self.scratch, "extracted")
        self.run_quiet(["dpkg-deb", "-x", package, extracted])
        with open(os.path.join(extracted, "usr", "share", "doc", "zandrel", "copyright"),
                  "rb") as f, open(os.path.join(SOURCE, "LICENSE"), "rb") as licence:
            self.assertEqual(f.read(), licence.read())
        # Installed and removed in a root of its own: a dpkg database of its
        # own, nothing of this machine's touched.
        root = os.path.join(self.scratch, "root")
        for folder in ["var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"]:
            os.makedirs(os.path.join(root, folder))
        open(os.path.join(root, "var", "lib", "dpkg", "status"), "w").close()
        dpkg = ["dpkg", "--root=" + root, "--log=/dev/null", "--force-not-root",
                "--force-depends", "--force-script-chrootless"]
        self.run_quiet(dpkg + ["-i", package])
        self.assertEqual([p for p in files_under(root) if p.startswith("usr/")],
                         sorted(INSTALLED + DEBIAN_ONLY))
        self.run_quiet(dpkg + ["--purge", "zandrel"])
        self.assertEqual([p for p in files_under(root) if p.startswith("usr/")], [])
        self.assertEqual([p for p in files_under(root) if p.startswith("etc/")], [])

    def dpkg_root(self, name):
        """A root of its own for dpkg: its database, nothing of this machine's."""
        root = os.path.join(self.scratch, name)
        for folder in ["var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"]:
            os.makedirs(os.path.join(root, folder))
        open(os.path.join(root, "var", "lib", "dpkg", "status"), "w").close()
        return root, ["dpkg", "--root=" + root, "--log=/dev/null", "--force-not-root",
                      "--force-depends", "--force-script-chrootless"]

    def package(self, version=None):
        out = os.path.join(self.scratch, "deb-" + (version or "default"))
        self.run_quiet(["cpack", "-G", "DEB", "-B", out]
                       + (["-D", "CPACK_PACKAGE_VERSION=" + version] if version else []),
                       cwd=ARGS.build, timeout=900)
        found = [n for n in os.listdir(out) if n.endswith(".deb")]
        self.assertEqual(len(found), 1, found)
        return os.path.join(out, found[0])

    def test_the_shared_paths_file_is_roots_through_reinstall_upgrade_and_remove(self):
        """The package ships a template; the file its players share is made
        from it once under /etc, filled by root's zandrel-setup, kept
        byte for byte by a reinstall, an upgrade and a removal, and gone
        with a purge."""
        first, second = self.package(), self.package("99.0.0")
        self.assertIn("Version: 99.0.0\n", self.run_quiet(["dpkg-deb", "-f", second]).stdout.decode())
        root, dpkg = self.dpkg_root("root")
        shared = os.path.join(root, "etc", "zandrel", "wot_paths.ini")
        with open(os.path.join(SOURCE, "data", "wot_paths.ini"), "rb") as f:
            shipped = f.read()
        self.run_quiet(dpkg + ["-i", first])
        with open(shared, "rb") as f:
            self.assertEqual(f.read(), shipped)
        self.assertEqual(os.stat(shared).st_mode & 0o777, 0o644)
        # Root fills it: no paths file of root's own, the shared one found.
        home = os.path.join(self.scratch, "home")
        client = wine_client(home)
        env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", XDG_DATA_DIRS="/nonexistent")
        env.pop("XDG_CONFIG_HOME", None)
        done = subprocess.run([os.path.join(root, "usr", "lib", "zandrel", "zandrel-setup"),
                               os.path.join(home, ".wine")], stdout=subprocess.PIPE, env=env,
                              stdin=subprocess.DEVNULL, timeout=60)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertTrue(done.stdout.decode().endswith(
            "Файл обновлён: %s\nПрежний файл сохранён: %s.bak\n" % (shared, shared)), done.stdout)
        filled = shipped.replace(
            b"1.26.0.0=g:\\Games\\World_of_Tanks_1.26.0.0\\WorldOfTanks.exe",
            b"1.26.0.0=" + os.path.join(client, "WorldOfTanks.exe").encode())
        self.assertNotEqual(filled, shipped)
        with open(shared, "rb") as f:
            self.assertEqual(f.read(), filled)
        # The launcher reads it.
        path = os.path.join(self.scratch, "r.wotreplay")
        with open(path, "wb") as f:
            f.write(replay("9.9.9.9"))
        done = subprocess.run([os.path.join(root, "usr", "lib", "zandrel", "zandrel"), path],
                              stdout=subprocess.PIPE, env=env, stdin=subprocess.DEVNULL,
                              timeout=60)
        self.assertIn("\nФайл путей: %s\n" % shared, done.stdout.decode())
        for step, command in [("reinstall", ["-i", first]), ("upgrade", ["-i", second]),
                              ("remove", ["--remove", "zandrel"])]:
            with self.subTest(step=step):
                self.run_quiet(dpkg + command, stdin=subprocess.DEVNULL)
                with open(shared, "rb") as f:
                    self.assertEqual(f.read(), filled)
                with open(shared + ".bak", "rb") as f:
                    self.assertEqual(f.read(), shipped)
        self.assertEqual([p for p in files_under(root) if p.startswith("usr/")], [])
        self.run_quiet(dpkg + ["--purge", "zandrel"])
        self.assertFalse(os.path.lexists(os.path.dirname(shared)))

    def test_an_upgrade_from_the_file_beside_the_program_keeps_roots_rows(self):
        """A package that shipped the paths file in /usr/lib/zandrel, where
        root filled it: the upgrade makes the shared file of its rows."""
        package = self.package()
        arch = self.run_quiet(["dpkg-deb", "-f", package, "Architecture"]).stdout.decode().strip()
        old = os.path.join(self.scratch, "old")
        os.makedirs(os.path.join(old, "DEBIAN"))
        os.makedirs(os.path.join(old, "usr", "lib", "zandrel"))
        with open(os.path.join(old, "DEBIAN", "control"), "w") as f:
            f.write("Package: zandrel\nVersion: 0.9\nArchitecture: %s\nMaintainer: x <x@x>\n"
                    "Description: the layout of an older package\n" % arch)
        with open(os.path.join(old, "usr", "lib", "zandrel", "wot_paths.ini"), "wb") as f:
            f.write(b"# shipped\r\n")
        self.run_quiet(["dpkg-deb", "--root-owner-group", "--build", old, old + ".deb"])
        root, dpkg = self.dpkg_root("root")
        self.run_quiet(dpkg + ["-i", old + ".deb"])
        with open(os.path.join(root, "usr", "lib", "zandrel", "wot_paths.ini"), "wb") as f:
            f.write(b"1.26.0.0=/root's/client\r\n")
        self.run_quiet(dpkg + ["-i", package])
        with open(os.path.join(root, "etc", "zandrel", "wot_paths.ini"), "rb") as f:
            self.assertEqual(f.read(), b"1.26.0.0=/root's/client\r\n")
        self.assertFalse(os.path.exists(os.path.join(root, "usr", "lib", "zandrel",
                                                     "wot_paths.ini")))


class WindowsPackage(Scratch):
    def test_the_unpacked_package_runs(self):
        self.run_quiet(["cpack", "-G", "ZIP", "-B", self.scratch], cwd=ARGS.build)
        packages = [n for n in os.listdir(self.scratch) if n.endswith(".zip")]
        self.assertEqual(len(packages), 1, packages)
        with zipfile.ZipFile(os.path.join(self.scratch, packages[0])) as archive:
            names = sorted(n.split("/", 1)[1] for n in archive.namelist() if not n.endswith("/"))
            self.assertEqual(names, ["LICENSE.txt", "README.txt", "wot_paths.ini",
                                     "zandrel-setup.exe", "zandrel.exe"])
            archive.extractall(os.path.join(self.scratch, "unpacked"))
        folder = os.path.join(self.scratch, "unpacked", packages[0][:-4])
        path = os.path.join(self.scratch, "r.wotreplay")
        with open(path, "wb") as f:
            f.write(replay())
        arg = "Z:" + path.replace("/", "\\")
        done = subprocess.run([ARGS.wine, os.path.join(folder, "zandrel.exe"), arg],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60,
                              env=dict(os.environ, LC_ALL="ru_RU.UTF-8"))
        paths_file = "Z:" + os.path.join(folder, "wot_paths.ini").replace("/", "\\")
        ending = no_client_ending(paths_file, line_end="\r\n")
        self.assertTrue(done.stdout.decode("cp866").endswith(ending), done.stdout)
        self.assertEqual(done.returncode, 1)
        # The set-up program starts and looks at the paths file beside it.
        done = subprocess.run([ARGS.wine, os.path.join(folder, "zandrel-setup.exe"), "--dry-run",
                               "Z:" + self.scratch.replace("/", "\\")],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60,
                              env=dict(os.environ, LC_ALL="ru_RU.UTF-8"))
        self.assertTrue(done.stdout.decode("cp866").endswith(
            "Пробный запуск, файл не изменён: Z:" + folder.replace("/", "\\")
            + "\\wot_paths.ini\r\n"), done.stdout)
        self.assertEqual(done.returncode, 0)
        with open(os.path.join(folder, "README.txt"), "rb") as f:
            guide = f.read().decode("utf-8-sig")
        self.assertIn("Открыть с помощью...", guide)
        self.assertIn("Setting up", guide)
        self.assertIn(".mtreplay", guide)
        for part in guide.split("Setting up"):
            self.assertIn("zandrel-setup.exe", part)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--wine")
    ARGS, rest = parser.parse_known_args()
    ARGS.build = os.path.abspath(ARGS.build)
    if ARGS.wine:
        # Started as the end-to-end tests start Wine (see fixed_address_layout),
        # or about one start in a few thousand ends before the program runs.
        sys.dont_write_bytecode = True
        sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
        import e2e_runs
        e2e_runs.fixed_address_layout()
    suites = ["WindowsPackage"] if ARGS.wine else ["LinuxInstall", "DebianPackage"]
    unittest.main(argv=[sys.argv[0], *(rest or suites)], verbosity=2)


if __name__ == "__main__":
    main()
