#!/usr/bin/env python3
"""The benchmark of the whole run a user waits for: `quorvel-host --stats BOARD`, one process per
run, timed phase by phase from the outside.

Phases, as the parent sees them (the same for every host, old or new):
  load     from starting the process to the end of loading (the command's start): the editor, the
           board, the module. The end of the command is when its "... returned" line arrives; the
           command's own duration is what the host reports for it.
  command  the command, as the host times it.
  save     from the end of the command to the last line the host prints (after its save).
  exit     from that last line to the end of the process, as the parent's wait sees it.
Processor time (user + system) is sampled from the running process (/proc/PID/schedstat, every
few milliseconds) and split at the same points; its total and the true peak memory of the whole
process (maximum resident set, save and exit included) are read from the process's resource usage
after it ended. The host's output goes to a pseudo-terminal, as when a user runs it, so that each
line arrives when printed.

Two families of synthetic boards (quorvel-boardgen), sized by the primitives the command copies:
  shared  ten components per footprint name, 100 primitives per footprint
          (100k components / 10k names / 10M board primitives at 1M copied)
  own     every component its own name, 20 primitives per footprint
          (50k components / 50k names / 1M board primitives at 1M copied)
Each board is also run against the floor editor (GorvathFloor, bench/floor/FloorEditor.cpp), which
answers every call at once: the module makes the same calls (checked) and the command's time per
copied primitive over the floor's is the floor ratio.

Writes bench.md (tables), bench.svg (a plot) and bench.json (every run) to the output folder.
"""

import argparse
import json
import math
import os
import pty
import re
import select
import shutil
import statistics
import subprocess
import sys
import time
import tty

FAMILIES = {
    # name: (components per name, primitives per footprint, description)
    "shared": (10, 100, "shared names: 10 components per name, 100 primitives per footprint"),
    "own": (1, 20, "every component its own name, 20 primitives per footprint"),
}
DEFAULT_SIZES = [2000, 20000, 200000, 1000000]
QUICK_SIZES = [600, 2400]
SAMPLE_SECONDS = 0.002

NEW_STATS = re.compile(
    r"Stats: load ([\d.]+) s, command ([\d.]+) s, save ([\d.]+) s; processor time load ([\d.]+) s, "
    r"command ([\d.]+) s, save ([\d.]+) s; editor calls (\d+); peak memory (\d+) KiB")
OLD_STATS = re.compile(r"Stats: command ([\d.]+) s, editor calls (\d+), peak memory (\d+) KiB")


def fail(message):
    print("bench: " + message, file=sys.stderr)
    sys.exit(1)


def parse_size(text):
    text = text.strip().lower()
    scale = 1
    if text.endswith("k"):
        scale, text = 1000, text[:-1]
    elif text.endswith("m"):
        scale, text = 1000000, text[:-1]
    try:
        value = int(float(text) * scale)
    except ValueError:
        fail("bad size %r (give copied primitives, e.g. 2k, 200k, 1M)" % text)
    if value < 100:
        fail("size %d is too small (at least 100 copied primitives)" % value)
    return value


def shape_of(family, copied):
    per_name, primitives, _ = FAMILIES[family]
    names = max(1, copied // primitives)
    return {"components": names * per_name, "footprints": names, "primitives": primitives}


def board_primitives(shape):
    return shape["components"] * shape["primitives"]


def copied_primitives(shape):
    return min(shape["footprints"], shape["components"]) * shape["primitives"]


def make_board(bin_dir, folder, family, copied, floor):
    shape = shape_of(family, copied)
    name = "%s-%d.%s" % (family, copied, "floor" if floor else "PcbDoc")
    path = os.path.join(folder, name)
    generator = os.path.join(bin_dir, "quorvel-boardgen")
    # A board made by an older generator may not be the board its description now says.
    if os.path.exists(path) and os.path.getmtime(path) >= os.path.getmtime(generator):
        return path
    args = [generator, "--components", str(shape["components"]),
            "--footprints", str(shape["footprints"]), "--primitives", str(shape["primitives"])]
    if floor:
        args.append("--floor")
    result = subprocess.run(args + [path + ".part"], capture_output=True, text=True)
    if result.returncode != 0:
        fail("quorvel-boardgen failed: " + result.stderr.strip())
    os.replace(path + ".part", path)
    return path


def process_cpu(pid):
    """Processor time of the running process so far (every thread), in seconds."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None
    return total * 1e-9


def cpu_at(samples, when):
    """The processor time at `when`, between the two samples around it."""
    before = None
    for t, c in samples:
        if t >= when:
            if before is None:
                return c
            t0, c0 = before
            return c0 + (c - c0) * ((when - t0) / (t - t0) if t > t0 else 1.0)
        before = (t, c)
    return samples[-1][1] if samples else 0.0


def clean_outputs(folder, board):
    stem = os.path.splitext(os.path.basename(board))[0]
    for entry in os.listdir(folder):
        if entry.startswith(stem) and (entry.endswith(".PcbLib") or entry.endswith(".pretty")):
            path = os.path.join(folder, entry)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


def run_host(measure, host, board, editor=None):
    """Runs the host once on `board`; the phases of the run, or fails with the host's output."""
    args = [host, "--stats"]
    if editor:
        args += ["--editor", editor]
    args.append(board)
    try:
        master, slave = pty.openpty()
        tty.setraw(slave)  # lines as printed, no translation
    except OSError:
        # No pseudo-terminal here: the host's lines then arrive when it flushes them, at the end
        # at the latest, and the split between the phases is only as good as that.
        master, slave = os.pipe()
        print("bench: no pseudo-terminal; the phases are split less precisely", file=sys.stderr)
    err_path = board + ".stderr"
    usage_path = board + ".usage"
    with open(err_path, "wb") as err:
        started = time.monotonic()
        proc = subprocess.Popen([measure, usage_path] + args, stdin=subprocess.DEVNULL,
                                stdout=slave, stderr=err, close_fds=True)
    os.close(slave)
    lines, pending, samples, pid = [], b"", [(started, 0.0)], None
    while True:
        ready, _, _ = select.select([master], [], [], SAMPLE_SECONDS)
        now = time.monotonic()
        if pid is None:
            pid = read_pid(usage_path)
        cpu = process_cpu(pid) if pid else None
        if cpu is not None:
            samples.append((now, cpu))
        if not ready:
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            break
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            lines.append((now, cpu, line.decode("utf-8", "replace").rstrip("\r")))
    os.close(master)
    proc.wait()
    ended = time.monotonic()
    with open(err_path, errors="replace") as f:
        stderr = f.read()
    os.remove(err_path)
    usage = read_usage(usage_path)
    os.remove(usage_path)
    text = "\n".join(l for _, _, l in lines)
    if proc.returncode != 0 or usage is None:
        fail("%s exited with %d:\n%s\n%s" % (" ".join(args), proc.returncode, text, stderr))
    returned = [entry for entry in lines if " returned " in entry[2]]
    new = [NEW_STATS.search(l) for _, _, l in lines]
    new = [m for m in new if m]
    old = [OLD_STATS.search(l) for _, _, l in lines]
    old = [m for m in old if m]
    if not returned or not (new or old) or not any(l.startswith("Library ") for _, _, l in lines):
        fail("%s printed no command result, stats or library:\n%s\n%s" % (" ".join(args), text,
                                                                         stderr))
    if new:
        m = new[-1]
        command_wall, calls, host_peak = float(m.group(2)), int(m.group(7)), int(m.group(8))
    else:
        m = old[-1]
        command_wall, calls, host_peak = float(m.group(1)), int(m.group(2)), int(m.group(3))
    t_returned = returned[0][0]
    t_last = lines[-1][0]
    t_command = t_returned - command_wall
    cpu_total = usage["user"] + usage["system"]
    if new:
        # The host's own processor-time readings, exact where the samples are a few ms apart.
        c_command = float(m.group(4))
        c_returned = c_command + float(m.group(5))
        c_last = c_returned + float(m.group(6))
    else:
        c_command, c_returned, c_last = (cpu_at(samples, t)
                                         for t in (t_command, t_returned, t_last))
    return {
        "wall": {"load": t_command - started, "command": command_wall,
                 "save": t_last - t_returned, "exit": ended - t_last, "total": ended - started},
        "cpu": {"load": c_command, "command": c_returned - c_command,
                "save": c_last - c_returned, "exit": max(0.0, cpu_total - c_last),
                "total": cpu_total},
        "calls": calls,
        "peak_kib": usage["peak"] / 1024,
        "host_peak_kib": host_peak,
        "library": [l for _, _, l in lines if l.startswith("Library ")],
    }


def read_pid(path):
    try:
        with open(path) as f:
            first = f.readline().split()
        return int(first[1]) if len(first) == 2 and first[0] == "pid" else None
    except (OSError, ValueError):
        return None


def read_usage(path):
    """What quorvel-measure read of the ended process: exit, signal, user, system, peak."""
    try:
        with open(path) as f:
            f.readline()
            fields = f.readline().split()
        values = dict(zip(fields[0::2], fields[1::2]))
        return {"exit": int(values["exit"]), "signal": int(values["signal"]),
                "user": float(values["user"]), "system": float(values["system"]),
                "peak": int(values["peak"])}
    except (OSError, ValueError, KeyError):
        return None


def median_spread(values):
    values = sorted(values)
    return statistics.median(values), values[0], values[-1]


PHASES = ["load", "command", "save", "exit"]


def summarize(runs, shape):
    """Medians (and min, max) of every figure over the repetitions."""
    per_item = {"load": board_primitives(shape), "command": copied_primitives(shape),
                "save": board_primitives(shape), "exit": board_primitives(shape)}
    out = {"runs": len(runs), "calls": runs[0]["calls"]}
    for clock in ("wall", "cpu"):
        for phase in PHASES + ["total"]:
            out["%s_%s" % (clock, phase)] = median_spread([r[clock][phase] for r in runs])
        for phase in PHASES:
            out["%s_%s_us" % (clock, phase)] = tuple(
                v * 1e6 / per_item[phase] for v in out["%s_%s" % (clock, phase)])
    out["peak_kib"] = median_spread([r["peak_kib"] for r in runs])
    out["peak_per_board_primitive"] = tuple(
        v * 1024 / board_primitives(shape) for v in out["peak_kib"])
    return out


def fmt(value, digits=3):
    if value is None:
        return "—"
    if value == 0:
        return "0"
    magnitude = math.floor(math.log10(abs(value)))
    decimals = max(0, digits - 1 - magnitude)
    return "%.*f" % (decimals, value)


def fmt_spread(triple):
    m, lo, hi = triple
    return "%s (%s–%s)" % (fmt(m), fmt(lo), fmt(hi))


def write_table(results, config, path):
    hosts = config["hosts"]
    lines = ["# Quorvel benchmark: the whole run of `quorvel-host --stats BOARD`", ""]
    lines.append("Machine: %d cores, %s. Repetitions: %d (median, with min–max in brackets). "
                 "Per-item times in µs of processor time (user + system): load, save and exit per "
                 "board primitive, the command per copied primitive; wall-clock figures beside them."
                 % (os.cpu_count(), config["load_average"], config["reps"]))
    lines.append("")
    lines.append("Command: `%s`" % config["command_line"])
    lines.append("")
    for family in config["families"]:
        lines.append("## %s (%s)" % (family, FAMILIES[family][2]))
        lines.append("")
        lines.append("| host | copied | components / names / per fp | board prims | load µs/prim | "
                     "command µs/copied | save µs/prim | exit µs/prim | total s (cpu) | "
                     "total s (wall) | calls/copied | floor ratio | peak MiB | peak B/prim |")
        lines.append("|" + "---|" * 14)
        for host in hosts + ["floor"]:
            for size in config["sizes"]:
                key = "%s/%s/%d" % (host, family, size)
                if key not in results:
                    continue
                r, shape = results[key], shape_of(family, size)
                floor = results.get("floor/%s/%d" % (family, size))
                ratio = (r["cpu_command_us"][0] / floor["cpu_command_us"][0]
                         if floor and floor["cpu_command_us"][0] > 0 else None)
                lines.append("| %s | %d | %d / %d / %d | %d | %s | %s | %s | %s | %s | %s | %s | %s"
                             " | %s | %s |" % (
                                 host, size, shape["components"], shape["footprints"],
                                 shape["primitives"], board_primitives(shape),
                                 fmt_spread(r["cpu_load_us"]), fmt_spread(r["cpu_command_us"]),
                                 fmt_spread(r["cpu_save_us"]), fmt_spread(r["cpu_exit_us"]),
                                 fmt(r["cpu_total"][0]), fmt(r["wall_total"][0]),
                                 fmt(r["calls"] / copied_primitives(shape)), fmt(ratio),
                                 fmt(r["peak_kib"][0] / 1024), fmt(r["peak_per_board_primitive"][0])))
        lines.append("")
        lines.append("Wall clock, µs per item (median):")
        lines.append("")
        lines.append("| host | copied | load | command | save | exit | floor command |")
        lines.append("|---|---|---|---|---|---|---|")
        for host in hosts:
            for size in config["sizes"]:
                r = results.get("%s/%s/%d" % (host, family, size))
                floor = results.get("floor/%s/%d" % (family, size))
                if r:
                    lines.append("| %s | %d | %s | %s | %s | %s | %s |" % (
                        host, size, fmt(r["wall_load_us"][0]), fmt(r["wall_command_us"][0]),
                        fmt(r["wall_save_us"][0]), fmt(r["wall_exit_us"][0]),
                        fmt(floor["wall_command_us"][0]) if floor else "—"))
        lines.append("")
    lines.append("## The figures of the issue (processor time)")
    lines.append("")
    lines.append("| figure | target | " + " | ".join(hosts) + " |")
    lines.append("|---|---|" + "---|" * len(hosts))
    small, large = config["sizes"][0], config["sizes"][-1]
    figures = []
    for family in config["families"]:
        for phase in PHASES:
            figures.append(("%s: %s per item, %s / %s" % (family, phase, size_name(large),
                                                          size_name(small)), "≤ 1.3",
                            lambda h, f=family, p=phase: ratio_of(results, h, f, p, small, large)))
        figures.append(("%s: command / floor at %s" % (family, size_name(large)), "≤ 2",
                        lambda h, f=family: floor_ratio(results, h, f, large)))
        figures.append(("%s: load µs per board primitive at %s" % (family, size_name(large)),
                        "≤ 0.5", lambda h, f=family: value(results, h, f, large, "cpu_load_us")))
        figures.append(("%s: exit / load at %s" % (family, size_name(large)), "≤ 0.1",
                        lambda h, f=family: exit_over_load(results, h, f, large)))
        figures.append(("%s: peak bytes per board primitive at %s" % (family, size_name(large)),
                        "≤ 150",
                        lambda h, f=family: value(results, h, f, large,
                                                  "peak_per_board_primitive")))
    for name, target, get in figures:
        lines.append("| %s | %s | %s |" % (name, target, " | ".join(fmt(get(h)) for h in hosts)))
    lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines))


def size_name(size):
    if size % 1000000 == 0:
        return "%dM" % (size // 1000000)
    if size % 1000 == 0:
        return "%dk" % (size // 1000)
    return str(size)


def value(results, host, family, size, field):
    r = results.get("%s/%s/%d" % (host, family, size))
    return r[field][0] if r else None


def ratio_of(results, host, family, phase, small, large):
    a = value(results, host, family, small, "cpu_%s_us" % phase)
    b = value(results, host, family, large, "cpu_%s_us" % phase)
    return b / a if a and b is not None else None


def floor_ratio(results, host, family, size):
    r = value(results, host, family, size, "cpu_command_us")
    f = value(results, "floor", family, size, "cpu_command_us")
    return r / f if r is not None and f else None


def exit_over_load(results, host, family, size):
    e = value(results, host, family, size, "cpu_exit")
    l = value(results, host, family, size, "cpu_load")
    return e / l if e is not None and l else None


def write_plot(results, config, path):
    """Per-item processor time against size, log-log, one panel per family."""
    colors = {"load": "#1f77b4", "command": "#d62728", "save": "#2ca02c", "exit": "#9467bd",
              "floor": "#7f7f7f"}
    dashes = ["", "6,4", "2,3"]
    width, height, margin = 520, 360, 60
    families = config["families"]
    sizes = config["sizes"]
    total_width = width * len(families) + 20
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'font-family="sans-serif" font-size="11">' % (total_width, height + 70),
             '<rect width="100%" height="100%" fill="white"/>']
    # The range of what is drawn: every phase of the hosts, and the floor's command.
    values = [r["cpu_%s_us" % p][0] for k, r in results.items()
              for p in (["command"] if k.startswith("floor/") else PHASES)]
    values = [v for v in values if v > 0]
    if not values:
        values = [1e-3, 1]
    lo = 10 ** math.floor(math.log10(min(values)))
    hi = 10 ** math.ceil(math.log10(max(values)))
    x_lo, x_hi = math.log10(min(sizes)), math.log10(max(sizes))
    if x_hi == x_lo:
        x_hi = x_lo + 1

    for index, family in enumerate(families):
        ox = 10 + index * width
        px = lambda s: ox + margin + (math.log10(s) - x_lo) / (x_hi - x_lo) * (width - 2 * margin)
        py = lambda v: 20 + (math.log10(hi) - math.log10(max(v, lo))) / (
            math.log10(hi) - math.log10(lo)) * (height - margin)
        parts.append('<text x="%d" y="14" font-weight="bold">%s: µs of processor time per '
                     'item</text>' % (ox + margin, family))
        parts.append('<rect x="%d" y="20" width="%d" height="%d" fill="none" stroke="#444"/>' % (
            ox + margin, width - 2 * margin, height - margin))
        decade = lo
        while decade <= hi * 1.0001:
            y = py(decade)
            parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (
                ox + margin, y, ox + width - margin, y))
            parts.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (
                ox + margin - 4, y + 4, "%g" % decade))
            decade *= 10
        for s in sizes:
            parts.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (
                px(s), height - margin + 36, size_name(s)))
        parts.append('<text x="%d" y="%d" text-anchor="middle">copied primitives</text>' % (
            ox + width // 2, height - margin + 52))
        for h, host in enumerate(config["hosts"]):
            series = [(p, "cpu_%s_us" % p, host) for p in PHASES]
            if h == 0:
                series.append(("floor", "cpu_command_us", "floor"))
            for label, field, key_host in series:
                points = [(px(s), py(results["%s/%s/%d" % (key_host, family, s)][field][0]))
                          for s in sizes if "%s/%s/%d" % (key_host, family, s) in results]
                if not points:
                    continue
                parts.append('<polyline fill="none" stroke="%s" stroke-width="2" '
                             'stroke-dasharray="%s" points="%s"/>' % (
                                 colors[label], dashes[h % len(dashes)],
                                 " ".join("%.1f,%.1f" % p for p in points)))
                for x, y in points:
                    parts.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"/>' % (
                        x, y, colors[label]))
    legend_y = height + 40
    x = 10 + margin
    for label, color in colors.items():
        parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"/>' % (
            x, legend_y, x + 20, legend_y, color))
        parts.append('<text x="%d" y="%d">%s</text>' % (
            x + 24, legend_y + 4, "floor (command)" if label == "floor" else label))
        x += 140 if label == "floor" else 90
    for h, host in enumerate(config["hosts"]):
        parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#000" stroke-width="2" '
                     'stroke-dasharray="%s"/>' % (x, legend_y, x + 24, legend_y,
                                                  dashes[h % len(dashes)]))
        parts.append('<text x="%d" y="%d">%s</text>' % (x + 28, legend_y + 4, host))
        x += 100
    parts.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


def check_results(results, config):
    """The sanity of a run (the smoke test): every figure there, positive, the calls equal."""
    problems = []
    for key, r in results.items():
        for clock in ("wall", "cpu"):
            if not r["%s_total" % clock][0] > 0:
                problems.append("%s: no %s time" % (key, clock))
        if not r["calls"] > 0:
            problems.append("%s: no editor calls" % key)
        if not r["peak_kib"][0] > 0:
            problems.append("%s: no peak memory" % key)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="the build's bin folder (quorvel-host, "
                        "Quorvel, Gorvath, GorvathFloor, quorvel-boardgen)")
    parser.add_argument("--before", metavar="BIN",
                        help="another build's bin folder to measure the same way (\"before\")")
    parser.add_argument("--out", required=True, help="where the boards and the results go")
    parser.add_argument("--sizes", help="copied primitives, comma-separated (default 2k,20k,200k,"
                        "1M)")
    parser.add_argument("--families", default="shared,own", help="shared, own or both (default)")
    parser.add_argument("--reps", type=int, help="repetitions of each run (default 3)")
    parser.add_argument("--quick", action="store_true",
                        help="tiny sizes (600 and 2400 copied primitives), one repetition")
    parser.add_argument("--no-floor", action="store_true", help="skip the floor editor's runs")
    parser.add_argument("--check", action="store_true",
                        help="fail unless every figure is there and sane (for the smoke test)")
    args = parser.parse_args()

    sizes = [parse_size(s) for s in args.sizes.split(",")] if args.sizes else (
        QUICK_SIZES if args.quick else DEFAULT_SIZES)
    sizes = sorted(set(sizes))
    reps = args.reps if args.reps else (1 if args.quick else 3)
    if reps < 1:
        fail("--reps must be at least 1")
    families = [f.strip() for f in args.families.split(",") if f.strip()]
    for f in families:
        if f not in FAMILIES:
            fail("unknown family %r (shared, own)" % f)
    hosts = {"after": os.path.abspath(args.bin)}
    if args.before:
        hosts = {"before": os.path.abspath(args.before), "after": os.path.abspath(args.bin)}
    for name, folder in hosts.items():
        for program in ("quorvel-host", "Quorvel.so", "Gorvath.so"):
            if not os.path.exists(os.path.join(folder, program)):
                fail("%s: no %s (build it first; tools/bench does)" % (folder, program))
    floor_editor = os.path.join(hosts["after"], "floor", "Gorvath.so")
    use_floor = not args.no_floor
    if use_floor and not os.path.exists(floor_editor):
        fail("%s: no floor editor (build the target GorvathFloor)" % floor_editor)
    boardgen_bin = hosts["after"]
    measure = os.path.join(hosts["after"], "quorvel-measure")
    if not os.path.exists(measure):
        fail("%s: no quorvel-measure (build the target quorvel-bench-programs)" % measure)

    out = os.path.abspath(args.out)
    boards = os.path.join(out, "boards")
    os.makedirs(boards, exist_ok=True)
    config = {"hosts": list(hosts), "sizes": sizes, "families": families, "reps": reps,
              "load_average": "load average %.1f at the start" % os.getloadavg()[0],
              "command_line": " ".join(["tools/bench"] + sys.argv[1:])}
    results, raw = {}, {}
    for family in families:
        for size in sizes:
            shape = shape_of(family, size)
            print("bench: %s, %s copied primitives (%d components, %d names, %d board "
                  "primitives)" % (family, size_name(size), shape["components"],
                                   shape["footprints"], board_primitives(shape)), flush=True)
            board = make_board(boardgen_bin, boards, family, size, floor=False)
            floor_board = make_board(boardgen_bin, boards, family, size, floor=True) \
                if use_floor else None
            runs = {}
            # Small runs take milliseconds, where a few ms of sampling or of another process
            # weigh most: they are repeated at least five times.
            size_reps = max(reps, 5) if board_primitives(shape) <= 200000 and not args.quick \
                else reps
            # Alternating hosts within each repetition, so that a change in the machine's load
            # falls on both alike.
            for rep in range(size_reps):
                if use_floor:
                    # The module is the branch's; the floor runs it in the branch's host.
                    clean_outputs(boards, floor_board)
                    f = run_host(measure, os.path.join(hosts["after"], "quorvel-host"),
                                 floor_board, editor=floor_editor)
                    runs.setdefault("floor", []).append(f)
                for name, folder in hosts.items():
                    host = os.path.join(folder, "quorvel-host")
                    clean_outputs(boards, board)
                    r = run_host(measure, host, board)
                    runs.setdefault(name, []).append(r)
                    if use_floor and f["calls"] != r["calls"]:
                        fail("%s, %s: the floor editor got %d editor calls, %s's real one %d: the"
                             " floor does not serve the same board" % (
                                 family, size_name(size), f["calls"], name, r["calls"]))
                    print("  %s rep %d: load %.3f s, command %.3f s, save %.3f s, exit %.3f s "
                          "(processor time); peak %.1f MiB" % (
                              name, rep + 1, r["cpu"]["load"], r["cpu"]["command"],
                              r["cpu"]["save"], r["cpu"]["exit"], r["peak_kib"] / 1024),
                          flush=True)
            clean_outputs(boards, board)
            if floor_board:
                clean_outputs(boards, floor_board)
            for name, list_ in runs.items():
                key = "%s/%s/%d" % (name, family, size)
                results[key] = summarize(list_, shape)
                raw[key] = list_
            # The biggest boards take gigabytes: made again when next asked for.
            if board_primitives(shape) > 2000000:
                os.remove(board)

    with open(os.path.join(out, "bench.json"), "w") as f:
        json.dump({"config": config, "results": results, "runs": raw}, f, indent=1)
    write_table(results, config, os.path.join(out, "bench.md"))
    write_plot(results, config, os.path.join(out, "bench.svg"))
    print("bench: wrote %s, %s and %s" % tuple(
        os.path.join(out, n) for n in ("bench.md", "bench.svg", "bench.json")))
    if args.check:
        problems = check_results(results, config)
        with open(os.path.join(out, "bench.md")) as f:
            table = f.read()
        if "| after |" not in table:
            problems.append("the table has no row")
        if problems:
            fail("the results are not sane:\n  " + "\n  ".join(problems))
        print("bench: every figure present and sane")


if __name__ == "__main__":
    main()
