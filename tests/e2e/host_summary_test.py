#!/usr/bin/env python3
"""What quorvel-host tells scripts and people, run as a user runs it.

  - --json: one JSON object on standard output and nothing else there, parsed back and checked
    against the example board's library and its planted variant;
  - every exit status, each with its JSON summary, and what the run leaves on disk;
  - the progress line: shown and wiped under a pseudo-terminal, absent from a pipe and with
    --quiet.

Usage: host_summary_test.py BIN_FOLDER SOURCE_FOLDER WORK_FOLDER
"""

import json
import os
import pty
import select
import shutil
import subprocess
import sys
import unittest

BIN = SOURCE = WORK = None


def host():
    return os.path.join(BIN, "quorvel-host")


def run(args, cwd, **kw):
    return subprocess.run([host(), "--headless"] + args, cwd=cwd, capture_output=True, text=True,
                          timeout=300, **kw)


def fresh(name):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(SOURCE, "examples", "Amplifier.PcbDoc"), folder)
    return folder


def read(path):
    with open(path, "rb") as f:
        return f.read()


class JsonSummary(unittest.TestCase):
    def test_one_object_telling_the_whole_run(self):
        folder = fresh("json")
        r = run(["--json", "--svg", "Amplifier.svg", "Amplifier.PcbDoc"], folder)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.count("\n"), 1, r.stdout)  # one line, and nothing else
        s = json.loads(r.stdout)
        library = os.path.join(folder, "Amplifier.PcbLib")
        self.assertEqual(s["program"], "quorvel-host")
        self.assertEqual(s["board"], "Amplifier.PcbDoc")
        self.assertEqual(s["command"], "BuildPCBLibrary")
        self.assertEqual(s["command_result"], 0)
        self.assertEqual(s["exit_status"], 0)
        self.assertEqual(s["exit_meaning"], "success")
        self.assertEqual(s["errors"], [])
        self.assertEqual(s["picture"], "Amplifier.svg")
        self.assertTrue(os.path.isfile(os.path.join(folder, "Amplifier.svg")))
        self.assertEqual(len(s["libraries"]), 1)
        lib = s["libraries"][0]
        self.assertEqual(lib["path"], library)
        self.assertEqual((lib["footprints"], lib["primitives"]), (5, 23))
        self.assertEqual(lib["primitives_by_kind"],
                         {"arc": 2, "pad": 9, "via": 1, "track": 5, "text": 4, "fill": 2})
        self.assertEqual(s["primitives_by_kind"], lib["primitives_by_kind"])
        # The library holds what the summary says: count its lines by keyword.
        kinds = {"arc": 0, "pad": 0, "via": 0, "track": 0, "text": 0, "fill": 0}
        for line in read(library).decode().splitlines():
            if line.startswith("  ") and line.split()[0] in kinds:
                kinds[line.split()[0]] += 1
        self.assertEqual(kinds, lib["primitives_by_kind"])
        self.assertEqual([f["name"] for f in s["footprints"]],
                         ["DIP8", "SO8", "HDR2", "FIDUCIAL", "so8"])
        dip = s["footprints"][0]
        self.assertEqual((dip["instances"], dip["variants"]), (2, 1))
        self.assertEqual(dip["built_from"],
                         {"designator": "U1", "side": "top", "rotation": 0, "x_mm": 25.4,
                          "y_mm": 50.8})
        # The example's second DIP8 is a planted variant: on the bottom, with two pads only.
        self.assertEqual(len(s["variants"]), 1)
        v = s["variants"][0]
        self.assertEqual(v["name"], "DIP8")
        self.assertEqual([(i["designator"], i["side"], i["rotation"]) for i in v["instances"]],
                         [("U2", "bottom", 90)])
        types = [(d["type"], d.get("kind"), d.get("name")) for d in v["instances"][0]["differences"]]
        self.assertIn(("count", "pad", None), types)
        self.assertIn(("added", "pad", "2"), types)
        moved = [d for d in v["instances"][0]["differences"] if d["type"] == "moved"]
        self.assertEqual(len(moved), 1)
        self.assertAlmostEqual(moved[0]["dx_mm"], 3.429, places=6)
        for d in v["instances"][0]["differences"]:
            self.assertTrue(d["description"], d)
        self.assertEqual(s["not_carried"], {})
        self.assertEqual(s["tolerance"], {"length_mm": 0, "angle_deg": 0})
        t = s["time"]
        self.assertGreaterEqual(t["total_s"], t["load_s"] + t["command_s"])
        self.assertGreater(s["editor_calls"], 0)
        self.assertGreater(s["peak_memory_kib"], 0)

    def test_the_summary_line_and_the_report_say_the_same_without_json(self):
        folder = fresh("report")
        r = run(["--report", "Amplifier.PcbDoc"], folder)
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stdout.splitlines()
        self.assertEqual(lines[:3], [
            "BuildPCBLibrary returned 0",
            "Library %s: 5 footprints, 23 primitives" % os.path.join(folder, "Amplifier.PcbLib"),
            'Footprints whose instances differ: "DIP8" (1 of 2); --report tells how'])
        self.assertEqual(lines[3], "Board Amplifier.PcbDoc: 5 footprint names, 6 components")
        self.assertEqual(lines[4], '  "DIP8": 2 instances, the library takes U1 (top, 0 deg)')
        self.assertEqual(lines[5], "    U2 (bottom, 90 deg) differs:")
        self.assertIn("      pads: 4 -> 2", lines)
        self.assertIn('      pad "2" added', lines)
        self.assertEqual(lines[-1], "Not carried from Amplifier.PcbDoc: nothing")


class ExitStatuses(unittest.TestCase):
    """Each status with the run that earns it; the JSON summary says the same."""

    def test_every_status_and_what_the_run_leaves(self):
        # The library of a run that went well.
        folder = fresh("status")
        self.assertEqual(run(["Amplifier.PcbDoc"], folder).returncode, 0)
        expected_library = read(os.path.join(folder, "Amplifier.PcbLib"))
        cases = [
            ("success", [], "Amplifier.PcbDoc", 0, "success", True),
            ("an unknown option", ["--frobnicate"], "Amplifier.PcbDoc", 1, "bad-input", False),
            ("a missing board", [], "Missing.PcbDoc", 1, "bad-input", False),
            ("a module that cannot be loaded", ["--module", "/no/such/Quorvel.so"],
             "Amplifier.PcbDoc", 2, "module-not-loaded", False),
            ("a board copy that cannot be written",
             ["--save-board-as", "/no/such/folder/Copy.PcbDoc"], "Amplifier.PcbDoc", 3,
             "not-written", True),
            ("a picture that cannot be written", ["--svg", "/no/such/folder/x.svg"],
             "Amplifier.PcbDoc", 3, "not-written", True),
            ("a failed host process", ["--fail-process", "PCB:Zoom"], "Amplifier.PcbDoc", 4,
             "process-failed", False),
            ("an editor call made to fail", ["--fail-call", "PcbApi_QueryPad"],
             "Amplifier.PcbDoc", 5, "call-failed", False),
            ("an internal error once the board is read", ["--internal-error-at", "loaded"],
             "Amplifier.PcbDoc", 7, "internal-error", False),
            ("an internal error before the library is saved", ["--internal-error-at", "built"],
             "Amplifier.PcbDoc", 7, "internal-error", False),
            ("an internal error after it was saved", ["--internal-error-at", "saved"],
             "Amplifier.PcbDoc", 7, "internal-error", True),
        ]
        for label, args, board, status, meaning, library in cases:
            with self.subTest(label):
                folder = fresh("status")
                plain = run(args + [board], folder)
                self.assertEqual(plain.returncode, status, plain.stderr)
                if status != 0:
                    self.assertIn("quorvel-host: ", plain.stderr)
                lib = os.path.join(folder, "Amplifier.PcbLib")
                # A library is whole or absent: one the run did not finish is removed.
                self.assertEqual(os.path.exists(lib), library, os.listdir(folder))
                if library:
                    self.assertEqual(read(lib), expected_library)
                self.assertEqual(sorted(f for f in os.listdir(folder) if f.endswith(".PcbLib")),
                                 ["Amplifier.PcbLib"] if library else [])
                folder = fresh("status")
                r = run(["--json"] + args + [board], folder)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertEqual(r.stdout.count("\n"), 1, r.stdout)
                s = json.loads(r.stdout)
                self.assertEqual((s["exit_status"], s["exit_meaning"]), (status, meaning))
                self.assertEqual(bool(s["errors"]), status != 0, s["errors"])
                for e in s["errors"]:
                    self.assertIn(e, r.stderr)

    def test_help_names_every_status(self):
        r = subprocess.run([host(), "--help"], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0)
        text = r.stdout[r.stdout.index("Exit status:"):]
        for status in range(8):
            self.assertIn("\n  %d  " % status, text)


def on_terminal(args, cwd):
    """Runs the host with its standard error on a pseudo-terminal; (status, terminal bytes,
    standard output)."""
    master, slave = pty.openpty()
    p = subprocess.Popen([host(), "--headless"] + args, cwd=cwd, stdout=subprocess.PIPE,
                         stderr=slave, stdin=subprocess.DEVNULL)
    os.close(slave)
    terminal, out = b"", b""
    open_ends = {master, p.stdout.fileno()}
    while open_ends:
        ready, _, _ = select.select(list(open_ends), [], [], 120)
        if not ready:
            p.kill()
            raise RuntimeError("the host wrote nothing for two minutes")
        for fd in ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the terminal's other side closed
                chunk = b""
            if not chunk:
                open_ends.discard(fd)
            elif fd == master:
                terminal += chunk
            else:
                out += chunk
    p.wait()
    p.stdout.close()
    os.close(master)
    return p.returncode, terminal, out


def screen(data):
    """The lines a terminal shows after `data`: carriage returns go back to a line's start."""
    lines, line, column = [], [], 0
    for ch in data.decode("utf-8", "replace").replace("\r\n", "\n"):
        if ch == "\n":
            lines.append("".join(line).rstrip())
            line, column = [], 0
        elif ch == "\r":
            column = 0
        else:
            if column < len(line):
                line[column] = ch
            else:
                line.append(ch)
            column += 1
    lines.append("".join(line).rstrip())
    return [l for l in lines if l]


class ProgressLine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = os.path.join(WORK, "progress")
        shutil.rmtree(cls.folder, ignore_errors=True)
        os.makedirs(cls.folder)
        # 400 components of 60 footprints, 40 primitives each, on both sides.
        lines = ["QuorvelPcb 1 board"]
        for c in range(400):
            lines.append('component Pattern="F%d" X=%d Y=%d Layer=%d Rotation=%d'
                         % (c % 60, 1000000 * (c % 20), 1000000 * (c // 20), 1 if c % 3 else 32,
                            90 * (c % 4)))
            for p in range(20):
                lines.append('  pad X=%d Name="%d"' % (100000 * p, p + 1))
                lines.append("  track Layer=33 X=%d X2=%d Width=10000" % (100000 * p, 100000 * p + 5))
            lines.append("end")
        with open(os.path.join(cls.folder, "Big.PcbDoc"), "w") as f:
            f.write("\n".join(lines) + "\n")

    def tearDown(self):
        for f in os.listdir(self.folder):
            if f.endswith(".PcbLib"):
                os.remove(os.path.join(self.folder, f))

    def test_shown_on_a_terminal_and_wiped_at_the_end(self):
        status, terminal, out = on_terminal(["Big.PcbDoc"], self.folder)
        self.assertEqual(status, 0, terminal)
        text = terminal.decode()
        self.assertRegex(text, r"\rLoading Big\.PcbDoc: reading \d+%, \d+\.\d s")
        self.assertRegex(text, r"\rBuilding footprints: \d+ of 60, \d+\.\d s")
        # Nothing of it stays on the screen.
        self.assertEqual(screen(terminal), [], terminal)
        self.assertIn(b"Library ", out)

    def test_nothing_of_it_on_a_pipe_nor_with_quiet(self):
        r = run(["Big.PcbDoc"], self.folder)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        self.tearDown()
        status, terminal, _ = on_terminal(["--quiet", "Big.PcbDoc"], self.folder)
        self.assertEqual(status, 0, terminal)
        self.assertEqual(terminal, b"")

    def test_a_message_on_the_terminal_is_not_spoilt_by_it(self):
        status, terminal, _ = on_terminal(["--fail-process", "PCB:Zoom", "Big.PcbDoc"],
                                          self.folder)
        self.assertEqual(status, 4)
        lines = screen(terminal)
        self.assertTrue(lines)
        for line in lines:
            self.assertTrue(line.startswith("quorvel-host: "), lines)


def main():
    global BIN, SOURCE, WORK
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    BIN, SOURCE, WORK = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(WORK, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
