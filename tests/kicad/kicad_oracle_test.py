#!/usr/bin/python3
"""KiCad as the oracle of the KiCad board reader and the footprint library writer.

Builds fixture boards with KiCad's own pcbnew module from real footprints of kicad-footprints,
placed on both sides at several rotations (each footprint twice, at different rotations), runs
quorvel-host on each board, and checks every footprint of the library it writes:

  - KiCad loads it (FootprintLoad);
  - every item the editor's records carry equals, within 3 nm, the item of KiCad's own
    normalised copy (PCB_PLUGIN().FootprintSave) of the instance the command copies (the first
    on the front, else the first on the back);
  - what is not carried is counted, and the counts agree with the host's "Not carried" line;
  - the same footprint comes out the same whatever the side and rotation of its component.

Usage: kicad_oracle_test.py QUORVEL_HOST WORK_FOLDER [--boards-only] [--sweep N [K]]
       kicad_oracle_test.py QUORVEL_HOST WORK_FOLDER --real-boards FOLDER
       kicad_oracle_test.py --example BOARD.kicad_pcb
Exit status 0 when every check holds, 1 on a failure, 77 (skipped) without pcbnew.
--example writes the small example board of examples/ (a few footprints on both sides, turned).
--real-boards FOLDER runs every board found below FOLDER (KiCad's demo boards, or boards of one's
own) and compares every footprint the same way; exit 77 when FOLDER holds none. The "Not carried"
counts are not compared there: the host counts the whole board, the check only footprints.
--sweep N [K] checks every N-th footprint of kicad-footprints (from the K-th) instead, front at 37.5
degrees and on the back at -123.4 (slow for small N; not part of CTest).
"""

import math
import os
import shutil
import subprocess
import sys
from collections import Counter

try:
    import pcbnew
except ImportError as e:  # KiCad's Python module is not installed: nothing to check against
    print("SKIPPED: KiCad's pcbnew module cannot be imported (%s); install kicad and "
          "kicad-footprints (tools/install-deps) to run this test" % e)
    sys.exit(77)

FOOTPRINTS_DIR = os.environ.get("KICAD6_FOOTPRINT_DIR", "/usr/share/kicad/footprints")

# Through-hole and SMD; round, rectangular, oval and rounded-rectangle pads; non-plated holes;
# lines, arcs, circles, rectangles (open and filled) and texts; polygons and 3D models that are
# not carried.
FOOTPRINTS = [
    ("Package_DIP", "DIP-8_W7.62mm"),
    ("Resistor_SMD", "R_0805_2012Metric"),
    ("Package_SO", "SOIC-8_3.9x4.9mm_P1.27mm"),
    ("Package_TO_SOT_SMD", "SOT-23"),
    ("Capacitor_THT", "CP_Radial_D10.0mm_P2.50mm"),
    ("MountingHole", "MountingHole_2.2mm_M2"),
    ("Potentiometer_THT", "Potentiometer_Alps_RK09K_Single_Horizontal"),
    ("LED_SMD", "LED_WS2812B-2020_PLCC4_2.0x2.0mm"),
    ("LED_SMD", "LED_Kingbright_KPBD-3224"),
    ("Connector_JST", "JST_XA_B03B-XASK-1-A_1x03_P2.50mm_Vertical"),
    ("Button_Switch_SMD", "SW_Tactile_SPST_NO_Straight_CK_PTS636Sx25SMTRLFS"),
    ("Package_TO_SOT_SMD", "SOT-89-3_Handsoldering"),
    ("Package_LGA", "AMS_LGA-10-1EP_2.7x4mm_P0.6mm"),
    ("Diode_SMD", "D_SMA-SMB_Universal_Handsoldering"),
    ("Connector_USB", "USB_Micro-B_Molex-105017-0001"),
]

ANGLES = [0.0, 90.0, 180.0, 270.0, 37.5, -123.4]
SIDES = ["front", "back"]
MIL = 25400  # nm; the command sets each footprint's origin in whole mils
TOLERANCE_NM = 3.0
ANGLE_TOLERANCE = 1e-6  # degrees
RATIO_TOLERANCE = 0.5 / 100000  # the corner ratio is kept in hundred-thousandths


_LOADER = None


def load_footprint(lib, name):
    """A footprint of kicad-footprints, read through one plugin that keeps one library at a time
    (pcbnew.FootprintLoad makes a new one, with its own copy of the library, every call)."""
    global _LOADER
    if _LOADER is None:
        _LOADER = pcbnew.PCB_PLUGIN()
    return _LOADER.FootprintLoad(os.path.join(FOOTPRINTS_DIR, lib + ".pretty"), name)


def fixture_name(side, angle):
    return "Fixture_%s_%s" % (side, ("%g" % angle).replace("-", "m").replace(".", "p"))


def sweep_footprints(step, offset=0):
    """Every step-th footprint of kicad-footprints, in the order of libraries and names."""
    chosen, i = [], 0
    for lib in sorted(os.listdir(FOOTPRINTS_DIR)):
        if not lib.endswith(".pretty"):
            continue
        for f in sorted(os.listdir(os.path.join(FOOTPRINTS_DIR, lib))):
            if f.endswith(".kicad_mod"):
                if i % step == offset:
                    chosen.append((lib[:-len(".pretty")], f[:-len(".kicad_mod")]))
                i += 1
    return chosen


def build_board(path, side, angle):
    """A board with every footprint of FOOTPRINTS twice: at (side, angle), then turned further."""
    board = pcbnew.BOARD()
    net = pcbnew.NETINFO_ITEM(board, "GND")
    board.Add(net)
    n = 0
    for column, (lib, name) in enumerate(FOOTPRINTS):
        for copy, turn in enumerate((angle, angle + 135.0)):
            x, y = 1000 + 1500 * (column % 40), 1000 + 1500 * (2 * (column // 40) + copy)
            fp = load_footprint(lib, name)
            if fp is None:
                raise RuntimeError("footprint %s:%s is missing from kicad-footprints" % (lib, name))
            fp.SetFPID(pcbnew.LIB_ID(lib, name))
            n += 1
            fp.SetReference("U%d" % n)
            # Off the mil grid, as metric placements are, by up to a mil and a bit either way: the
            # command sets each origin in whole mils, and the KiCad library must still have it at
            # the component's location.
            fp.SetPosition(pcbnew.wxPoint(x * MIL + 3637 * (column % 9), y * MIL - 5003 * (copy + 2)))
            board.Add(fp)
            if side == "back":
                fp.Flip(fp.GetPosition(), False)
            fp.SetOrientationDegrees(turn)
            for pad in fp.Pads():
                if pad.GetNumber() == "1":
                    pad.SetNet(net)
    pcbnew.SaveBoard(path, board)


# The example board: (library, footprint, side, angle, reference).
EXAMPLE = [
    ("Package_DIP", "DIP-8_W7.62mm", "front", 0.0, "U1"),
    ("Resistor_SMD", "R_0805_2012Metric", "front", 90.0, "R1"),
    ("Resistor_SMD", "R_0805_2012Metric", "back", 37.5, "R2"),
    ("Package_TO_SOT_SMD", "SOT-23", "back", 180.0, "Q1"),
    ("Capacitor_THT", "CP_Radial_D10.0mm_P2.50mm", "front", -123.4, "C1"),
    ("MountingHole", "MountingHole_2.2mm_M2", "front", 0.0, "H1"),
]


def build_example(path):
    board = pcbnew.BOARD()
    gnd = pcbnew.NETINFO_ITEM(board, "GND")
    board.Add(gnd)
    for column, (lib, name, side, angle, ref) in enumerate(EXAMPLE):
        fp = load_footprint(lib, name)
        fp.SetFPID(pcbnew.LIB_ID(lib, name))
        fp.SetReference(ref)
        fp.SetValue(name)
        fp.SetPosition(pcbnew.wxPoint((1000 + 800 * column) * MIL, 1000 * MIL))
        board.Add(fp)
        if side == "back":
            fp.Flip(fp.GetPosition(), False)
        fp.SetOrientationDegrees(angle)
        for pad in fp.Pads():
            if pad.GetNumber() == "2":
                pad.SetNet(gnd)
    pcbnew.SaveBoard(path, board)
    # KiCad writes a project beside a board it saves; the example is the board alone.
    for extension in (".kicad_pro", ".kicad_prl"):
        project = os.path.splitext(path)[0] + extension
        if os.path.exists(project):
            os.remove(project)


# A board as KiCad 5 writes it (version 20171130): unquoted names, "module", arcs as centre, start
# point and angle, pad and text angles as shown on the board; one module on each side, turned.
KICAD5_BOARD = """(kicad_pcb (version 20171130) (host pcbnew 5.1.9)
  (general (thickness 1.6) (drawings 0) (tracks 0) (zones 0) (modules 2) (nets 2))
  (page A4)
  (layers
    (0 F.Cu signal)
    (31 B.Cu signal)
    (34 B.Paste user)
    (35 F.Paste user)
    (36 B.SilkS user)
    (37 F.SilkS user)
    (38 B.Mask user)
    (39 F.Mask user)
    (44 Edge.Cuts user)
    (46 B.CrtYd user)
    (47 F.CrtYd user)
    (48 B.Fab user)
    (49 F.Fab user)
  )
  (net 0 "")
  (net 1 GND)
  (net_class Default "This is the default net class." (clearance 0.2) (add_net GND))
  (module Lib:K5A (layer F.Cu) (tedit 5A02E8C5) (tstamp 5A02E8C5)
    (at 25.4 25.4 37.5)
    (fp_text reference U1 (at 0 -2.54 37.5) (layer F.SilkS)
      (effects (font (size 1 1) (thickness 0.15))))
    (fp_text value K5A (at 0 2.54 127.5) (layer F.Fab)
      (effects (font (size 1 1) (thickness 0.15))))
    (fp_text user %R (at 0.5 0.5 217.5) (layer F.Fab)
      (effects (font (size 0.8 0.8) (thickness 0.12))))
    (fp_line (start -1.27 -1.27) (end 1.27 -1.27) (layer F.SilkS) (width 0.12))
    (fp_arc (start 0 0) (end 1.905 0) (angle -90) (layer F.SilkS) (width 0.12))
    (fp_arc (start 0.635 0.635) (end 1.27 0.635) (angle 135) (layer F.Fab) (width 0.1))
    (fp_circle (center 0 0) (end 2.54 0) (layer F.CrtYd) (width 0.05))
    (pad 1 thru_hole rect (at -1.27 0 37.5) (size 1.6 1.6) (drill 0.8) (layers *.Cu *.Mask)
      (net 1 GND))
    (pad 2 thru_hole oval (at 1.27 0 127.5) (size 1.6 2.4) (drill 0.8) (layers *.Cu *.Mask))
    (pad 3 smd roundrect (at 0 1.905 37.5) (size 1 0.6) (layers F.Cu F.Paste F.Mask)
      (roundrect_rratio 0.25))
    (pad "" np_thru_hole circle (at 0 -1.905) (size 1 1) (drill 1) (layers *.Cu *.Mask))
  )
  (module Lib:K5B (layer B.Cu) (tedit 5A02E8C5) (tstamp 5A02E8C6)
    (at 50.8 25.4 -123.4)
    (fp_text reference U2 (at 0 2.54 56.6) (layer B.SilkS)
      (effects (font (size 1 1) (thickness 0.15)) (justify mirror)))
    (fp_text value K5B (at 0 -2.54 -33.4) (layer B.Fab)
      (effects (font (size 1 1) (thickness 0.15)) (justify mirror)))
    (fp_line (start -1.27 1.27) (end 1.27 1.27) (layer B.SilkS) (width 0.12))
    (fp_arc (start 0 0) (end 1.905 0) (angle 90) (layer B.SilkS) (width 0.12))
    (fp_arc (start -0.635 0.635) (end 0 0.635) (angle -200) (layer B.Fab) (width 0.1))
    (fp_circle (center 0.5 0) (end 2.54 0) (layer B.CrtYd) (width 0.05))
    (pad 1 smd rect (at -1.27 0 -123.4) (size 1.2 0.8) (layers B.Cu B.Paste B.Mask) (net 1 GND))
    (pad 2 smd oval (at 1.27 0 -33.4) (size 1.2 0.8) (layers B.Cu B.Paste B.Mask))
    (pad 3 thru_hole circle (at 0 -1.905) (size 1.7 1.7) (drill 1) (layers *.Cu *.Mask))
  )
)
"""


def picked_instances(board):
    """The instance the command copies, per footprint name: the first on the front, else the
    first on the back, in the board's order."""
    front, back = {}, {}
    for fp in board.GetFootprints():
        name = str(fp.GetFPID().GetLibItemName())
        target = front if fp.GetLayer() == pcbnew.F_Cu else back
        target.setdefault(name, fp)
    picked = dict(back)
    picked.update(front)
    return picked


def xy(p):
    return (float(p.x), float(p.y))


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def angle_diff(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d)


class Items:
    """A footprint's items as comparable records, and what of it the records cannot carry."""

    def __init__(self, fp, oracle):
        self.records = []  # (kind, fields)
        self.uncarried = Counter()
        texts = [("reference", fp.Reference()), ("value", fp.Value())]
        for item in fp.GraphicalItems():
            if isinstance(item, pcbnew.FP_TEXT):
                texts.append(("user", item))
            else:
                self.shape(item, oracle)
        for role, t in texts:
            self.text(role, t, oracle)
        for pad in fp.Pads():
            self.pad(pad, oracle)
        if oracle:
            self.uncarried["3D model"] += len(fp.Models())
            self.uncarried["zone"] += len(fp.Zones())
            if self.local_settings(fp):
                self.uncarried["footprint clearance or margin"] += 1

    def add(self, kind, **fields):
        self.records.append((kind, fields))

    def shape(self, s, oracle):
        t = s.GetShape()
        layer, width = s.GetLayer(), float(s.GetWidth())
        if t == pcbnew.SHAPE_T_SEGMENT:
            self.add("line", layer=layer, start=xy(s.GetStart()), end=xy(s.GetEnd()), width=width)
        elif t == pcbnew.SHAPE_T_RECT:
            c = [xy(p) for p in s.GetRectCorners()]
            if s.IsFilled():
                xs, ys = [p[0] for p in c], [p[1] for p in c]
                self.add("fill", layer=layer, low=(min(xs), min(ys)), high=(max(xs), max(ys)))
                if oracle and width > 0:
                    self.uncarried["outline of a filled rectangle"] += 1
            else:
                for i in range(4):
                    self.add("line", layer=layer, start=c[i], end=c[(i + 1) % 4], width=width)
        elif t == pcbnew.SHAPE_T_ARC:
            self.add("arc", layer=layer, start=xy(s.GetStart()), end=xy(s.GetEnd()),
                     mid=xy(s.GetArcMid()), width=width)
        elif t == pcbnew.SHAPE_T_CIRCLE:
            self.add("circle", layer=layer, centre=xy(s.GetCenter()), radius=float(s.GetRadius()),
                     width=width)
            if oracle and s.IsFilled():
                self.uncarried["filled circle"] += 1
        elif t == pcbnew.SHAPE_T_POLY:
            self.uncarried["polygon"] += 1
        elif t == pcbnew.SHAPE_T_BEZIER:
            self.uncarried["curve"] += 1

    @staticmethod
    def local_settings(item):
        """True when a pad or footprint sets a clearance, margin or zone connection of its own."""
        return bool(item.GetLocalClearance() or item.GetLocalSolderMaskMargin()
                    or item.GetLocalSolderPasteMargin() or item.GetLocalSolderPasteMarginRatio()
                    or item.GetZoneConnection() != pcbnew.ZONE_CONNECTION_INHERITED
                    or (item.GetThermalWidth() if isinstance(item, pcbnew.FOOTPRINT)
                        else item.GetThermalSpokeWidth())
                    or item.GetThermalGap())

    def text(self, role, t, oracle):
        self.add("text", role=role, text=t.GetText(), layer=t.GetLayer(),
                 pos=xy(t.GetPosition()), angle=t.GetTextAngle() / 10.0,
                 mirrored=bool(t.IsMirrored()), height=float(t.GetTextHeight()),
                 thickness=float(t.GetTextThickness()))
        if oracle:
            if not t.IsVisible():
                self.uncarried["hidden text"] += 1
            if t.GetHorizJustify() != 0 or t.GetVertJustify() != 0:
                self.uncarried["text justification"] += 1
            if t.GetTextWidth() != t.GetTextHeight():
                self.uncarried["text width unlike its height"] += 1
            if t.IsBold() or t.IsItalic():
                self.uncarried["bold or italic text"] += 1

    def pad(self, p, oracle):
        shape = p.GetShape()
        layers = pcbnew.LSET(p.GetLayerSet())
        if oracle and set(layers.CuStack()) == {pcbnew.F_Cu, pcbnew.B_Cu}:
            # F&B.Cu: the editor's pad on both sides is on every copper layer.
            self.uncarried["pad on the outer copper layers only"] += 1
            layers.AddLayerSet(pcbnew.LSET.AllCuMask())
        fields = dict(number=p.GetNumber(), attribute=p.GetAttribute(), pos=xy(p.GetPosition()),
                      size=xy(p.GetSize()), orientation=p.GetOrientationDegrees(),
                      layers=layers.FmtHex())
        drill = p.GetDrillSize()
        fields["drill"] = float(drill.x)
        if oracle and drill.x != drill.y:
            self.uncarried["oval drill"] += 1
        if shape == pcbnew.PAD_SHAPE_CUSTOM:
            if oracle:
                self.uncarried["custom pad shape"] += 1
        elif shape == pcbnew.PAD_SHAPE_TRAPEZOID:
            if oracle:
                self.uncarried["trapezoid pad shape"] += 1
        elif shape == pcbnew.PAD_SHAPE_CHAMFERED_RECT:
            if oracle:
                self.uncarried["pad chamfer"] += 1
        else:
            fields["shape"] = shape
            if shape == pcbnew.PAD_SHAPE_ROUNDRECT:
                fields["ratio"] = p.GetRoundRectRadiusRatio()
        if oracle and self.local_settings(p):
            self.uncarried["pad clearance or margin"] += 1
        if oracle and (p.GetOffset().x or p.GetOffset().y):
            self.uncarried["drill offset"] += 1
        self.add("pad", **fields)


def mismatch(a, b, ignore=(), tolerance=TOLERANCE_NM):
    """None when two records agree within the tolerances, else what differs."""
    fa, fb = a[1], b[1]
    if a[0] != b[0]:
        return "kind"
    for key, va in fa.items():
        if key in ignore and fa.get("role") == "reference":
            continue
        if key not in fb:
            continue  # a field KiCad's copy has that the carried item has not (a custom shape)
        vb = fb[key]
        if isinstance(va, tuple):
            if dist(va, vb) > tolerance:
                return "%s %s vs %s" % (key, va, vb)
        elif key in ("angle", "orientation"):
            if angle_diff(va, vb) > ANGLE_TOLERANCE:
                return "%s %s vs %s" % (key, va, vb)
        elif key == "ratio":
            if abs(va - vb) > RATIO_TOLERANCE + 1e-9:
                return "%s %s vs %s" % (key, va, vb)
        elif isinstance(va, float):
            if abs(va - vb) > tolerance:
                return "%s %s vs %s" % (key, va, vb)
        elif va != vb:
            return "%s %r vs %r" % (key, va, vb)
    return None


def compare(ours, oracle, label, failures, ignore=(), what="KiCad's", tolerance=TOLERANCE_NM):
    """Matches every record of KiCad's copy with one of ours; returns the records compared."""
    left = list(ours.records)
    compared = 0
    for rec in oracle.records:
        best, why = None, None
        for i, o in enumerate(left):
            m = mismatch(rec, o, ignore, tolerance)
            if m is None:
                best = i
                break
            if o[0] == rec[0] and why is None:
                why = m
        if best is None:
            failures.append("%s: %s %s %s has no equal in the library (closest differs in %s)"
                            % (label, what, rec[0], rec[1], why))
        else:
            left.pop(best)
            compared += 1
    for o in left:
        failures.append("%s: the library has %s %s that %s copy has not" % (label, o[0], o[1], what))
    return compared


def run_host(host, board, cwd):
    r = subprocess.run([host, "--headless", board], cwd=cwd, capture_output=True, text=True,
                       timeout=300)
    if r.returncode != 0:
        raise RuntimeError("quorvel-host %s failed (%d):\n%s%s" % (board, r.returncode, r.stdout,
                                                                     r.stderr))
    return r.stdout


def parse_not_carried(stdout):
    for line in stdout.splitlines():
        if line.startswith("Not carried from "):
            rest = line.split(": ", 1)[1]
            counts = Counter()
            if rest != "nothing":
                for part in rest.split(", "):
                    n, kind = part.split(" ", 1)
                    counts[kind] += int(n)
            return counts
    return None


def check_board(host, work, name, board_file, failures, totals, first_output, counts=True):
    """Runs the host on one board and compares every footprint it wrote with KiCad's copy."""
    stdout = run_host(host, board_file, work)
    pretty = os.path.join(work, name + ".pretty")
    oracle_dir = os.path.join(work, name + ".oracle.pretty")
    os.makedirs(oracle_dir)
    board = pcbnew.LoadBoard(board_file)
    picked = picked_instances(board)
    io = pcbnew.PCB_PLUGIN()
    for fp_name, instance in sorted(picked.items()):
        label = "%s %s" % (name, fp_name)
        io.FootprintSave(oracle_dir, instance)
        theirs = pcbnew.FootprintLoad(oracle_dir, fp_name)
        mine = pcbnew.FootprintLoad(pretty, fp_name)
        if mine is None:
            failures.append("%s: KiCad cannot load %s/%s.kicad_mod" % (label, pretty, fp_name))
            continue
        oracle_items, our_items = Items(theirs, True), Items(mine, False)
        totals["items compared"] += compare(our_items, oracle_items, label, failures)
        totals["footprints compared"] += 1
        totals["items not carried"] += sum(oracle_items.uncarried.values())
        if first_output is None:
            continue
        if fp_name in first_output:
            first_label, first = first_output[fp_name]
            # The same footprint whatever the side and rotation; only the designator differs,
            # as the copied instance does. Each is within 3 nm of KiCad's copy, and KiCad's copies
            # of instances turned by odd angles differ by a nanometre or so themselves (it keeps
            # their points in whole nanometres), which a short arc's mid point enlarges.
            compare(our_items, first, label, failures, ignore=("text",), what=first_label + "'s",
                    tolerance=2 * TOLERANCE_NM)
        else:
            first_output[fp_name] = (label, our_items)
    if not counts:
        print("%s: %s" % (name, stdout.strip().splitlines()[-1]))
        return
    # The host counts what it could not carry of the whole board, both instances of every
    # footprint; KiCad's copies tell it for the picked ones.
    board_uncarried = Counter()
    for fp in board.GetFootprints():
        board_uncarried.update(Items(fp, True).uncarried)
    reported = parse_not_carried(stdout)
    if reported is None:
        failures.append("%s: the host printed no 'Not carried' line" % name)
    else:
        for kind in set(board_uncarried) | set(reported):
            n = board_uncarried.get(kind, 0)
            if reported.get(kind, 0) != n:
                failures.append("%s: the host counts %d %s, KiCad's board holds %d"
                                % (name, reported.get(kind, 0), kind, n))
    print("%s: %s" % (name, stdout.strip().splitlines()[-1]))


def report(failures, totals):
    for f in failures[:60]:
        print("FAIL: " + f)
    if len(failures) > 60:
        print("... and %d more failures" % (len(failures) - 60))
    print("Footprints compared: %d, items compared: %d, items not carried: %d, failures: %d"
          % (totals["footprints compared"], totals["items compared"], totals["items not carried"],
             len(failures)))
    return 1 if failures else 0


def check_real_boards(host, work, folder):
    """Every board below `folder`, each footprint compared with KiCad's copy of its instance."""
    boards = sorted(os.path.join(d, f) for d, _, files in os.walk(folder) for f in files
                    if f.endswith(".kicad_pcb"))
    if not boards:
        print("SKIPPED: no KiCad board below %s (the kicad-demos package has some)" % folder)
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures, totals = [], Counter()
    for i, source in enumerate(boards):
        # A folder of its own for each board, whatever its name: boards of one name may differ.
        name = "".join(c if c.isalnum() or c in "-_" else "_"
                       for c in os.path.splitext(os.path.basename(source))[0])
        board_work = os.path.join(work, "%02d" % i)
        os.makedirs(board_work)
        board_file = os.path.join(board_work, name + ".kicad_pcb")
        shutil.copyfile(source, board_file)
        try:
            check_board(host, board_work, name, board_file, failures, totals, None, counts=False)
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            failures.append("%s: %s" % (source, e))
    print("Boards: %d" % len(boards))
    return report(failures, totals)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--example":
        build_example(sys.argv[2])
        print("Example board written to %s" % sys.argv[2])
        return 0
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    host, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if "--real-boards" in sys.argv:
        return check_real_boards(host, work, sys.argv[sys.argv.index("--real-boards") + 1])
    boards_only = "--boards-only" in sys.argv
    configs = [(side, angle) for side in SIDES for angle in ANGLES]
    if "--sweep" in sys.argv:
        global FOOTPRINTS
        at = sys.argv.index("--sweep")
        offset = int(sys.argv[at + 2]) if len(sys.argv) > at + 2 and sys.argv[at + 2].isdigit() else 0
        FOOTPRINTS = sweep_footprints(int(sys.argv[at + 1]), offset)
        configs = [("front", 37.5), ("back", -123.4)]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    totals = Counter()
    first_output = {}  # footprint name -> (label, Items) of the first fixture
    boards = []
    for side, angle in configs:
        name = fixture_name(side, angle)
        board_file = os.path.join(work, name + ".kicad_pcb")
        build_board(board_file, side, angle)
        boards.append((name, board_file, first_output))
    # A board in KiCad 5's format, as KiCad 6 reads it.
    board_file = os.path.join(work, "Fixture_kicad5.kicad_pcb")
    with open(board_file, "w") as f:
        f.write(KICAD5_BOARD)
    boards.append(("Fixture_kicad5", board_file, None))
    if boards_only:
        print("Boards written to %s" % work)
        return 0
    for name, board_file, first in boards:
        check_board(host, work, name, board_file, failures, totals, first)
    return report(failures, totals)


if __name__ == "__main__":
    sys.exit(main())
