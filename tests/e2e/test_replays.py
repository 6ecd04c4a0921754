#!/usr/bin/env python3
"""Replays as they come: every edition's, old ones without a version, damaged
or cut short, huge, at long paths, and devices or fifos in their place."""

import os
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import (  # noqa: E402
    ARGS, BANNER, EXE_NOT_FOUND, NO_SUITABLE_EXE, NOWHERE, PATH_TOO_LONG, REPLAY_NOT_FOUND, main,
    make_replay, ProgramTest)


class ReplayTest(ProgramTest):
    def test_old_header_gives_no_version_and_the_stamp_of_the_bare_name(self):
        self.write("20121228_2339_ussr.wotreplay",
                   make_replay(marker=b"\x10\x32\x34\x12"))
        result = self.program.run("20121228_2339_ussr.wotreplay")
        self.expect_messages(result, self.exe_not_found(self.report("20121228_2339_ussr.wotreplay", "",
                                                 "2012122823", self.program.row_file(NOWHERE)))
                              + self.hint(""), 1)

    def test_a_real_replay_by_its_bare_name(self):
        if not ARGS.replays:
            self.skipTest("the real replays are absent: configure with -DZANDREL_REPLAYS_DIR")
        name = "Rembel__20130421_2033_ussr-IS-3_28_desert.wotreplay"
        result = self.program.run(name, cwd=ARGS.replays)
        self.expect_messages(result, self.report(name, "", "2013042120", "")
                             + [NO_SUITABLE_EXE] + self.hint(""), 1)

    def test_bad_replays_end_with_nothing_lost(self):
        cases = [
            ("empty.wotreplay", b"", ""),
            ("short.wotreplay", b"\x12\x32\x34", ""),
            ("twelve.wotreplay", b"\x01\x02\x03\x04" + b"\x00" * 8, ""),
            ("nozero.wotreplay",
             b"\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff" + b"x" * 300000
             + b'"01.02.2012 04:05:06"', "2012020104"),
        ]
        for name, data, stamp in cases:
            with self.subTest(name=name):
                self.write(name, data)
                result = self.program.run(name)
                if stamp:  # a dated replay gets the second date row
                    self.expect_messages(result, self.exe_not_found(self.report(
                        name, "", stamp, self.program.row_file(NOWHERE)))
                         + self.hint("", read=False), 1)
                else:
                    self.expect_messages(result, self.success(name, "", stamp), 0)

    def test_a_huge_block_streams_through_little_memory(self):
        if self.program.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        path = self.write("huge.wotreplay",
                          b"\x12\x32\x34\x11\x01\x00\x00\x00\x00\x00\x00\x00"
                          + b"x" * (64 << 20) + b'"01.02.2012 04:05:06"')
        result = self.program.run(path, limit_memory=32 << 20)
        self.expect_messages(result, self.exe_not_found(self.report(path, "", "2012020104",
                                                 self.program.row_file(NOWHERE)))
                              + self.hint("", read=False), 1)

    def test_every_editions_replay_reads_its_version(self):
        for name, game, version in [
                ("lesta.mtreplay", "Мир танков", "1.30.0.0"),
                ("lesta escaped.mtreplay",
                 "\\u041c\\u0438\\u0440 \\u0442\\u0430\\u043d\\u043a\\u043e\\u0432",
                 "1.35.0.1"),
                ("china.wotreplay", "\\u5766\\u514b\\u4e16\\u754c", "0.9.10")]:
            with self.subTest(name=name):
                self.program.write_paths_file(version + "={client}\n")
                self.program.forget_received()
                path = self.versioned_replay(version, name, game)
                result = self.program.run(path)
                self.expect_messages(result, self.success(path, version, "2021041419"), 0)
                self.expect_started_with(path)

    def test_replays_at_paths_over_260_characters(self):
        # Five folders of 60 characters: 300 and more in all.
        deep = "/".join("%d" % i + "-folder of replays" * 4 for i in range(5))
        real = self.write(deep + "/r.wotreplay", make_replay())
        arg = self.program.path_arg(real)
        self.assertGreater(len(arg), 300)
        result = self.program.run(arg)
        used = self.used_path(arg, real)
        self.expect_messages(result, self.success(used, "0.9.14", "2016032521"), 0)
        self.expect_started_with(used)
        # A missing replay there is missing, not too long.
        missing = self.program.path_arg(os.path.join(os.path.dirname(real), "gone.wotreplay"))
        result = self.program.run(missing)
        self.expect_messages(result, [BANNER, REPLAY_NOT_FOUND + "\r\n" + missing], 1)

    def test_a_path_too_long_even_in_its_short_form(self):
        # Forty folders: their short names alone take 320 characters.
        real = self.write("/".join(["folder %02d" % i for i in range(40)]) + "/r.wotreplay",
                          make_replay())
        arg = self.program.path_arg(real)
        result = self.program.run(arg)
        if not self.program.wine:
            self.expect_messages(result, self.success(arg, "0.9.14", "2016032521"), 0)
            return
        self.expect_messages(result, [BANNER, PATH_TOO_LONG + "\r\n" + arg], 1)
        self.assertIsNone(self.program.received(timeout=1))

    def test_a_replay_that_is_a_device_or_a_fifo(self):
        self.linux_only()
        fifo = os.path.join(self.scratch, "fifo.wotreplay")
        os.mkfifo(fifo)
        for path in ["/dev/zero", fifo]:
            with self.subTest(path=path):
                result = self.program.run(path)
                self.expect_messages(result, [
                    BANNER, 'Cannot open file "%s". Not a regular file' % path], 1)

    def test_a_version_longer_than_any_real_one_is_none_and_costs_nothing(self):
        if self.program.wine or ARGS.sanitized:
            self.skipTest("needs an address-space limit")
        path = self.write("huge.wotreplay",
                          b"\x12\x32\x34\x11\x01\x00\x00\x00\x00\x00\x00\x00"
                          + b'{"clientVersionFromXml": "' + b"h" * (96 << 20)
                          + b'", "dateTime": "25.03.2016 21:10:04"}')
        result = self.program.run(path, limit_memory=32 << 20)
        self.expect_messages(result, self.report(path, "", "2016032521", "")
                             + [NO_SUITABLE_EXE] + self.hint("", read=False), 1)

    def test_a_header_not_read_whole_may_be_a_battle_still_recorded(self):
        """A replay cut short, as one still being recorded, or damaged: the
        choice goes on by what could be read, and when no client is found
        the hint says so, in place of the line for a replay without a
        version, or before the version the replay needs."""
        m = self.program
        whole = '{"dateTime": "25.03.2016 21:10:04", "vehicles": {"1": {"name": "ussr-IS-3"}}}'
        versioned = ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.2.3.0.0 #1", '
                     '"dateTime": "01.12.2026 20:00:00", "vehicles": {"1": {"name": "x"}}}')
        cut = make_replay(whole, tail=b"")[:12 + len(whole) - 20]
        cases = [
            ("recorded.wotreplay", cut, "", "2016032521", False),
            ("damaged.wotreplay", make_replay(whole.replace('"1":', '"1"')), "", "2016032521",
             False),
            ("foreign.wotreplay", make_replay(whole, marker=b"PK\x03\x04"), "", "2016032521",
             False),
            ("versioned.wotreplay", make_replay(versioned, tail=b"")[:-10], "2.3.0.0",
             "2026120120", False),
            # Whole, without a version: the date chose, as before.
            ("whole.wotreplay", make_replay(whole), "", "2016032521", True),
        ]
        for name, data, version, stamp, read in cases:
            path = m.path_arg(self.write(name, data))
            russian = (self.report(path, version, stamp, "") + [NO_SUITABLE_EXE]
                       + self.hint(version, "1.12.0.0", read=read))
            for locale, english in self.both_languages():
                with self.subTest(name=name, english=english):
                    result = m.run(path, locale=locale)
                    self.expect_messages(result, self.in_english(russian) if english else russian,
                                         1)


if __name__ == "__main__":
    main()
