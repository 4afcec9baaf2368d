#!/usr/bin/python3
"""Footprints whose instances differ, on KiCad boards built by KiCad's own pcbnew module.

  - Real footprints of kicad-footprints, each placed five times on both sides at 0, 37.5, 90,
    -123.4 and 211.7 degrees: the same footprint every time, so quorvel-host --json reports no
    variant (turning, flipping and KiCad's decimal angles make no false difference).
  - One footprint placed seven times, once on the front and six times on the back, five of those
    changed in one way each: a pad moved, a pad resized, an extra line, a text changed, a copy
    mirrored onto the other side. Each is reported for its instance with what differs, and the
    untouched copy on the back is not.

Usage: kicad_variants_test.py QUORVEL_HOST WORK_FOLDER
Exit status 0 when every check holds, 1 on a failure, 77 (skipped) without pcbnew.
"""

import json
import os
import shutil
import subprocess
import sys

try:
    import pcbnew
except ImportError as e:
    print("SKIPPED: KiCad's pcbnew module cannot be imported (%s); install kicad and "
          "kicad-footprints (tools/install-deps) to run this test" % e)
    sys.exit(77)

FOOTPRINTS_DIR = os.environ.get("KICAD6_FOOTPRINT_DIR", "/usr/share/kicad/footprints")
MIL = 25400  # nm
PLACES = [("front", 0.0), ("front", 37.5), ("back", -123.4), ("back", 90.0), ("front", 211.7)]
ALIKE = [
    ("Package_DIP", "DIP-8_W7.62mm"),
    ("Resistor_SMD", "R_0805_2012Metric"),
    ("Capacitor_THT", "CP_Radial_D10.0mm_P2.50mm"),
    ("Package_LGA", "AMS_LGA-10-1EP_2.7x4mm_P0.6mm"),
    ("Connector_USB", "USB_Micro-B_Molex-105017-0001"),
    ("Potentiometer_THT", "Potentiometer_Alps_RK09K_Single_Horizontal"),
    ("Package_TO_SOT_SMD", "SOT-89-3_Handsoldering"),
]

_PLUGIN = pcbnew.PCB_PLUGIN()


def load(lib, name):
    fp = _PLUGIN.FootprintLoad(os.path.join(FOOTPRINTS_DIR, lib + ".pretty"), name)
    if fp is None:
        raise RuntimeError("footprint %s:%s is missing from kicad-footprints" % (lib, name))
    fp.SetFPID(pcbnew.LIB_ID(lib, name))
    return fp


def place(board, fp, reference, column, row, side, angle):
    fp.SetReference(reference)
    fp.SetPosition(pcbnew.wxPoint((1000 + 1500 * column) * MIL, (1000 + 1500 * row) * MIL))
    board.Add(fp)
    if side == "back":
        fp.Flip(fp.GetPosition(), False)
    fp.SetOrientationDegrees(angle)


def save(board, path):
    pcbnew.SaveBoard(path, board)
    for extension in (".kicad_pro", ".kicad_prl"):
        project = os.path.splitext(path)[0] + extension
        if os.path.exists(project):
            os.remove(project)


def summary(host, board, work):
    r = subprocess.run([host, "--headless", "--json", board], cwd=work, capture_output=True,
                       text=True, timeout=300)
    if r.returncode != 0:
        raise RuntimeError("quorvel-host %s failed (%d):\n%s%s" % (board, r.returncode, r.stdout,
                                                                     r.stderr))
    return json.loads(r.stdout)


def sot23(mark):
    """SOT-23 with one text of our own ("MARK") and none of the library's own user texts."""
    fp = load("Package_TO_SOT_SMD", "SOT-23")
    for item in list(fp.GraphicalItems()):
        if isinstance(item, pcbnew.FP_TEXT):
            fp.Remove(item)
    text = pcbnew.FP_TEXT(fp)
    text.SetText(mark)
    text.SetLayer(pcbnew.F_SilkS)
    text.SetPos0(pcbnew.wxPoint(0, 2000000))
    fp.Add(text)
    return fp


def mirror_onto_back(fp):
    """The footprint's own items mirrored left to right and taken to the back layers, as one
    would draw a bottom-side copy by hand."""
    for pad in fp.Pads():
        p = pad.GetPos0()
        pad.SetPos0(pcbnew.wxPoint(-p.x, p.y))
        pad.SetLayerSet(pcbnew.FlipLayerMask(pad.GetLayerSet()))
    for item in fp.GraphicalItems():
        item.SetLayer(pcbnew.FlipLayer(item.GetLayer()))
        if isinstance(item, pcbnew.FP_SHAPE):
            s, e = item.GetStart0(), item.GetEnd0()
            item.SetStart0(pcbnew.wxPoint(-s.x, s.y))
            item.SetEnd0(pcbnew.wxPoint(-e.x, e.y))
        elif isinstance(item, pcbnew.FP_TEXT):
            p = item.GetPos0()
            item.SetPos0(pcbnew.wxPoint(-p.x, p.y))
            item.SetMirrored(True)
            item.SetTextAngle(1800)


def check_alike(host, work, failures):
    board = pcbnew.BOARD()
    n = 0
    for column, (lib, name) in enumerate(ALIKE):
        for row, (side, angle) in enumerate(PLACES):
            n += 1
            place(board, load(lib, name), "U%d" % n, column, row, side, angle)
    path = os.path.join(work, "Alike.kicad_pcb")
    save(board, path)
    s = summary(host, path, work)
    if s["variants"]:
        failures.append("identical instances reported as variants: %s" % s["variants"])
    counts = {f["name"]: f["instances"] for f in s["footprints"]}
    expected = {name: len(PLACES) for _, name in ALIKE}
    if counts != expected:
        failures.append("instances %s, expected %s" % (counts, expected))
    print("Alike: %d footprints, %d instances each, variants reported: %d"
          % (len(counts), len(PLACES), len(s["variants"])))


def check_planted(host, work, failures):
    # U1 is the only one on the front, so the library takes it whatever order KiCad saves the
    # footprints in; the others are on the back, where KiCad's flip mirrors their items and the
    # reader takes that back.
    board = pcbnew.BOARD()
    place(board, sot23("MARK"), "U1", 0, 0, "front", 0.0)
    place(board, sot23("MARK"), "U2", 1, 0, "back", 37.5)  # the same, on the back
    fp = sot23("MARK")
    pad = [p for p in fp.Pads() if p.GetNumber() == "1"][0]
    pad.SetPos0(pad.GetPos0() + pcbnew.wxPoint(100000, 0))
    place(board, fp, "U3", 2, 0, "back", 90.0)
    fp = sot23("MARK")
    pad = [p for p in fp.Pads() if p.GetNumber() == "2"][0]
    pad.SetSize(pcbnew.wxSize(1100000, 700000))
    place(board, fp, "U4", 3, 0, "back", -123.4)
    fp = sot23("MARK")
    line = pcbnew.FP_SHAPE(fp)
    line.SetShape(pcbnew.SHAPE_T_SEGMENT)
    line.SetLayer(pcbnew.F_SilkS)
    line.SetStart0(pcbnew.wxPoint(-500000, 0))
    line.SetEnd0(pcbnew.wxPoint(500000, 0))
    line.SetWidth(120000)
    fp.Add(line)
    place(board, fp, "U5", 4, 0, "back", 37.5)
    place(board, sot23("MARK2"), "U6", 5, 0, "back", 180.0)
    fp = sot23("MARK")
    mirror_onto_back(fp)
    place(board, fp, "U7", 6, 0, "back", 0.0)
    path = os.path.join(work, "Planted.kicad_pcb")
    save(board, path)
    s = summary(host, path, work)

    found = {}
    for v in s["variants"]:
        if v["name"] != "SOT-23":
            failures.append("variant of %s" % v["name"])
            continue
        if v["built_from"]["designator"] != "U1":
            failures.append("the library takes %s, not U1" % v["built_from"]["designator"])
        for i in v["instances"]:
            found[i["designator"]] = i["differences"]

    def expect(designator, check, what):
        differences = found.pop(designator, None)
        if differences is None:
            failures.append("%s (%s) not reported" % (designator, what))
        elif not check(differences):
            failures.append("%s (%s) reported as %s" % (designator, what,
                                                        [d["description"] for d in differences]))
        else:
            print("%s, %s: %s" % (designator, what, "; ".join(d["description"] for d in differences)))

    mm = 1e-6 * 2.54 * round(100000 / 2.54)  # a tenth of a millimetre in the editor's units
    expect("U3", lambda d: len(d) == 1 and d[0]["type"] == "moved" and d[0]["name"] == "1"
           and abs(d[0]["dx_mm"] - mm) < 1e-9 and d[0]["dy_mm"] == 0, "pad 1 moved")
    expect("U4", lambda d: len(d) == 1 and d[0]["type"] == "resized" and d[0]["name"] == "2"
           and abs(d[0]["to_mm"][0] - 1.1) < 3e-6 and abs(d[0]["to_mm"][1] - 0.7) < 3e-6,
           "pad 2 resized")
    expect("U5", lambda d: len(d) == 1 and d[0]["type"] == "count" and d[0]["kind"] == "track"
           and d[0]["this"] == d[0]["built"] + 1, "an extra line")
    expect("U6", lambda d: len(d) == 1 and d[0]["type"] == "changed" and d[0]["kind"] == "text"
           and d[0]["name"] == "MARK" and d[0]["text"] == "MARK2", "a text changed")
    expect("U7", lambda d: len(d) == 1 and d[0]["type"] == "mirrored" and d[0]["other_side"],
           "mirrored onto the other side")
    for designator, differences in found.items():
        failures.append("%s reported though it is the same footprint: %s"
                        % (designator, [d["description"] for d in differences]))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    host, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    check_alike(host, work, failures)
    check_planted(host, work, failures)
    for f in failures:
        print("FAIL: " + f)
    print("Failures: %d" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
