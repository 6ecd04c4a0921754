#!/usr/bin/env python3
"""zandrel --list: a folder of replays at a glance, newest first, with the
client each would start, the result where the replay holds one, a footer of
counts, and the same facts as JSON lines; nothing started, nothing written."""

import csv
import json
import os
import re
import shutil
import struct
import sys

# The shared part of the end-to-end tests, imported without leaving a
# bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e_launcher import ARGS, main, ProgramTest  # noqa: E402


def battle(version, when, vehicle, map_name):
    return ('{"clientVersionFromXml": "World\\u00a0of\\u00a0Tanks v.%s #1", "dateTime": "%s", '
            '"playerName": "Me", "playerVehicle": "%s", "mapDisplayName": "%s"}'
            % (version, when, vehicle, map_name)).encode()


def release(version):
    """The release a version belongs to, as the choice groups versions: from
    1.0 on its first three numbers, before it its first four, and the text
    after them; None for a text without numbers."""
    match = re.match(r"(\d+(?:\.\d+)*)(.*)$", version)
    if not match:
        return None
    numbers = [int(n) for n in match.group(1).split(".")]
    count = 3 if numbers[0] >= 1 else 4
    numbers = (numbers + [0] * count)[:count]
    return tuple(numbers), match.group(2).lower()


def header_facts(path):
    """What a real replay's first block says: its JSON object, or None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x12\x32\x34\x11":
        return None
    size = struct.unpack("<I", data[8:12])[0]
    try:
        return json.loads(data[12:12 + size].decode("utf-8"))
    except ValueError:
        return None


def replay(first, results=None):
    """A replay as the game writes it, with the results block when the
    player stayed to the end: the personal results' team, the winner's."""
    if results is None:
        return b"\x12\x32\x34\x11" + struct.pack("<II", 1, len(first)) + first + b"\x00\x01"
    team, winner = results
    second = ('[{"arenaUniqueID": 1, "personal": {"5137": {"team": %d, "damageDealt": 10}}, '
              '"common": {"winnerTeam": %d, "finishReason": 1}}, {}]' % (team, winner)).encode()
    return (b"\x12\x32\x34\x11" + struct.pack("<II", 2, len(first)) + first
            + struct.pack("<I", len(second)) + second + b"\x00\x01")


class ListTest(ProgramTest):
    def test_a_folder_of_replays_at_a_glance(self):
        folder = os.path.join(self.scratch, "replays")
        for name, data in [
                ("won.wotreplay", replay(battle("0.9.14", "25.03.2016 21:10:04", "ussr-IS-3",
                                                "Steppes"), (1, 1))),
                ("lost.wotreplay", replay(battle("0.9.14", "26.03.2016 10:00:00", "uk-GB21",
                                                 "Ensk"), (2, 1))),
                ("draw.wotreplay", replay(battle("0.9.14", "24.03.2016 09:00:00", "ussr-T-54",
                                                 "Mines"), (1, 0))),
                ("left.wotreplay", replay(battle("0.9.14", "23.03.2016 09:00:00", "ussr-KV-1",
                                                 "Prokhorovka"))),
                ("newer.wotreplay", replay(battle("1.24.1.0", "01.01.2024 12:00:00", "ussr-R171",
                                                  "Ruinberg"))),
                ("notes.txt", b"not a replay")]:
            self.write(os.path.join("replays", name), data)
        self.program.write_paths_file("0.9.14={client}\n")
        missing = self.program.path_arg(os.path.join(self.scratch, "gone.wotreplay"))
        result = self.program.run("--list", self.program.path_arg(folder), missing)
        self.assertEqual(result.returncode, 0, result.stderr)
        client = "World of Tanks"
        text = result.stdout.decode("cp866" if self.program.wine else "utf-8")
        lines = text.replace("\r\n", "\n").split("\n")
        self.assertEqual(lines[:5], [
            "01.01.2024 Ruinberg    R171          -         1.24.1.0 WoT нет (ближ. 0.9.14)",
            "26.03.2016 Ensk        GB21          поражение 0.9.14 WoT   " + client,
            "25.03.2016 Steppes     IS-3          победа    0.9.14 WoT   " + client,
            "24.03.2016 Mines       T-54          ничья     0.9.14 WoT   " + client,
            "23.03.2016 Prokhorovka KV-1          -         0.9.14 WoT   " + client])
        self.assertIn("  не прочитан: Cannot open file", lines[5])
        self.assertEqual(lines[6:], ["", "Играет 4: " + self.program.path_arg(self.program.client),
                                     "Не играет ни один клиент: 1", ""])
        for line in lines:
            self.assertLessEqual(len(line), 79, line)
        # Nothing started, nothing written.
        self.assertEqual(self.program.received(timeout=0.5), None)
        self.assertFalse(os.path.exists(self.program.log))
        self.assertFalse(os.path.exists(self.program.handoff))

        result = self.program.run("--list", "--json", self.program.path_arg(folder))
        objects = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
        self.assertEqual([(o["map"], o["result"], o["version"], o["edition"]) for o in objects], [
            ("Ruinberg", None, "1.24.1.0", "wargaming"), ("Ensk", "defeat", "0.9.14", "wargaming"),
            ("Steppes", "victory", "0.9.14", "wargaming"), ("Mines", "draw", "0.9.14", "wargaming"),
            ("Prokhorovka", None, "0.9.14", "wargaming")])
        self.assertEqual(objects[0]["client"], None)
        self.assertEqual(objects[0]["nearest"], "0.9.14")
        self.assertEqual(objects[1]["client"], self.program.path_arg(self.program.client))
        self.assertEqual(objects[1]["tank"], "uk-GB21")
        self.assertEqual(objects[1]["date"], "26.03.2016 10:00:00")
        self.assertEqual(set(objects[1]), {"path", "date", "map", "tank", "player", "result",
                                           "version", "edition", "client", "nearest", "error"})

    def test_without_a_folder_the_clients_own_replays(self):
        replays = os.path.join(os.path.dirname(self.program.client), "replays")
        os.makedirs(replays)
        with open(os.path.join(replays, "r.mtreplay"), "wb") as f:
            f.write(replay(battle("0.9.14", "25.03.2016 21:10:04", "ussr-IS-3", "Steppes")))
        self.program.write_paths_file("0.9.14={client}\n")
        result = self.program.run("--list")
        text = result.stdout.decode("cp866" if self.program.wine else "utf-8")
        self.assertTrue(text.startswith("25.03.2016 Steppes     IS-3          -         0.9.14 МТ"),
                        text)

    def test_only_the_replays_a_client_plays_or_none_plays(self):
        # A folder with a Cyrillic name: on Windows the ANSI code page spells it.
        folder = os.path.join(self.scratch, "мои реплеи")
        self.write(os.path.join("мои реплеи", "played.wotreplay"),
                   replay(battle("0.9.14", "25.03.2016 21:10:04", "ussr-IS-3", "Steppes")))
        self.write(os.path.join("мои реплеи", "newer.wotreplay"),
                   replay(battle("1.24.1.0", "01.01.2024 12:00:00", "ussr-R171", "Ruinberg")))
        self.program.write_paths_file("0.9.14={client}\n")
        places = [self.program.path_arg(folder),
                  self.program.path_arg(os.path.join(self.scratch, "gone.wotreplay"))]
        for options, maps in [(["--playable"], ["Steppes"]),
                              (["--unplayable"], ["Ruinberg", None]),
                              (["--playable", "--unplayable"], ["Ruinberg", "Steppes", None]),
                              ([], ["Ruinberg", "Steppes", None])]:
            with self.subTest(options=options):
                result = self.program.run("--list", "--json", *options, *places)
                objects = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
                self.assertEqual([o["map"] for o in objects], maps)
        # The footer counts what is shown.
        result = self.program.run("--list", "--unplayable", *places)
        lines = result.stdout.decode("cp866" if self.program.wine else "utf-8").splitlines()
        self.assertEqual(len(lines), 4, lines)
        self.assertTrue(lines[0].startswith("01.01.2024 Ruinberg"), lines)
        self.assertIn("  не прочитан: ", lines[1])
        self.assertEqual(lines[2:], ["", "Не играет ни один клиент: 1"])
    def test_the_real_replays_as_their_headers_say(self):
        """Every real replay listed with the version, date, map and tank its
        header gives, and the client the choice gives it: the row of its
        version, else one of its release, else none."""
        if not ARGS.replays:
            self.skipTest("the real replays are absent: configure with -DZANDREL_REPLAYS_DIR")
        with open(os.path.join(ARGS.replays, "expected.tsv"), newline="") as f:
            expected = {row["file"]: row["version"] for row in csv.DictReader(f, delimiter="\t")}
        clients = {}
        for version in ["0.9.5", "0.9.15", "1.24.1.2"]:
            folder = os.path.join(self.scratch, "client " + version)
            os.makedirs(folder)
            clients[version] = os.path.join(folder, os.path.basename(self.program.client))
            shutil.copy2(ARGS.client, clients[version])
        with open(self.program.paths_file, "wb") as f:
            f.write("".join("%s=%s\r\n" % (version, self.program.path_arg(client))
                            for version, client in clients.items()).encode("cp1251"))
        result = self.program.run("--list", "--json", self.program.path_arg(ARGS.replays))
        self.assertEqual(result.returncode, 0, result.stderr)
        objects = {os.path.basename(o["path"].replace("\\", "/")): o
                   for o in (json.loads(line) for line in result.stdout.decode("utf-8").splitlines())}
        self.assertEqual(set(objects), {name for name in os.listdir(ARGS.replays)
                                        if name.endswith("replay")})
        for name, version in expected.items():
            with self.subTest(name=name):
                listed = objects[name]
                self.assertEqual(listed["version"], version or None)
                facts = header_facts(os.path.join(ARGS.replays, name))
                if facts is None:
                    continue
                self.assertEqual(listed["date"], facts.get("dateTime"))
                self.assertEqual(listed["tank"], facts.get("playerVehicle"))
                shown_map = facts.get("mapDisplayName")
                if shown_map is not None and self.program.wine:
                    try:
                        shown_map.encode("cp1251")
                    except UnicodeEncodeError:
                        shown_map = None
                self.assertEqual(listed["map"], shown_map or facts.get("mapName"))
                self.assertIsNone(listed["result"])  # the results block was cut away
                same = [v for v in clients if version and release(v) == release(version)]
                client = clients.get(version) or (clients[same[0]] if same else None)
                self.assertEqual(listed["client"],
                                 client and self.program.path_arg(client))


if __name__ == "__main__":
    main()
