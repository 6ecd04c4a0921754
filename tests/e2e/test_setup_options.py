#!/usr/bin/env python3
"""zandrel-setup's command line and what it does without one: the player's
language, options, help and version, the association of replays with
zandrel (the Windows registry, the desktop's MIME defaults), and the
wait for Enter in a console of its own."""

import os
import shutil
import subprocess
import sys
import time

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_runs  # noqa: E402
from e2e_setup import (  # noqa: E402
    ARGS, BACKUP, CHOOSE, CHOOSE_DESKTOP, CLASH, CONFIRM, CONFIRM_EN, DEFAULT_STAYS,
    DEFAULT_UNNAMED, DESKTOP_MISSING, DESKTOP_SET, DESKTOP_SET_EN, DRY_RUN, EN_ACTIONS, HELP,
    NOT_DEFAULT, PRESS_ENTER, REGISTERED, REGISTERED_EN, UNKNOWN_OPTION, SETTINGS_UNWRITABLE, TOOL_FAILED,
    OTHER_COPY,
    UK_ACTIONS, UNREGISTERED, UPDATED, USAGE, main, project_version, SetupTest, dry_table, table)


class SetupOptionsTest(SetupTest):
    def test_the_players_language(self):
        """Ukrainian for Ukrainian, Russian for Russian, Belarusian, Kazakh
        and C, English for every other language, by the variables as gettext
        reads them."""
        m = self.machine
        if m.wine:
            self.skipTest("the Linux variables; Windows's language id is a unit test's")
        named, rows, old, _ = self.lay_out_clients()
        self.write_paths(old)
        english_rows = []
        for version, region, path, action in rows:
            for russian, english in EN_ACTIONS:
                action = action.replace(russian, english)
            english_rows.append((version, region.replace("Мир танков", "Mir Tankov"), path,
                                 action))
        english = (dry_table(english_rows, "Game clients found:",
                         ("Version", "Region", "Path", "Row in wot_paths.ini"))
                   + ["Dry run; the file was not changed: " + m.windows(m.paths_file)],
                   ["Error: unknown option --bad",
                    "Usage: zandrel-setup [--dry-run] [--] [folder...]",
                    "       zandrel-setup --register | --unregister | --help | --version"])
        russian = (dry_table(rows) + [DRY_RUN + m.windows(m.paths_file)],
                   [UNKNOWN_OPTION + "--bad", *USAGE])
        ukrainian_rows = []
        for version, region, path, action in rows:
            for russian_action, ukrainian_action in UK_ACTIONS:
                action = action.replace(russian_action, ukrainian_action)
            ukrainian_rows.append((version, region, path, action))
        ukrainian = (dry_table(ukrainian_rows, "Знайдені клієнти гри:",
                           ("Версія", "Регіон", "Шлях", "Рядок у wot_paths.ini"))
                     + ["Пробний запуск, файл не змінено: " + m.windows(m.paths_file)],
                     ["Помилка: невідомий параметр --bad",
                      "Використання: zandrel-setup [--dry-run] [--] [тека...]",
                      "              zandrel-setup --register | --unregister | --help | --version"])
        for env, (report, error) in [({"LC_ALL": "", "LANG": "en_US.UTF-8"}, english),
                                     ({"LANGUAGE": "de:ru"}, russian),
                                     ({"LANGUAGE": "de:en"}, english),
                                     ({"LC_ALL": "", "LANG": "uk_UA.UTF-8"}, ukrainian),
                                     ({"LC_ALL": "", "LANGUAGE": "kk", "LANG": "de_DE"}, russian),
                                     ({"LC_ALL": "C"}, russian),
                                     ({"LC_ALL": ""}, russian)]:
            with self.subTest(env=env):
                self.expect_output(m.run("--dry-run", m.windows(named), env=env), report)
                result = m.run("--bad", env=env)
                self.assertEqual(result.stderr.decode("cp866" if m.wine else "utf-8"),
                                 "".join(line + m.line_end for line in error))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.read(m.paths_file), old)

    def test_options_that_do_not_go_together_are_refused_and_nothing_is_written(self):
        """A dry run writes nothing: not the paths file, nor the registry."""
        m = self.machine
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        if m.wine:
            m.classes_touched()
        folder = m.windows(named)
        for args, lines in [(["--bad", folder], [UNKNOWN_OPTION + "--bad", *USAGE]),
                            ([folder, "-x"], [UNKNOWN_OPTION + "-x", *USAGE]),
                            (["--register", "--unregister"], [CLASH, *USAGE]),
                            (["--dry-run", "--register"], [CLASH, *USAGE]),
                            (["--unregister", folder, "--dry-run"], [CLASH, *USAGE])]:
            with self.subTest(args=args):
                result = m.run(*args)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, m.console(lines))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.read(m.paths_file), old)
                self.assertEqual(sorted(os.listdir(m.app)),
                                 sorted([os.path.basename(m.exe), "wot_paths.ini",
                                         os.path.basename(m.launcher)]))
                if m.wine:
                    self.assertIsNone(self.query("Zandrel.Replay"))
                    self.assertIsNone(self.query(".wotreplay"))

    def test_help_and_version_say_and_change_nothing(self):
        m = self.machine
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        paths = m.windows(m.paths_file)
        help_lines = HELP + ["Файл путей: " + paths,
                             "Прежний файл путей сохраняется в " + paths + ".bak"]
        for args, lines in [(["--help"], help_lines), (["-h", m.windows(named)], help_lines),
                            (["--register", "--help"], help_lines),
                            (["--version"], ["zandrel-setup " + project_version()])]:
            with self.subTest(args=args):
                result = m.run(*args)
                self.expect_output(result, lines)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(self.read(m.paths_file), old)
                self.assertEqual(sorted(os.listdir(m.app)),
                                 sorted([os.path.basename(m.exe), "wot_paths.ini",
                                         os.path.basename(m.launcher)]))

    def test_a_folder_that_starts_with_a_dash_after_the_end_of_options(self):
        m = self.machine
        odd = os.path.join(self.scratch, "-games")
        os.makedirs(odd)
        m.client(os.path.join(odd, "WoT"), "1.20.0.0", "EU")
        self.write_paths(b"")
        result = m.run("--dry-run", "--", m.windows(odd))
        exe = m.windows(os.path.join(odd, "WoT", "WorldOfTanks.exe"))
        self.expect_output(result, dry_table([("1.20.0.0", "EU", exe, "добавлена")])
                           + [DRY_RUN + m.windows(m.paths_file)])
        self.assertEqual(self.read(m.paths_file), b"")

    def query(self, key, value=None):
        args = ["reg", "query", "HKCU\\Software\\Classes\\" + key]
        args += ["/ve"] if value is None else ["/v", value]
        done = self.machine.wine_tool(*args)
        if done.returncode != 0:
            return None
        for line in done.stdout.decode("cp437").splitlines():
            parts = line.split("    ")
            if len(parts) >= 3 and parts[2].startswith("REG_"):
                return parts[3] if len(parts) > 3 else ""
        return ""

    def test_register_and_unregister_under_windows(self):
        if not self.machine.wine:
            self.skipTest("the Windows registry")
        m = self.machine
        m.classes_touched()
        # The player's own choice for the Lesta type stays his, however long.
        own = "Tanki.Replay" + "." * 300
        done = m.wine_tool("reg", "add", "HKCU\\Software\\Classes\\.mtreplay", "/ve", "/d",
                           own, "/f")
        self.assertEqual(done.returncode, 0)
        launcher = m.windows(m.launcher)
        self.expect_output(m.run("--register"), [NOT_DEFAULT["ru"] + launcher,
                                                 DEFAULT_STAYS["ru"] % ".mtreplay" + own]
                           + CHOOSE["ru"])
        self.assertEqual(self.query("Zandrel.Replay\\shell\\open\\command"),
                         '"%s" "%%1"' % launcher)
        self.assertEqual(self.query("Zandrel.Replay\\DefaultIcon"), launcher + ",0")
        self.assertEqual(self.query(".wotreplay"), "Zandrel.Replay")
        self.assertEqual(self.query(".mtreplay"), own)
        for extension in [".wotreplay", ".mtreplay"]:
            self.assertEqual(self.query(extension + "\\OpenWithProgids", "Zandrel.Replay"), "")
        # Moved: registering again names the new place.
        moved = os.path.join(self.scratch, "moved")
        shutil.copytree(m.app, moved)
        m.exe, m.app = os.path.join(moved, os.path.basename(m.exe)), moved
        m.launcher = os.path.join(moved, os.path.basename(m.launcher))
        self.expect_output(m.run("--register"), [NOT_DEFAULT["ru"] + m.windows(m.launcher),
                                                 DEFAULT_STAYS["ru"] % ".mtreplay" + own]
                           + CHOOSE["ru"])
        self.assertEqual(self.query("Zandrel.Replay\\shell\\open\\command"),
                         '"%s" "%%1"' % m.windows(m.launcher))
        self.expect_output(m.run("--unregister"), [UNREGISTERED + m.windows(m.launcher)])
        self.assertIsNone(self.query("Zandrel.Replay"))
        self.assertIsNone(self.query(".wotreplay"))
        self.assertIsNone(self.query(".mtreplay\\OpenWithProgids", "Zandrel.Replay"))
        self.assertEqual(self.query(".mtreplay"), own)

    def test_unregister_from_a_second_copy_leaves_the_registered_one(self):
        """A second copy's --unregister leaves the copy replays open with as it
        is and names it; that copy's own --unregister removes it."""
        if not self.machine.wine:
            self.skipTest("the Windows registry")
        m = self.machine
        m.classes_touched()
        first = m.windows(m.launcher)
        self.expect_output(m.run("--register"), [REGISTERED + first, CONFIRM])
        command = '"%s" "%%1"' % first
        second = os.path.join(self.scratch, "second")
        shutil.copytree(m.app, second)
        own = m.exe
        m.exe = os.path.join(second, os.path.basename(own))
        self.expect_output(m.run("--unregister"), [OTHER_COPY + first])
        self.assertEqual(self.query("Zandrel.Replay\\shell\\open\\command"), command)
        self.assertEqual(self.query(".wotreplay"), "Zandrel.Replay")
        m.exe = own
        self.expect_output(m.run("--unregister"), [UNREGISTERED + first])
        self.assertIsNone(self.query("Zandrel.Replay"))

    def test_a_choice_made_in_explorer_is_named_with_how_to_choose_zandrel(self):
        """Explorer's UserChoice outranks our ProgId: where it names another
        program, the closing lines say which stays the default and how to
        choose Zandrel; where it names ours, replays open with Zandrel."""
        if not self.machine.wine:
            self.skipTest("the Windows registry")
        m = self.machine
        m.classes_touched()
        choice = ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\"
                  ".wotreplay\\UserChoice")
        viewer = "HKCU\\Software\\Classes\\Test.ReplayViewer"
        m.keys += [choice, viewer]
        launcher = m.windows(m.launcher)
        for args in [("add", viewer, "/ve", "/d", "Replay Viewer", "/f")]:
            self.assertEqual(m.wine_tool("reg", *args).returncode, 0)
        for language, locale in [("ru", "ru_RU.UTF-8"), ("en", "en_US.UTF-8")]:
            registered = {"ru": [REGISTERED + launcher, CONFIRM],
                          "en": [REGISTERED_EN + launcher, CONFIRM_EN]}[language]
            for chosen, said in [
                    ("Test.ReplayViewer", [NOT_DEFAULT[language] + launcher,
                                           DEFAULT_STAYS[language] % ".wotreplay"
                                           + "Replay Viewer"] + CHOOSE[language]),
                    # A ProgId without a friendly name is named by itself.
                    ("Applications\\viewer.exe", [NOT_DEFAULT[language] + launcher,
                                                  DEFAULT_STAYS[language] % ".wotreplay"
                                                  + "Applications\\viewer.exe"]
                     + CHOOSE[language]),
                    ("zandrel.replay", registered),
                    (None, registered)]:
                with self.subTest(language=language, chosen=chosen):
                    if chosen is None:
                        m.wine_tool("reg", "delete", choice, "/f")
                    else:
                        done = m.wine_tool("reg", "add", choice, "/v", "ProgId", "/d", chosen,
                                           "/f")
                        self.assertEqual(done.returncode, 0)
                    self.expect_output(m.run("--register", env={"LC_ALL": locale}), said)
                    # The choice is the player's: never written.
                    done = m.wine_tool("reg", "query", choice, "/v", "ProgId")
                    self.assertEqual(done.returncode != 0, chosen is None)

    def test_register_on_linux_names_the_entries_that_stay_the_default(self):
        """After `xdg-mime default`, each type is asked of `xdg-mime query
        default`: where a desktop's own settings keep another entry, the
        closing lines name it and say how to choose Zandrel."""
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        m = self.machine
        data = os.path.join(self.scratch, "data")
        # Wine declared a type for .wotreplay: it is set and asked too.
        os.makedirs(os.path.join(data, "mime", "packages"))
        open(os.path.join(data, "mime", "packages", "x-wine-extension-wotreplay.xml"),
             "w").close()
        tools = os.path.join(self.scratch, "tools")
        os.makedirs(tools)
        calls, answers = os.path.join(self.scratch, "calls"), os.path.join(self.scratch, "answers")
        with open(os.path.join(tools, "xdg-mime"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n'
                    'if [ "$1" = query ]; then sed -n "s|^$3=||p" "%s"; fi\n' % (calls, answers))
        os.chmod(os.path.join(tools, "xdg-mime"), 0o755)
        env = {"XDG_DATA_HOME": data, "PATH": tools + ":" + os.environ["PATH"]}
        ours, wine = "application/x-wot-replay", "application/x-wine-extension-wotreplay"
        # Without our desktop entry nothing is set, not even Wine's type.
        self.expect_output(m.run("--register", env=env), [DESKTOP_MISSING])
        self.assertFalse(os.path.exists(calls))
        os.makedirs(os.path.join(data, "applications"))
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"),
                     os.path.join(data, "applications"))
        for language, locale in [("ru", "ru_RU.UTF-8"), ("en", "en_US.UTF-8")]:
            registered = {"ru": DESKTOP_SET, "en": DESKTOP_SET_EN}[language] + m.launcher
            stays = DEFAULT_STAYS[language]
            for answered, said in [
                    ({ours: "zandrel.desktop", wine: "zandrel.desktop"}, [registered]),
                    ({ours: "zandrel.desktop", wine: "wine-extension-wotreplay.desktop"},
                     [NOT_DEFAULT[language] + m.launcher,
                      stays % wine + "wine-extension-wotreplay.desktop"]
                     + CHOOSE_DESKTOP[language][:1] + [CHOOSE_DESKTOP[language][1] + wine]),
                    ({ours: "org.kde.ark.desktop", wine: ""},
                     [NOT_DEFAULT[language] + m.launcher, stays % ours + "org.kde.ark.desktop",
                      DEFAULT_UNNAMED[language] % wine] + CHOOSE_DESKTOP[language][:1]
                     + [CHOOSE_DESKTOP[language][1] + ours + " " + wine])]:
                with self.subTest(language=language, answered=answered):
                    with open(answers, "w") as f:
                        f.write("".join("%s=%s\n" % pair for pair in answered.items()))
                    if os.path.exists(calls):
                        os.remove(calls)
                    self.expect_output(m.run("--register", env=dict(env, LC_ALL=locale)), said)
                    with open(calls) as f:
                        self.assertEqual(f.read().splitlines(),
                                         ["default zandrel.desktop %s %s" % (ours, wine),
                                          "query default " + ours, "query default " + wine])

    def test_register_on_linux_makes_the_desktop_entry_the_default(self):
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        env = {"XDG_DATA_HOME": os.path.join(self.scratch, "data"),
               "XDG_CONFIG_HOME": os.path.join(self.scratch, "config")}
        os.makedirs(env["XDG_CONFIG_HOME"])
        self.expect_output(self.machine.run("--register", env=env), [DESKTOP_MISSING])
        # Installed in a prefix the desktop does not search (/opt/zandrel, say),
        # the entry opens nothing: no default is set, and the player is told.
        m = self.machine
        prefix = os.path.join(self.scratch, "opt")
        os.makedirs(os.path.join(prefix, "share", "applications"))
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"),
                     os.path.join(prefix, "share", "applications"))
        shutil.copytree(m.app, os.path.join(prefix, "lib", "zandrel"))
        m.app = os.path.join(prefix, "lib", "zandrel")
        m.exe, m.launcher = os.path.join(m.app, "zandrel-setup"), os.path.join(m.app, "zandrel")
        self.expect_output(m.run("--register", env=env), [DESKTOP_MISSING])
        self.assertFalse(os.path.exists(os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")))
        applications = os.path.join(env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"), applications)
        self.expect_output(self.machine.run("--register", env=env),
                           [DESKTOP_SET + self.machine.launcher])
        done = subprocess.run(["xdg-mime", "query", "default", "application/x-wot-replay"],
                              stdout=subprocess.PIPE, env=dict(os.environ, **env), timeout=60)
        self.assertEqual(done.stdout.decode().strip(), "zandrel.desktop")
        # Undone in the file xdg-mime wrote: the type opens with Zandrel no more.
        mimeapps = os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")
        self.assertIn(b"application/x-wot-replay=zandrel.desktop\n", self.read(mimeapps))
        self.expect_output(self.machine.run("--unregister", env=env),
                           [UNREGISTERED + self.machine.launcher])
        self.assertEqual(self.read(mimeapps), b"\n[Default Applications]\n")

    def test_register_on_linux_fails_in_its_own_words(self):
        """xdg-mime's own messages are never shown. A configuration folder
        that cannot be written (here a file in its place) ends the run with
        exit 1 and our message, before xdg-mime is run: it would write
        nothing and end with 0. A failing xdg-mime ends it with exit 1 too."""
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        m = self.machine
        data = os.path.join(self.scratch, "data")
        os.makedirs(os.path.join(data, "applications"))
        shutil.copy2(os.path.join(ARGS.source, "data", "linux", "zandrel.desktop"),
                     os.path.join(data, "applications"))
        config_file = os.path.join(self.scratch, "config-is-a-file")
        open(config_file, "w").close()
        config = os.path.join(self.scratch, "config")
        os.makedirs(config)
        cases = [("a file for a folder", config_file, 0,
                  [SETTINGS_UNWRITABLE, config_file], False),
                 ("xdg-mime fails", config, 4, [TOOL_FAILED], True)]
        for name, folder, tool_code, said, ran in cases:
            with self.subTest(name):
                tools = os.path.join(self.scratch, name, "tools")
                os.makedirs(tools)
                calls = os.path.join(self.scratch, name, "calls")
                with open(os.path.join(tools, "xdg-mime"), "w") as f:
                    f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n'
                            'echo "xdg-mime: raw complaint" >&2\n'
                            'echo "raw output"\nexit %d\n' % (calls, tool_code))
                os.chmod(os.path.join(tools, "xdg-mime"), 0o755)
                env = {"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": folder,
                       "PATH": tools + ":" + os.environ["PATH"]}
                result = m.run("--register", env=env)
                self.expect_output(result, said, 1)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(os.path.exists(calls), ran)

    def test_unregister_on_linux_takes_zandrel_out_of_mimeapps_list(self):
        """Our entry leaves each type's line of Default Applications and Added
        Associations, a line left empty goes; other programs' lines, the
        other groups and the blank lines stay byte for byte. xdg-mime is
        not needed for it."""
        if self.machine.wine:
            self.skipTest("the desktop's MIME defaults")
        config = os.path.join(self.scratch, "config")
        os.makedirs(config)
        mimeapps = os.path.join(config, "mimeapps.list")
        with open(mimeapps, "wb") as f:
            f.write(b"\n[Default Applications]\n"
                    b"application/x-wot-replay=zandrel.desktop\n"
                    b"text/plain=org.gnome.gedit.desktop\n"
                    b"application/x-wine-extension-wotreplay=zandrel.desktop;"
                    b"wine-extension-wotreplay.desktop;\n"
                    b"\n[Added Associations]\n"
                    b"application/x-wot-replay=zandrel.desktop;org.kde.ark.desktop;\n"
                    b"image/png=zandrel.desktop.old;\n"
                    b"\n[Removed Associations]\n"
                    b"application/x-wot-replay=zandrel.desktop;\n")
        tools = os.path.join(self.scratch, "tools")
        os.makedirs(tools)
        calls = os.path.join(self.scratch, "calls")
        with open(os.path.join(tools, "xdg-mime"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % calls)
        os.chmod(os.path.join(tools, "xdg-mime"), 0o755)
        env = {"XDG_CONFIG_HOME": config, "XDG_DATA_HOME": os.path.join(self.scratch, "data"),
               "PATH": tools + ":" + os.environ["PATH"]}
        expected = (b"\n[Default Applications]\n"
                    b"text/plain=org.gnome.gedit.desktop\n"
                    b"application/x-wine-extension-wotreplay=wine-extension-wotreplay.desktop;\n"
                    b"\n[Added Associations]\n"
                    b"application/x-wot-replay=org.kde.ark.desktop;\n"
                    b"image/png=zandrel.desktop.old;\n"
                    b"\n[Removed Associations]\n"
                    b"application/x-wot-replay=zandrel.desktop;\n")
        for run in ["first", "again"]:
            with self.subTest(run):
                self.expect_output(self.machine.run("--unregister", env=env),
                                   [UNREGISTERED + self.machine.launcher])
                self.assertEqual(self.read(mimeapps), expected)
        self.assertFalse(os.path.exists(calls))

    def test_without_arguments_it_does_everything(self):
        named, rows, old, new = self.lay_out_clients()
        self.write_paths(old)
        m = self.machine
        # Without a named folder the first client is not found.
        rows = rows[1:]
        if m.wine:
            m.classes_touched()
            register = [REGISTERED + m.windows(m.launcher), CONFIRM]
        else:
            register = [DESKTOP_MISSING]
        # From a script or a shell's console it does not wait.
        result = m.run()
        self.expect_table_and_update(result, rows, after=register)
        self.assertEqual(self.read(m.paths_file), new)

    def test_with_a_console_of_its_own_it_waits_for_enter(self):
        """As after a double click: the window stays until Enter, also after
        an error; a double click on the program itself does everything."""
        m = self.machine
        self.write_paths(b"1.26.0.0=g:\\x.exe\r\n")
        if m.wine:
            m.classes_touched()
            registered = [REGISTERED + m.windows(m.launcher), CONFIRM]
        else:
            registered = [DESKTOP_MISSING]
        for args, code, last in [(["--dry-run"], 0, []), (["--bad"], 2, []),
                                 ([], 0, registered)]:
            with self.subTest(args=args):
                shown, exit_code, waited = self.run_with_own_console(args)
                self.assertTrue(shown.endswith(m.console(last + [PRESS_ENTER])), shown)
                self.assertTrue(waited, "ended before Enter")
                self.assertEqual(exit_code, code)

    def test_from_the_menu_without_a_terminal_it_shows_its_result_in_a_dialog(self):
        """Started by its desktop entry: no terminal, a graphical session.
        What it would have written, its report or its error, goes to the
        first dialog tool, as an information or an error; with no tool
        there, to standard output after all."""
        m = self.machine
        if m.wine:
            self.skipTest("the Linux desktop")
        named, _, old, _ = self.lay_out_clients()
        self.write_paths(old)
        tools = os.path.join(self.scratch, "tools")
        records = os.path.join(self.scratch, "dialogs")
        os.makedirs(records)
        os.makedirs(tools)
        for name in ["zenity", "kdialog"]:
            with open(os.path.join(tools, name), "w") as f:
                f.write('#!/bin/sh\nprintf "%%s\\0" "$@" > "%s/%s"\n' % (records, name))
            os.chmod(os.path.join(tools, name), 0o755)
        report = m.run("--dry-run", named)
        self.assertEqual(report.returncode, 0)
        usage = m.run("--bad")
        session = {"DISPLAY": ":0", "PATH": tools}
        for args, path, code, expected in [
                (["--dry-run", named], tools, 0,
                 {"zenity": ["--info", "--no-markup", "--title=Zandrel",
                             "--text=" + report.stdout.decode().rstrip("\n")]}),
                (["--bad"], tools, 2,
                 {"zenity": ["--error", "--no-markup", "--title=Zandrel",
                             "--text=" + usage.stderr.decode().rstrip("\n")]}),
                (["--dry-run", named], os.path.join(self.scratch, "none"), 0, {})]:
            with self.subTest(args=args, path=path):
                for name in os.listdir(records):
                    os.remove(os.path.join(records, name))
                result = m.run(*args, env=dict(session, PATH=path))
                self.assertEqual(result.returncode, code, result.stderr)
                deadline = time.monotonic() + 15
                while expected and not os.listdir(records) and time.monotonic() < deadline:
                    time.sleep(0.05)
                shown = {}
                for name in os.listdir(records):
                    with open(os.path.join(records, name), "rb") as f:
                        shown[name] = f.read().decode().split("\0")[:-1]
                self.assertEqual(shown, expected)
                self.assertEqual(result.stdout, b"" if expected else report.stdout)
                self.assertEqual(self.read(m.paths_file), old)

    def run_with_own_console(self, args):
        """Runs the program as the file manager would start it: in a Windows
        console of its own, or leading its own session on a terminal. Returns
        the console bytes, the exit code, and whether it waited for Enter."""
        m = self.machine
        prompt = m.console([PRESS_ENTER])
        if m.wine:
            _, shown, code, waited = e2e_runs.run_in_own_console(
                [m.wine, ARGS.own_console, m.windows(m.exe), *args], self.scratch,
                dict(os.environ, LC_ALL="ru_RU.UTF-8", LANGUAGE=""),
                lambda shown: shown.endswith(prompt), 60)
            return shown, code, waited
        # No desktop entry installed on this machine may answer the register.
        env = {k: v for k, v in os.environ.items()
               if k not in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "LANGUAGE", "LC_MESSAGES")}
        env.update(LC_ALL="ru_RU.UTF-8", HOME=m.home, XDG_DATA_DIRS=os.path.join(self.scratch, "none"))
        return e2e_runs.run_on_terminal([m.exe, *args], env, prompt, b"\n", 60)


if __name__ == "__main__":
    main()
