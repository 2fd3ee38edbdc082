#!/bin/sh
# Builds makepictures, redraws every picture under pictures/ and checks their sizes and formats.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-/work/build-pictures}
out="$repo/pictures"

mkdir -p "$build"
log="$build/make-pictures.log"
if ! { cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build"; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
QT_QPA_PLATFORM=offscreen "$build/makepictures" "$out" "$stage"

# Qt cannot write GIF: convert the staged PNGs, keeping their few colours exact.
for png in "$stage"/tiles/*.png; do
    convert "$png" "$out/tiles/$(basename "$png" .png).gif"
done

fails=0
expect() { # file WxH format-and-type
    got=$(identify -format '%wx%h %m %[channels] %z\n' "$out/$1" | head -n 1)
    case "$got" in
        "$2 $3") ;;
        *) echo "make-pictures: $1 is '$got', expected '$2 $3'" >&2; fails=1 ;;
    esac
}
for n in 1 2 3 4 5 6; do
    for set in col shape comp; do expect "tiles/$set$n.gif" 32x32 "GIF srgb 8"; done
    expect "tiles/3d$n.bmp" 32x32 "BMP3 srgb 8"
done
expect tiles/placeholder.bmp 32x32 "BMP3 srgb 8"
for dir in up down left right; do
    for n in 1 2; do expect "arrows/$dir$n.png" 31x31 "PNG srgb 8"; done
done
expect words/moves.png 103x24 "PNG srgba 8"
expect words/score.png 101x21 "PNG srgba 8"
expect words/congratulations.png 288x24 "PNG srgba 8"
expect words/highscores.png 277x27 "PNG srgba 8"
expect words/youhaveahighscore.png 254x28 "PNG srgba 8"
for lang in de es fr; do
    expect "words/$lang/moves.png" 103x24 "PNG srgba 8"
    expect "words/$lang/score.png" 101x21 "PNG srgba 8"
    expect "words/$lang/congratulations.png" 288x24 "PNG srgba 8"
    expect "words/$lang/highscores.png" 277x27 "PNG srgba 8"
    expect "words/$lang/youhaveahighscore.png" 254x28 "PNG srgba 8"
done
for s in 16 24 32 48 64 128 256; do
    expect "icon/vamby-zirud-$s.png" "${s}x$s" "PNG srgba 8"
done

# identify reports any RGB file as 8 bits a channel: read the headers for what is stored.
byte_at() { od -An -tu1 -j"$2" -N1 "$out/$1" | tr -d ' '; }
for f in tiles/3d1.bmp tiles/3d2.bmp tiles/3d3.bmp tiles/3d4.bmp tiles/3d5.bmp tiles/3d6.bmp \
         tiles/placeholder.bmp; do
    [ "$(byte_at "$f" 28)" = 24 ] || { echo "make-pictures: $f is not 24-bit" >&2; fails=1; }
done
for f in "$out"/arrows/*.png; do
    f=arrows/$(basename "$f")
    [ "$(byte_at "$f" 25)" = 2 ] || { echo "make-pictures: $f is not plain RGB" >&2; fails=1; }
done
for f in "$out"/words/*.png "$out"/words/*/*.png "$out"/icon/*.png; do
    f=${f#"$out"/}
    [ "$(byte_at "$f" 25)" = 6 ] || { echo "make-pictures: $f has no alpha" >&2; fails=1; }
done

# The colour tiles' fills must survive the GIF palette exactly.
n=1
for fillc in "255,107,206" "255,255,24" "0,107,231" "66,198,90" "0,239,214" "255,165,49"; do
    got=$(convert "$out/tiles/col$n.gif" -format '%[fx:int(255*p{16,16}.r)],%[fx:int(255*p{16,16}.g)],%[fx:int(255*p{16,16}.b)]' info:)
    [ "$got" = "$fillc" ] || { echo "make-pictures: col$n.gif fill is $got, not $fillc" >&2; fails=1; }
    n=$((n + 1))
done
# Every arrow is the upward one turned about the blue face, and pressing changes only the fill.
face() { convert "$out/arrows/$1.png" -crop 30x30+0+0 +repage -rotate "$2" "$stage/$3"; }
for n in 1 2; do
    for turn in "right 90" "down 180" "left 270"; do
        set -- $turn
        face "up$n" "$2" turned.png
        face "$1$n" 0 plain.png
        diff=$(compare -metric AE "$stage/turned.png" "$stage/plain.png" null: 2>&1 || true)
        [ "$diff" = 0 ] || { echo "make-pictures: $1$n.png is not up$n.png turned" >&2; fails=1; }
    done
done
for dir in up down left right; do
    changed=$(compare -metric AE "$out/arrows/${dir}1.png" "$out/arrows/${dir}2.png" null: 2>&1 || true)
    fill=$(convert "$out/arrows/${dir}1.png" txt:- | grep -c '#FC0000' || true)
    [ "$changed" = "$fill" ] || { echo "make-pictures: ${dir}2.png differs beyond the fill" >&2; fails=1; }
done
exit $fails
