#!/usr/bin/env python3
"""What every Linux install holds besides the programs, checked with the
tools that read it: the metainfo with appstreamcli, the desktop entries with
desktop-file-validate, the replay type's icon in the hicolor theme, the
manual pages with man (and against each program's --help), and the shell
completion with bash, fish and zsh themselves."""

import argparse
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ARGS = None
PROGRAMS = ["zandrel", "zandrel-setup"]
# The programs take their language from the locale's name; man needs the
# locale itself, and English is the C locale's.
LANGUAGES = {"en": "en_US.UTF-8", "ru": "ru_RU.UTF-8", "uk": "uk_UA.UTF-8"}
MAN_LOCALES = {"en": "C.UTF-8", "ru": "ru_RU.UTF-8", "uk": "uk_UA.UTF-8"}
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
METAINFO = "share/metainfo/org.zandrel.Zandrel.metainfo.xml"


def options_of(text):
    """The options a help text names: -h, --dry-run, ..."""
    return sorted(set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", text)))


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="zandrel-desktop-files-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        subprocess.run(["cmake", "--install", ARGS.build, "--prefix", cls.prefix],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=300)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.prefix, name)

    def help_of(self, program, language):
        done = subprocess.run([self.path("bin/" + program), "--help"], stdout=subprocess.PIPE,
                              env=dict(os.environ, LANGUAGE="", LC_ALL=LANGUAGES[language]),
                              stdin=subprocess.DEVNULL, check=True, timeout=60)
        return done.stdout.decode()

    def test_the_metainfo_is_valid_and_names_what_is_installed(self):
        done = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                               self.path(METAINFO)], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout.decode())
        self.assertNotRegex(done.stdout.decode(), r"(?m)^[EW]: ")
        root = ET.parse(self.path(METAINFO)).getroot()
        launchable = root.find("launchable").text
        self.assertTrue(os.path.isfile(self.path("share/applications/" + launchable)))
        self.assertEqual(sorted(b.text for b in root.iter("binary")), PROGRAMS)
        for program in PROGRAMS:
            self.assertTrue(os.path.isfile(self.path("bin/" + program)))
        self.assertEqual([m.text for m in root.iter("mediatype")], ["application/x-wot-replay"])
        done = subprocess.run([self.path("bin/zandrel"), "--version"], stdout=subprocess.PIPE,
                              check=True)
        self.assertEqual(root.find("releases/release").get("version"), done.stdout.split()[1]
                         .decode())

    def test_the_desktop_entries_are_valid_and_the_setup_is_in_the_menu(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                entry = self.path("share/applications/%s.desktop" % program)
                done = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT)
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.returncode, 0)
                with open(entry, encoding="utf-8") as f:
                    lines = f.read().splitlines()
                self.assertIn("Exec=" + self.path("lib/zandrel/" + program)
                              + (" %f" if program == "zandrel" else ""), lines)
                self.assertIn("Terminal=false", lines)
                # The launcher is offered for replays; the set-up is in the menu.
                self.assertEqual("NoDisplay=true" in lines, program == "zandrel")
                self.assertTrue(any(line.startswith("Name[ru]=") for line in lines))

    def test_replays_have_their_icon_in_the_hicolor_theme(self):
        with open(self.path("share/mime/packages/zandrel.xml")) as f:
            self.assertIn('<icon name="application-x-wot-replay"/>', f.read())
        mime = os.path.join(self.scratch, "mime")
        shutil.copytree(self.path("share/mime/packages"), os.path.join(mime, "packages"))
        subprocess.run(["update-mime-database", mime], check=True, timeout=120)
        with open(os.path.join(mime, "icons")) as f:
            self.assertIn("application/x-wot-replay:application-x-wot-replay\n", f.read())
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = self.path("share/icons/hicolor/%dx%d/mimetypes/application-x-wot-replay.png"
                                 % (size, size))
                with open(path, "rb") as f:
                    head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def manual(self, program, language):
        """The installed manual page, rendered as man shows it, and what man
        warned of."""
        folder = "share/man/man1" if language == "en" else "share/man/%s/man1" % language
        page = self.path("%s/%s.1.gz" % (folder, program))
        with gzip.open(page) as f:
            self.assertTrue(f.read().startswith(b".TH "))
        done = subprocess.run(["man", "--warnings", "-l", page], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60,
                              env=dict(os.environ, LC_ALL=MAN_LOCALES[language], MANWIDTH="200",
                                       MAN_KEEP_FORMATTING="", MANPAGER="cat", PAGER="cat"))
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.decode(), done.stderr.decode()

    def test_the_manual_pages_name_every_option_of_the_help_in_every_language(self):
        for program in PROGRAMS:
            for language in LANGUAGES:
                with self.subTest(program=program, language=language):
                    text, warnings = self.manual(program, language)
                    self.assertEqual(warnings, "")
                    self.assertRegex(text, r"\n {7}%s - \S" % re.escape(program))
                    help_text = self.help_of(program, language)
                    self.assertGreaterEqual(len(options_of(help_text)), 4, help_text)
                    for option in options_of(help_text):
                        self.assertRegex(text, r"(?<![\w-])%s(?![\w-])" % re.escape(option),
                                         option)

    def completions(self, folder, program, words):
        """What bash completes for the command line words (the last one being
        typed) with the installed completion, in this folder."""
        script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));'
                  'COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMPREPLY=();'
                  '$(complete -p "$1" | sed "s/.*-F \\([^ ]*\\) .*/\\1/") "$1" "${COMP_WORDS[-1]}" '
                  '"${COMP_WORDS[-2]}"; printf "%s\\n" "${COMPREPLY[@]}"')
        done = subprocess.run(["bash", "-c", script, "bash",
                               self.path("share/bash-completion/completions/" + program),
                               program, *words], stdout=subprocess.PIPE, cwd=folder, check=True,
                              timeout=60)
        return sorted(line for line in done.stdout.decode().splitlines() if line)

    def test_bash_completes_the_options_of_the_help_replays_and_folders(self):
        folder = os.path.join(self.scratch, "replays")
        os.makedirs(os.path.join(folder, "old battles"))
        for name in ["a.wotreplay", "B.MTREPLAY", "notes.txt"]:
            open(os.path.join(folder, name), "w").close()
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.assertEqual(self.completions(folder, program, ["-"]),
                                 sorted(options_of(self.help_of(program, "en")) + ["--"])
                                 if program == "zandrel-setup" else
                                 sorted(set(options_of(self.help_of(program, "en"))
                                            + ["--"])))
        self.assertEqual(self.completions(folder, "zandrel", [""]),
                         ["B.MTREPLAY", "a.wotreplay", "old battles"])
        self.assertEqual(self.completions(folder, "zandrel", ["--list", "a.wotreplay", ""]),
                         ["B.MTREPLAY", "a.wotreplay", "old battles"])
        # One replay, and nothing after it.
        self.assertEqual(self.completions(folder, "zandrel", ["a.wotreplay", ""]), [])
        self.assertEqual(self.completions(folder, "zandrel-setup", [""]), ["old battles"])
        self.assertEqual(self.completions(folder, "zandrel-setup", ["--", "-"]), [])

    def test_fish_completes_options_and_replays_and_zsh_reads_its_file(self):
        folder = os.path.join(self.scratch, "fish")
        os.makedirs(os.path.join(folder, "old"))
        for name in ["a.wotreplay", "b.MTREPLAY", "notes.txt"]:
            open(os.path.join(folder, name), "w").close()
        if not shutil.which("fish"):
            self.skipTest("no fish")
        script = self.path("share/fish/vendor_completions.d/zandrel-setup.fish")

        def fish(line):
            done = subprocess.run(["fish", "--no-config", "-c",
                                   'source "%s"; complete -C "%s"' % (script, line)],
                                  stdout=subprocess.PIPE, cwd=folder, check=True, timeout=60)
            return sorted(entry.split("\t")[0] for entry in done.stdout.decode().splitlines())

        self.assertEqual(fish("zandrel "), ["a.wotreplay", "b.MTREPLAY", "old/"])
        self.assertEqual(fish("zandrel --d"), ["--dry-run"])
        self.assertEqual(fish("zandrel-setup --r"), ["--register"])
        self.assertEqual(fish("zandrel-setup "), ["old/"])
        if shutil.which("zsh"):
            subprocess.run(["zsh", "-n", self.path("share/zsh/site-functions/_zandrel")],
                           check=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.build = os.path.abspath(ARGS.build)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
