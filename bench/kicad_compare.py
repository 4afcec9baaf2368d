#!/usr/bin/python3
"""Side by side with KiCad: the same job done by the tool a user would pick instead.

KiCad's own "export footprints to a new library" (pcbnew in Python: load the board, then
FootprintSave of every footprint into a new .pretty) against `quorvel-host BOARD.kicad_pcb` (which
writes the .PcbLib and the same footprints as a KiCad library beside the board), whole process
each, on the same board, alternating, several repetitions, median. The boards are made here from
kicad-footprints, at several sizes (footprints on the board), with footprints drawn in turn from
a fixed set, on both sides and turned.

Run with the Python that has KiCad's pcbnew module (/usr/bin/python3); tools/bench --kicad runs it.
Writes kicad.md and kicad.json to the output folder.
"""

import argparse
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import time

FOOTPRINTS_DIR = "/usr/share/kicad/footprints"
MIL = 25400  # nm
DEFAULT_SIZES = [1000, 10000, 100000]
QUICK_SIZES = [50, 200]

# The exporting side, run as its own process: "export footprints to a new library".
EXPORT_SCRIPT = r'''
import os, sys, pcbnew
board = pcbnew.LoadBoard(sys.argv[1])
library = sys.argv[2]
plugin = pcbnew.IO_MGR.PluginFind(pcbnew.IO_MGR.KICAD_SEXP)
plugin.FootprintLibCreate(library)
count = 0
for fp in board.GetFootprints():
    plugin.FootprintSave(library, fp)
    count += 1
print("exported %d footprints" % count)
'''


def fail(message):
    print("kicad_compare: " + message, file=sys.stderr)
    sys.exit(1)


def chosen_footprints(count):
    """`count` footprints of kicad-footprints spread over every library, in a fixed order."""
    every = []
    for lib in sorted(os.listdir(FOOTPRINTS_DIR)):
        if not lib.endswith(".pretty"):
            continue
        for f in sorted(os.listdir(os.path.join(FOOTPRINTS_DIR, lib))):
            if f.endswith(".kicad_mod"):
                every.append((lib[:-len(".pretty")], f[:-len(".kicad_mod")]))
    if not every:
        fail("no footprints under %s (install kicad-footprints)" % FOOTPRINTS_DIR)
    step = max(1, len(every) // count)
    return every[::step][:count]


def make_board(path, footprints, names):
    """A board of `footprints` footprints, drawn in turn from `names` distinct ones; every third
    on the back, and turned by a few angles."""
    import pcbnew
    plugin = pcbnew.PCB_PLUGIN()
    models = []
    for lib, name in names:
        fp = plugin.FootprintLoad(os.path.join(FOOTPRINTS_DIR, lib + ".pretty"), name)
        if fp is None:
            continue
        fp.SetFPID(pcbnew.LIB_ID(lib, name))
        models.append(fp)
    board = pcbnew.BOARD()
    angles = [0.0, 90.0, 180.0, 270.0, 45.0, 30.0]
    # A square grid within 50 inches: KiCad's coordinates are 32-bit nanometres (about 84 inches
    # from the origin), and the largest footprints reach far from their origin. Footprints may
    # overlap; the job does not care.
    columns = max(1, math.ceil(math.sqrt(footprints)))
    pitch = min(1000, 50000 // columns)
    for i in range(footprints):
        fp = pcbnew.FOOTPRINT(models[i % len(models)])
        fp.SetReference("U%d" % (i + 1))
        fp.SetPosition(pcbnew.wxPoint((1000 + pitch * (i % columns)) * MIL,
                                      (1000 + pitch * (i // columns)) * MIL))
        board.Add(fp)
        if i % 3 == 2:
            fp.Flip(fp.GetPosition(), False)
        fp.SetOrientationDegrees(angles[i % len(angles)])
    pcbnew.SaveBoard(path + ".part.kicad_pcb", board)
    os.replace(path + ".part.kicad_pcb", path)
    for extension in (".kicad_pro", ".kicad_prl"):
        for stem in (path, path + ".part.kicad_pcb"):
            project = os.path.splitext(stem)[0] + extension
            if os.path.exists(project):
                os.remove(project)


def timed(args, cwd, limit=None, may_fail=False):
    """Runs one process to its end; (wall seconds, output), or (None, "") when it was still
    running after `limit` seconds (it is then ended). A process that fails ends the comparison,
    unless `may_fail`: then (None, what went wrong)."""
    started = time.monotonic()
    proc = subprocess.Popen(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL)
    try:
        out, err = proc.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        return None, ""
    ended = time.monotonic()
    # The child has been reaped; its resource usage is in the children's total.
    if proc.returncode != 0:
        what = ("killed by signal %d%s" % (-proc.returncode, " (out of memory?)"
                                            if proc.returncode == -9 else "")
                if proc.returncode < 0 else "exit status %d" % proc.returncode)
        if may_fail:
            return None, what
        fail("%s failed (%s):\n%s%s" % (" ".join(args), what, out.decode(errors="replace"),
                                        err.decode(errors="replace")))
    return ended - started, out.decode(errors="replace")


def children_cpu():
    import resource
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", required=True, help="quorvel-host to run")
    parser.add_argument("--out", required=True, help="where the boards and the results go")
    parser.add_argument("--sizes", help="footprints on the board, comma-separated (default "
                        "1000,10000,100000)")
    parser.add_argument("--names", type=int, default=200,
                        help="distinct footprints the boards draw from (default 200)")
    parser.add_argument("--reps", type=int, default=3, help="repetitions (default 3)")
    parser.add_argument("--quick", action="store_true", help="tiny boards, one repetition")
    parser.add_argument("--limit", type=float, default=600,
                        help="seconds a KiCad run may take (default 600); one that takes longer "
                        "is ended, and the ratio is then at least the limit over Quorvel's time")
    args = parser.parse_args()
    try:
        import pcbnew  # noqa: F401
    except ImportError:
        fail("this Python has no pcbnew module: run it with /usr/bin/python3 (KiCad's)")
    sizes = [int(s) for s in args.sizes.split(",")] if args.sizes else (
        QUICK_SIZES if args.quick else DEFAULT_SIZES)
    reps = 1 if args.quick else args.reps
    host = os.path.abspath(args.host)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    names = chosen_footprints(args.names)
    rows = []
    for size in sizes:
        board = os.path.join(out, "kicad-%d.kicad_pcb" % size)
        if not os.path.exists(board):
            print("kicad_compare: making a board of %d footprints" % size, flush=True)
            make_board(board, size, names)
        work = os.path.join(out, "kicad-%d" % size)
        kicad_times, quorvel_times, failed = [], [], None
        for rep in range(reps):
            if failed:
                break
            # Alternating, KiCad first in even repetitions and second in odd ones.
            order = ["kicad", "quorvel"] if rep % 2 == 0 else ["quorvel", "kicad"]
            for who in order:
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(work)
                local = os.path.join(work, os.path.basename(board))
                os.link(board, local)
                before = children_cpu()
                if who == "kicad":
                    if kicad_times and kicad_times[-1][0] is None:
                        continue  # it did not finish in time once: once is enough
                    wall, output = timed([sys.executable, "-c", EXPORT_SCRIPT, local,
                                          os.path.join(work, "Export.pretty")], work, args.limit)
                    if wall is None:
                        used = children_cpu() - before
                        print("  %d footprints, kicad rep %d: not finished after %.0f s (%.3f s "
                              "processor), ended" % (size, rep + 1, args.limit, used), flush=True)
                        kicad_times.append((None, used, 0))
                        continue
                    exported = len(os.listdir(os.path.join(work, "Export.pretty")))
                    kicad_times.append((wall, children_cpu() - before, exported))
                else:
                    wall, output = timed([host, local], work, may_fail=True)
                    if wall is None:
                        failed = output
                        print("  %d footprints, quorvel rep %d: failed, %s" % (size, rep + 1, output),
                              flush=True)
                        break
                    pretty = os.path.splitext(local)[0] + ".pretty"
                    exported = len(os.listdir(pretty))
                    quorvel_times.append((wall, children_cpu() - before, exported))
                print("  %d footprints, %s rep %d: %.3f s wall, %.3f s processor, %d footprints "
                      "written" % (size, who, rep + 1, wall, children_cpu() - before, exported),
                      flush=True)
            shutil.rmtree(work, ignore_errors=True)
        if failed:
            rows.append({"footprints": size, "quorvel_failed": failed, "kicad_runs": kicad_times})
            write_results(rows, args, names, reps, out)
            continue
        q_wall = statistics.median(t[0] for t in quorvel_times)
        q_cpu = statistics.median(t[1] for t in quorvel_times)
        unfinished = any(t[0] is None for t in kicad_times)
        if unfinished:
            # Lower bounds: KiCad took longer than the limit, and used at least the processor
            # time it had used when it was ended.
            k_wall = args.limit
            k_cpu = max(t[1] for t in kicad_times if t[0] is None)
        else:
            k_wall = statistics.median(t[0] for t in kicad_times)
            k_cpu = statistics.median(t[1] for t in kicad_times)
        rows.append({"footprints": size, "kicad_wall": k_wall, "kicad_cpu": k_cpu,
                     "kicad_unfinished": unfinished,
                     "quorvel_wall": q_wall, "quorvel_cpu": q_cpu,
                     "kicad_written": kicad_times[0][2], "quorvel_written": quorvel_times[0][2],
                     "ratio_wall": k_wall / q_wall, "ratio_cpu": k_cpu / q_cpu,
                     "kicad_runs": kicad_times, "quorvel_runs": quorvel_times})
        write_results(rows, args, names, reps, out)


def write_results(rows, args, names, reps, out):
    """kicad.md and kicad.json of the sizes done so far."""
    lines = ["# Side by side with KiCad: footprints of a board to a new library", "",
             "Boards of kicad-footprints footprints drawn in turn from %d distinct ones; KiCad "
             "(pcbnew: LoadBoard, FootprintSave of every footprint) against `quorvel-host "
             "BOARD.kicad_pcb`, whole process each, alternating, %d repetition(s), median. "
             "Ratio: KiCad's time over Quorvel's (goal: at least 5)." % (len(names), reps), "",
             "Command: `%s`" % " ".join(["/usr/bin/python3 bench/kicad_compare.py"] + sys.argv[1:]), "",
             "| footprints | KiCad s (cpu) | Quorvel s (cpu) | ratio (cpu) | KiCad s (wall) | "
             "Quorvel s (wall) | ratio (wall) | written (KiCad / Quorvel) |",
             "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        if "quorvel_failed" in r:
            lines.append("| %d | — | failed: %s | — | — | — | — | — |" % (r["footprints"],
                                                                      r["quorvel_failed"]))
            continue
        over = "> " if r["kicad_unfinished"] else ""
        lines.append("| %d | %s%.3f | %.3f | %s%.2f | %s%.3f | %.3f | %s%.2f | %s / %d |" % (
            r["footprints"], over, r["kicad_cpu"], r["quorvel_cpu"], over, r["ratio_cpu"], over,
            r["kicad_wall"], r["quorvel_wall"], over, r["ratio_wall"],
            "unfinished" if r["kicad_unfinished"] else r["kicad_written"], r["quorvel_written"]))
    if any(r.get("kicad_unfinished") for r in rows):
        lines.append("")
        lines.append("KiCad's runs marked \">\" did not finish within %.0f s and were ended: "
                     "its wall time is then the limit and its processor time what it had used "
                     "when ended, so the ratios shown are lower bounds." % args.limit)
    with open(os.path.join(out, "kicad.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, "kicad.json"), "w") as f:
        json.dump(rows, f, indent=1)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
