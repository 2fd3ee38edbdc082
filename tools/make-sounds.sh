#!/usr/bin/env bash
# Makes the game's three sound cues in Media/ with sox: a soft click, a rising and a falling figure.
#
# Every cue is plain 16-bit PCM, mono, 44.1 kHz, with soft attacks and decays, peaks well below
# full scale, and 0.25 s of silence at its end: Qt's WAV player cuts off the last ~0.1 s.
# The output is the same on every run (no dither), so the committed files can be remade.
set -euo pipefail
cd "$(dirname "$0")/.."

rate=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox options for the working files: float, so that mixing and fades lose nothing.
float=(-r "$rate" -c 1 -e floating-point -b 32)

# tone OUT FREQUENCY[:END] SECONDS LEVEL: a sine, gliding when an end frequency is given.
tone() {
    sox -R -n "${float[@]}" "$1" synth "$3" sine "$2" vol "$4"
}

times() {
    awk -v a="$1" -v b="$2" 'BEGIN { print a * b }'
}

minus() {
    awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'
}

# note OUT FREQUENCY SECONDS START [FREQUENCY_END]: a bell-like note (the fundamental with two
# weaker partials) delayed to START seconds: a 6 ms rise, then a decay that is even in decibels
# (-100 dB over 2.5 times its length, so about -40 dB at its end), faded out over its last 80 ms.
note() {
    local out=$1 f=$2 len=$3 start=$4 end=${5:-$2}
    local ring
    ring=$(times "$len" 2.5)
    tone "$work/p1.wav" "$f:$end" "$len" 1.0
    tone "$work/p2.wav" "$(times "$f" 2):$(times "$end" 2)" "$len" 0.30
    tone "$work/p3.wav" "$(times "$f" 3):$(times "$end" 3)" "$len" 0.08
    sox -R -m "$work/p1.wav" "$work/p2.wav" "$work/p3.wav" "${float[@]}" "$work/note.wav" \
        pad 0 "$(times "$len" 1.5)" fade l 0.006 "$ring" "$(minus "$ring" 0.006)"
    sox -R "$work/note.wav" "${float[@]}" "$out" trim 0 "$len" fade t 0 "$len" 0.08 \
        pad "$start" 0
}

# finish OUT PEAK_DB INPUTS...: mixes the notes, sets the peak, adds the trailing silence and
# writes plain 16-bit PCM without dither.
finish() {
    local out=$1 peak=$2
    shift 2
    if [ $# -gt 1 ]; then
        sox -R -m "$@" "${float[@]}" "$work/mix.wav"
    else
        cp "$1" "$work/mix.wav"
    fi
    sox -R -D "$work/mix.wav" -r "$rate" -c 1 -b 16 -e signed-integer "$out" \
        gain -n "$peak" pad 0 0.25
}

mkdir -p Media

# The move: a short, soft wooden tick of 70 ms, low in level since it sounds at every move.
tone "$work/t1.wav" 1318.5 0.07 1.0
tone "$work/t2.wav" 659.25 0.07 0.6
sox -R -m "$work/t1.wav" "$work/t2.wav" "${float[@]}" "$work/ring.wav" \
    pad 0 0.13 fade l 0.002 0.2 0.198
sox -R "$work/ring.wav" "${float[@]}" "$work/tick.wav" trim 0 0.07 fade t 0 0.07 0.03 lowpass 3000
finish Media/move.wav -12 "$work/tick.wav"

# The win: C, E, G and the high C rising, the last note ringing on.
note "$work/w1.wav" 523.25 0.40 0.00
note "$work/w2.wav" 659.25 0.40 0.11
note "$work/w3.wav" 783.99 0.40 0.22
note "$work/w4.wav" 1046.50 0.62 0.33
finish Media/win.wav -6 "$work/w1.wav" "$work/w2.wav" "$work/w3.wav" "$work/w4.wav"

# The loss: G, E flat and C falling, slower and lower, the last note sagging a semitone.
note "$work/l1.wav" 392.00 0.42 0.00
note "$work/l2.wav" 311.13 0.42 0.22
note "$work/l3.wav" 261.63 0.62 0.44 246.94
finish Media/lost.wav -8 "$work/l1.wav" "$work/l2.wav" "$work/l3.wav"

for wav in Media/move.wav Media/win.wav Media/lost.wav; do
    printf '%s: %s s\n' "$wav" "$(sox --i -D "$wav")"
done
