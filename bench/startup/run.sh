#!/usr/bin/env bash
# Times the real game to its first drawn window, and its peak memory, with large or hostile
# files where the scores and the settings are kept.
#   bench/startup/run.sh PROGRAM [RUNS]
# PROGRAM is a built vamby-zirud beside its Media folder; needs xvfb and the window
# benchmark's mapwait (built from bench/window/mapwait.c into the benchmark's folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

gcc -O2 -o "$work/mapwait" "$here/../window/mapwait.c" -lxcb -lxcb-damage
display=":$((50 + RANDOM % 10))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
sleep 1

# Scores records with random fields, and a settings file with many keys beside the game's.
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(42)
def scores(lines, path):
    with open(path, "w", newline="") as f:
        for _ in range(lines):
            name = "".join(random.choice("abcdefghijKLMNOP") for _ in range(random.randint(0, 10)))
            f.write("%03d%03d%s (%s)\r\n" % (random.randint(100, 998), random.randint(1, 499),
                                              name, random.choice(["easy", "hard"])))
scores(1000000, work + "/scores-1M")
scores(4000000, work + "/scores-4M")
with open(work + "/settings-300k", "w") as f:
    f.write("[Software_5CZolm_5CVamby-Zirud]\n_key=\n")
    for n in range(1, 7):
        f.write("img%d=\n" % n)
    f.write("pic1=True\npic2=False\npic3=False\npic4=False\npic5=False\n")
    for n in range(300000):
        f.write("[Other_5CKey%06d]\n_key=\n" % n) if n % 1000 == 0 else None
        f.write("value%06d=some text of a value\n" % n)
PY

measure() {  # what, scores file or "", settings file or ""
    local what="$1" scores="$2" settings="$3" total=""
    for ((run = 0; run < runs; run++)); do
        local game="$work/game"
        rm -rf "$game" "$work/home"
        mkdir -p "$game/Media" "$work/home/.config/vamby-zirud" "$work/runtime"
        chmod 700 "$work/runtime"
        cp "$program" "$game/"
        cp "$(dirname "$program")"/Media/*.wav "$game/Media/"
        [ -n "$scores" ] && cp "$scores" "$game/scores.dat"
        [ -n "$settings" ] && cp "$settings" "$work/home/.config/vamby-zirud/HKEY_LOCAL_MACHINE.ini"
        line="$(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
            XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" \
            QT_QPA_PLATFORM=xcb "$work/mapwait" --settle 200 --idle 200 --timeout 120000 -- \
            "$game/vamby-zirud")"
        total+="$line"$'\n'
    done
    python3 - "$what" <<PY
import statistics, sys
rows = [dict(kv.split("=") for kv in l.split()) for l in """$total""".strip().splitlines()]
drawn = statistics.median(float(r["drawn_ms"]) for r in rows)
hwm = max(int(r["hwm_kb"]) for r in rows) / 1024
print("%-34s %9.1f ms to the drawn window  %7.1f MB peak" % (sys.argv[1], drawn, hwm))
PY
}

measure "warm-up start, not counted" "" "" >/dev/null
measure "no files (first start)" "" ""
measure "scores file of 1,000,000 lines" "$work/scores-1M" ""
measure "scores file of 4,000,000 lines" "$work/scores-4M" ""
measure "settings file of 300,000 keys" "" "$work/settings-300k"
