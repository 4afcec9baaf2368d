#!/usr/bin/env python3
"""The picture of a library, drawn by quorvel-host --svg and by quorvel-view, checked as a user
would see it: valid XML, plain SVG 1.1 without scripts, rendered by rsvg-convert (librsvg2-bin) to
PNG, and in every cell ink wherever the library puts a pad, on the cell's dark ground elsewhere.

Usage: library_sheet_test.py BIN_FOLDER SOURCE_FOLDER WORK_FOLDER
Exit status 77 (skipped) without rsvg-convert.
"""

import math
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
import zlib

BIN = SOURCE = WORK = None
SVG = "{http://www.w3.org/2000/svg}"
GROUND = (0x0B, 0x0F, 0x14)  # a cell's background
FOOTPRINTS_DIR = os.environ.get("KICAD6_FOOTPRINT_DIR", "/usr/share/kicad/footprints")
UNIT_MM = 254e-8  # the editor counts in 1/10000 mil


def png_pixels(path):
    """(width, height, bytes per pixel, rows) of an 8-bit RGB or RGBA PNG, as rsvg-convert
    writes it."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, prev = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def pixel(image, x, y):
    _, _, bpp, rows = image
    x, y = int(round(x)), int(round(y))
    return tuple(rows[y][bpp * x:bpp * x + 3])


def render(svg, png):
    subprocess.run(["rsvg-convert", "-b", "white", "-o", png, svg], check=True, timeout=120)
    return png_pixels(png)


def cells(root):
    """Per footprint cell, in order: (transform (X, Y, S), clip rectangle (x, y, w, h))."""
    found = []
    for g in root.iter(SVG + "g"):
        if g.get("class") != "cell":
            continue
        clip = next(g.iter(SVG + "clipPath")).find(SVG + "rect")
        drawing = [e for e in g.iter(SVG + "g") if (e.get("id") or "").startswith("footprint-")][0]
        m = re.fullmatch(r"translate\(([-\d.]+) ([-\d.]+)\) scale\(([-\d.]+)\)",
                         drawing.get("transform"))
        found.append(((float(m.group(1)), float(m.group(2)), float(m.group(3))),
                      tuple(float(clip.get(k)) for k in ("x", "y", "width", "height"))))
    return found


def check_sheet(test, svg, pads_by_cell):
    """Parses the sheet and renders it: every pad's centre inked, every cell's corner ground."""
    root = ET.parse(svg).getroot()
    test.assertEqual(root.tag, SVG + "svg")
    test.assertEqual(root.get("version"), "1.1")
    test.assertEqual(list(root.iter(SVG + "script")), [])
    for e in root.iter():
        test.assertFalse(any(k.startswith("on") for k in e.attrib), e.attrib)
    found = cells(root)
    test.assertEqual(len(found), len(pads_by_cell))
    image = render(svg, svg[:-4] + ".png")
    width, height, _, _ = image
    test.assertEqual((width, height), (int(float(root.get("width"))), int(float(root.get("height")))))
    inked = 0
    for (transform, clip), pads in zip(found, pads_by_cell):
        X, Y, S = transform
        x, y, w, h = clip
        test.assertEqual(pixel(image, x + 3, y + 3), GROUND)
        for px, py in pads:  # editor units, y upwards
            sx, sy = X + S * px * UNIT_MM, Y - S * py * UNIT_MM
            test.assertTrue(x < sx < x + w and y < sy < y + h, (sx, sy, clip))
            # Inside the cell anything but its ground is ink: the pad, its hole or its name.
            test.assertNotEqual(pixel(image, sx, sy), GROUND, (sx, sy))
            inked += 1
    return inked


def library_pads(path):
    """The pads' (x, y) of every footprint of a library document, in order."""
    footprints = []
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    for line in lines:
        if line.startswith("component "):
            footprints.append([])
        elif line.startswith("  pad "):
            fields = dict(re.findall(r"(\w+)=(-?\d+)(?= |$)", line.strip()))
            footprints[-1].append((int(fields.get("X", 0)), int(fields.get("Y", 0))))
    return footprints


def kicad_pads(path):
    """The pads' (x, y) of a KiCad footprint file, in the editor's units with y upwards."""
    pads = []
    with open(path) as f:
        text = f.read()
    for m in re.finditer(r"\(pad\s+(?:\"[^\"]*\"|\S+)\s+\S+\s+\S+\s+\(at\s+([-\d.]+)\s+([-\d.]+)", text):
        x_nm, y_nm = round(float(m.group(1)) * 1e6), round(float(m.group(2)) * 1e6)
        pads.append((x_nm / 2.54, -y_nm / 2.54))
    return pads


KICAD5_MODULE = """(module Old_K5 (layer F.Cu) (tedit 5A02E8C5)
  (fp_text reference REF** (at 0 -2.54) (layer F.SilkS) (effects (font (size 1 1) (thickness 0.15))))
  (fp_line (start -2 -1.5) (end 2 -1.5) (layer F.SilkS) (width 0.12))
  (fp_arc (start 0 0) (end 1.905 0) (angle -90) (layer F.Fab) (width 0.1))
  (pad 1 thru_hole rect (at -1.27 0 37.5) (size 1.6 1.6) (drill 0.8) (layers *.Cu *.Mask))
  (pad 2 smd oval (at 1.27 0.5) (size 1.2 0.8) (layers F.Cu F.Paste F.Mask))
)
"""


class Sheet(unittest.TestCase):
    def test_the_host_draws_the_library_it_wrote(self):
        folder = os.path.join(WORK, "host")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(os.path.join(SOURCE, "examples", "Amplifier.PcbDoc"), folder)
        r = subprocess.run([os.path.join(BIN, "quorvel-host"), "--headless", "--svg",
                            "Amplifier.svg", "Amplifier.PcbDoc"], cwd=folder, capture_output=True,
                           text=True, timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Sheet Amplifier.svg: the footprints of 1 library\n", r.stdout)
        pads = library_pads(os.path.join(folder, "Amplifier.PcbLib"))
        self.assertEqual(check_sheet(self, os.path.join(folder, "Amplifier.svg"), pads), 9)

    def test_quorvel_view_draws_a_kicad_folder_of_both_versions(self):
        folder = os.path.join(WORK, "view", "Mixed.pretty")
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
        os.makedirs(folder)
        with open(os.path.join(folder, "Old_K5.kicad_mod"), "w") as f:
            f.write(KICAD5_MODULE)
        for lib, name in [("Package_DIP", "DIP-8_W7.62mm"), ("Resistor_SMD", "R_0805_2012Metric"),
                          ("Package_TO_SOT_SMD", "SOT-23"),
                          ("Connector_USB", "USB_Micro-B_Molex-105017-0001")]:
            source = os.path.join(FOOTPRINTS_DIR, lib + ".pretty", name + ".kicad_mod")
            if os.path.exists(source):
                shutil.copy(source, folder)
        files = sorted(f for f in os.listdir(folder) if f.endswith(".kicad_mod"))
        svg = os.path.join(WORK, "view", "Mixed.svg")
        r = subprocess.run([os.path.join(BIN, "quorvel-view"), folder, "-o", svg],
                           capture_output=True, text=True, timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Sheet %s: %d footprint" % (svg, len(files)), r.stdout)
        root = ET.parse(svg).getroot()
        names = [g.find(SVG + "title").text for g in root.iter(SVG + "g")
                 if g.get("class") == "cell"]
        self.assertEqual(names, [f[:-len(".kicad_mod")] for f in files])
        pads = [kicad_pads(os.path.join(folder, f)) for f in files]
        self.assertGreaterEqual(check_sheet(self, svg, pads), 2)

    def test_any_name_gives_valid_xml(self):
        folder = os.path.join(WORK, "names")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        library = os.path.join(folder, "Names.PcbLib")
        with open(library, "wb") as f:
            f.write(b'QuorvelPcb 1 library\ncomponent Pattern="<&\\"\'>\\x01\\xff]]>"\n'
                    b'  pad Name="\\x02<1>"\n  text Layer=33 Text="a&b\\x7f"\nend\n')
        svg = os.path.join(folder, "Names.svg")
        r = subprocess.run([os.path.join(BIN, "quorvel-view"), library, "-o", svg],
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        root = ET.parse(svg).getroot()
        titles = [g.find(SVG + "title").text for g in root.iter(SVG + "g") if g.get("class") == "cell"]
        self.assertEqual(titles, ["<&\"'>\\x01\\xFF]]>"])
        self.assertEqual(check_sheet(self, svg, library_pads(library)), 1)

    def test_bad_input_is_refused_and_nothing_written(self):
        folder = os.path.join(WORK, "bad")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "Bad.pretty"))
        with open(os.path.join(folder, "Bad.pretty", "X.kicad_mod"), "w") as f:
            f.write("(footprint \"X\" (layer \"F.Cu\")\n  (pad \"1\" smd rect (at 0 0)\n")
        svg = os.path.join(folder, "Bad.svg")
        r = subprocess.run([os.path.join(BIN, "quorvel-view"), os.path.join(folder, "Bad.pretty"),
                            "-o", svg], capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 1)
        self.assertIn("X.kicad_mod:2: '(' is never closed", r.stderr)
        self.assertFalse(os.path.exists(svg))
        r = subprocess.run([os.path.join(BIN, "quorvel-view"), os.path.join(folder, "Bad.pretty")],
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 1)
        self.assertIn("no output file given", r.stderr)


def main():
    global BIN, SOURCE, WORK
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if shutil.which("rsvg-convert") is None:
        print("SKIPPED: rsvg-convert is not installed (Debian's librsvg2-bin; tools/install-deps)")
        return 77
    BIN, SOURCE, WORK = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(WORK, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
