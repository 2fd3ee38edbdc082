#!/usr/bin/env python3
"""Measures the game against a bare Qt window under Xvfb and prints the table.

Start-up, memory and idle come from mapwait, run on the game, the bare window and the bare
window with three sound effects, in turn, over several runs, and callgrind counts each one's
instructions up to its first painting; the moves come from move-driver, timed on its own and
counted by callgrind. run.sh builds everything first.
"""
import argparse
import glob
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def parse_pairs(line):
    return {key: float(value) for key, value in (pair.split("=") for pair in line.split())}


class Session:
    """A private X server and sound server, and an environment that points at them."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.env = dict(os.environ)
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env.update(
            XDG_RUNTIME_DIR=runtime,
            QT_QPA_PLATFORM="xcb",
            PULSE_RUNTIME_PATH=os.path.join(folder, "pulse"),
            PULSE_STATE_PATH=os.path.join(folder, "pulse"),
        )
        for name in ("QT_LOGGING_RULES", "QT_DEBUG_PLUGINS", "WAYLAND_DISPLAY",
                     "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"):
            self.env.pop(name, None)

    def start_x(self, number=None):
        if number is not None:
            # A display of the caller's choice, for a machine that others share.
            server = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = "/tmp/.X11-unix/X%d" % number
            for _ in range(100):
                if os.path.exists(socket):
                    break
                time.sleep(0.05)
            else:
                sys.exit("measure: Xvfb did not start")
            self.processes.append(server)
            self.env["DISPLAY"] = ":%d" % number
            return
        read, write = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            display = pipe.readline().strip()
        if not display:
            sys.exit("measure: Xvfb did not start")
        self.processes.append(server)
        self.env["DISPLAY"] = ":" + display

    def start_sound(self):
        # A sound server with a silent sink, as a desktop has one; the effects then open a
        # real output, the same for the game and the bare window.
        socket = os.path.join(self.folder, "pulse-native")
        script = os.path.join(self.folder, "server.pa")
        with open(script, "w") as out:
            out.write("load-module module-null-sink sink_name=bench\n"
                      f"load-module module-native-protocol-unix socket={socket}\n"
                      "set-default-sink bench\n")
        server = subprocess.Popen(
            ["pulseaudio", "-n", "-F", script, "--daemonize=no", "--exit-idle-time=-1",
             "--use-pid-file=no", "--log-target=file:" + os.path.join(self.folder, "pulse.log")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(server)
        self.env["PULSE_SERVER"] = "unix:" + socket
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return
            subprocess.run(["sleep", "0.05"])
        sys.exit("measure: the sound server did not start")

    def stop(self):
        for process in reversed(self.processes):
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def sound_files(build, folder):
    """The game's own cues, or three short tones where the game has none yet."""
    files = sorted(glob.glob(os.path.join(build, "Media", "*.wav")))[:3]
    if files:
        return files
    made = []
    for k, tone in enumerate(("440", "660", "880")):
        path = os.path.join(folder, f"tone{k}.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", path, "synth", "0.4",
                        "sine", tone], check=True)
        made.append(path)
    return made


RETRIES = []


def map_run(session, build, program, settle, idle):
    """One start; a start that fails is tried again twice and named in the table's notes."""
    for attempt in range(3):
        result = subprocess.run(
            [os.path.join(build, "mapwait"), "--settle", str(settle), "--idle", str(idle), "--"]
            + program, env=session.env, cwd=build, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True)
        if result.returncode == 0:
            return parse_pairs(result.stdout)
        reason = ([line for line in result.stderr.splitlines() if line.startswith("mapwait")]
                  or ["exit status %d" % result.returncode])[-1]
        RETRIES.append(f"{os.path.basename(program[0])}: {reason}")
    sys.exit("measure: " + RETRIES[-1])


def driver_run(session, build, level, moves, callgrind):
    command = [os.path.join(build, "move-driver"), "--level", level, "--moves", str(moves)]
    if not callgrind:
        line = subprocess.run(command, env=session.env, check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        return parse_pairs(line)
    output = os.path.join(session.folder, f"callgrind-{level}.out")
    line = subprocess.run(
        ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + output]
        + command + ["--cost-only"], env=session.env, check=True, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL, text=True).stdout
    result = parse_pairs(line)
    with open(output) as counts:
        for row in counts:
            if row.startswith("summary:") or row.startswith("totals:"):
                result["instructions"] = float(row.split()[1])
                break
    return result


def drawing_instructions(session, build, program):
    """Instructions of a start up to the end of its first painting, counted by callgrind:
    the same on any machine, where the hardware counters may be out of reach."""
    output = os.path.join(session.folder, "callgrind-start.out")
    for old in glob.glob(output + "*"):
        os.remove(old)
    # The first dump is written as the first window's first paint has been flushed.
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + output,
         "--dump-after=QWidgetRepaintManager::paintAndFlush*"] + program, env=session.env,
        cwd=build, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(1200):
            if os.path.exists(output + ".1"):
                break
            time.sleep(0.1)
        else:
            sys.exit(f"measure: {os.path.basename(program[0])} never painted under callgrind")
        # The dump may still be being written.
        time.sleep(1)
    finally:
        process.terminate()
        process.wait()
    with open(output + ".1") as counts:
        for row in counts:
            if row.startswith("summary:"):
                return float(row.split()[1])
    sys.exit("measure: callgrind wrote no summary")


def usage(pid):
    """CPU milliseconds and context switches of every thread of a process, so far."""
    cpu, switches = 0.0, 0
    tasks = f"/proc/{pid}/task"
    for task in os.listdir(tasks):
        try:
            with open(f"{tasks}/{task}/schedstat") as stat:
                cpu += int(stat.read().split()[0]) / 1e6
            with open(f"{tasks}/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches:",
                                        "nonvoluntary_ctxt_switches:")):
                        switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return cpu, switches


def idle_after_moves(session, build, idle_ms):
    """Wakeups and CPU of the game while idle after a run of moves, with their cues."""
    driver = subprocess.Popen(
        [os.path.join(build, "move-driver"), "--moves", "200", "--then-idle"], env=session.env,
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        driver.stdout.readline()
        # The last cue (1.3 s at most) plays out and its stream winds down before the watch.
        subprocess.run(["sleep", "3"])
        cpu, switches = usage(driver.pid)
        subprocess.run(["sleep", str(idle_ms / 1000)])
        cpu_after, switches_after = usage(driver.pid)
    finally:
        driver.kill()
        driver.wait()
    return {"idle_cpu_ms": cpu_after - cpu, "idle_switches": switches_after - switches}


def first_drawing(build, display):
    """The instructions of each program to the end of its first painting, and the game's
    against the bare window's, with and without the game's texts; a bare window that the build
    left out is left out here."""
    folder = tempfile.mkdtemp(prefix="vamby-bench-window.")
    session = Session(folder)
    counted = {}
    try:
        session.start_x(display)
        session.start_sound()
        programs = {"game": [os.path.join(build, "vamby-zirud")],
                    "bare": [os.path.join(build, "bare-window")]}
        if os.path.exists(os.path.join(build, "bare-window-texts")):
            programs["bare+texts"] = [os.path.join(build, "bare-window-texts")]
        if os.path.exists(os.path.join(build, "bare-window-sound")):
            programs["bare+sound"] = ([os.path.join(build, "bare-window-sound")]
                                      + sound_files(build, folder))
        for name, program in programs.items():
            counted[name] = drawing_instructions(session, build, program)
    finally:
        session.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("instructions to the first drawing (callgrind):")
    for name, count in counted.items():
        print(f"  {name:<11} {count / 1e6:7.1f} M")
    for name in counted:
        if name != "game":
            print(f"  game/{name:<10} {ratio(counted['game'], counted[name]):>7}")


def start_up(build, display, runs):
    """The wall time and the instructions to the first drawing of the game, the bare window and
    the bare window with the game's texts, started in turn, the order turning each run."""
    folder = tempfile.mkdtemp(prefix="vamby-bench-window.")
    session = Session(folder)
    programs = {"game": [os.path.join(build, "vamby-zirud")],
                "bare": [os.path.join(build, "bare-window")],
                "bare+texts": [os.path.join(build, "bare-window-texts")]}
    names = list(programs)
    samples = {name: [] for name in names}
    try:
        session.start_x(display)
        session.start_sound()
        for name in names:
            map_run(session, build, programs[name], 200, 100)
        for run in range(runs):
            for name in names[run % len(names):] + names[:run % len(names)]:
                samples[name].append(map_run(session, build, programs[name], 200, 100))
            print(f"\rstart-up runs: {run + 1}/{runs}", end="", file=sys.stderr, flush=True)
        print(file=sys.stderr)
    finally:
        session.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print(f"Medians of {runs} runs under Xvfb, in turn:")
    for label, key, scale in (("time to the first drawing (ms)", "drawn_ms", 1),
                              ("instructions to the first drawing (M)", "drawn_instructions",
                               1e-6)):
        values = {name: statistics.median(s[key] for s in samples[name]) * scale
                  for name in names}
        if min(values.values()) < 0:
            continue
        print(f"  {label}: " + ", ".join(f"{n} {v:.2f}" for n, v in values.items())
              + f"; game/bare+texts {ratio(values['game'], values['bare+texts'])}"
              + f", game/bare {ratio(values['game'], values['bare'])}")
    for retry in RETRIES:
        print(f"A start was tried again: {retry}.")


def ratio(a, b):
    return f"{a / b:.2f}" if b else ("1.00" if a == 0 else "-")


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--build", required=True)
    arguments.add_argument("--runs", type=int, default=21)
    arguments.add_argument("--idle", type=int, default=5000, help="idle window in ms")
    arguments.add_argument("--settle", type=int, default=1000,
                           help="ms after the map before the idle window starts")
    arguments.add_argument("--moves", type=int, default=1000)
    arguments.add_argument("--display", type=int, help="the Xvfb display number to use")
    arguments.add_argument("--first-drawing", action="store_true",
                           help="only count the instructions to the first drawing (callgrind)")
    arguments.add_argument("--start-up", action="store_true",
                           help="only the time to the first drawing, against the bare window "
                           "with the game's texts")
    options = arguments.parse_args()
    build = os.path.abspath(options.build)
    if options.first_drawing:
        first_drawing(build, options.display)
        return
    if options.start_up:
        start_up(build, options.display, options.runs)
        return

    folder = tempfile.mkdtemp(prefix="vamby-bench-window.")
    session = Session(folder)
    try:
        session.start_x(options.display)
        session.start_sound()
        sounds = sound_files(build, folder)
        programs = {
            "game": [os.path.join(build, "vamby-zirud")],
            "bare": [os.path.join(build, "bare-window")],
            "bare+sound": [os.path.join(build, "bare-window-sound")] + sounds,
        }
        names = list(programs)
        # One start of each first: caches on disk and in the servers are then warm for all.
        for name in names:
            map_run(session, build, programs[name], 200, 100)
        samples = {name: [] for name in names}
        for run in range(options.runs):
            # The order turns each run, so no program always follows the same one.
            for name in names[run % len(names):] + names[:run % len(names)]:
                samples[name].append(
                    map_run(session, build, programs[name], options.settle, options.idle))
            print(f"\rstart-up runs: {run + 1}/{options.runs}", end="", file=sys.stderr,
                  flush=True)
        print(file=sys.stderr)

        counted_start = {name: drawing_instructions(session, build, programs[name])
                         for name in names}

        moves = {}
        for level in ("easy", "hard"):
            timed = [driver_run(session, build, level, options.moves, False) for _ in range(5)]
            counted = driver_run(session, build, level, options.moves, True)
            moves[level] = (timed, counted)
        after_moves = [idle_after_moves(session, build, options.idle) for _ in range(3)]
    finally:
        session.stop()
        shutil.rmtree(folder, ignore_errors=True)

    def med(name, key):
        return statistics.median(sample[key] for sample in samples[name])

    def worst(name, key):
        return max(sample[key] for sample in samples[name])

    rows = []
    for label, key, scale, digits in (
            ("time to the window's map (ms)", "map_ms", 1, 1),
            ("time to its first drawing (ms)", "drawn_ms", 1, 1),
            ("instructions to the map (M, user space)", "map_instructions", 1e-6, 1),
            ("instructions to the first drawing (M)", "drawn_instructions", 1e-6, 1),
            ("CPU to the first drawing (ms)", "drawn_cpu_ms", 1, 1),
            ("peak resident memory (MB)", "hwm_kb", 1 / 1024, 1),
            ("resident memory after idle (MB)", "rss_kb", 1 / 1024, 1),
    ):
        values = [med(name, key) * scale for name in names]
        if min(values) < 0:
            # The kernel lets no process count instructions here.
            continue
        rows.append([label] + [f"{v:.{digits}f}" for v in values]
                    + [ratio(values[0], values[1]), ratio(values[0], values[2])])
    values = [counted_start[name] / 1e6 for name in names]
    rows.append(["instructions to the first drawing (M, callgrind)"]
                + [f"{v:.1f}" for v in values]
                + [ratio(values[0], values[1]), ratio(values[0], values[2])])
    for label, key in (
            (f"CPU while idle {options.idle / 1000:g} s (ms, worst run)", "idle_cpu_ms"),
            (f"wakeups while idle {options.idle / 1000:g} s (worst run)", "idle_switches"),
    ):
        values = [worst(name, key) for name in names]
        rows.append([label] + [f"{v:g}" for v in values]
                    + [ratio(values[0], values[1]), ratio(values[0], values[2])])
    rows.append([f"CPU (ms) / wakeups idle {options.idle / 1000:g} s, from 3 s after moves (worst)",
                 f"{max(r['idle_cpu_ms'] for r in after_moves):.3f} / "
                 f"{max(r['idle_switches'] for r in after_moves):g}", "-", "-", "", ""])
    rows.append(["threads after start-up"]
                + [f"{med(name, 'threads_after'):g}" for name in names] + ["", ""])

    for level in ("easy", "hard"):
        timed, counted = moves[level]
        per_move = counted["instructions"] / counted["moves"]
        rows.append([f"instructions per move, {level} (callgrind)", f"{per_move:,.0f}", "-", "-",
                     "", ""])
        rows.append([f"time per move, {level} (µs, median)",
                     f"{statistics.median(t['move_us_median'] for t in timed):.0f}", "-", "-",
                     "", ""])
        last = timed[-1]
        rows.append([f"area a move repaints, {level} (px, median / max)",
                     f"{last['painted_px_median']:g} / {last['painted_px_max']:g}", "-", "-", "",
                     ""])
        rows.append([f"area repainted outside line and counters, {level} (px)",
                     f"{last['extra_px_total']:g} in {last['extra_moves']:g} moves", "-", "-",
                     "", ""])
    window_px = moves["easy"][0][-1]["window_px"]

    header = ["", "game", "bare", "bare+sound", "game/bare", "game/bare+sound"]
    widths = [max(len(str(row[k])) for row in rows + [header]) for k in range(len(header))]
    print(f"Medians of {options.runs} runs under Xvfb; {options.moves} moves a level; "
          f"the window is {window_px:g} px.")
    for retry in RETRIES:
        print(f"A start was tried again: {retry}.")
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")


if __name__ == "__main__":
    main()
