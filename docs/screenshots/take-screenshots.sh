#!/usr/bin/env bash
# Takes the documentation's screenshots of the real program under Xvfb, in a
# throw-away working folder holding a few hundred locations (added with
# brenvolt-cli): splash.png (at start), frame.png (after the splash has closed
# and the locations browser opened) and browser.png (the browser filling
# the frame, the highlight moved down a few rows) and report.png (the preview of
# "Print by Category", reached from the menu by the keyboard: Alt, then R).
# Usage: docs/screenshots/take-screenshots.sh <path-to-brenvolt> [<path-to-brenvolt-cli>]
set -euo pipefail
# The pictures are taken by ImageMagick's import; the X server and xdotool come with
# scripts/bootstrap.sh, and are installed here too when missing (Debian 12).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/../../scripts/install-packages.sh" imagemagick xvfb xauth xdotool
bin=$(readlink -f "${1:?path to brenvolt}")
cli=$(readlink -f "${2:-$(dirname "$bin")/brenvolt-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" BRENVOLT_BIN="$bin" SHOTS="$here"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A frame of 1000x680 at the top left of the screen.
mkdir -p "$BRENVOLT_HOME"
printf '[Main]\nXPos=0\nYPos=0\nWidth=1000\nHeight=680\nMaximize=No\n' >"$BRENVOLT_HOME/POSITION.INI"
printf '[BrowseBRENVOLT]\nXPos=0\nYPos=0\nWidth=990\nHeight=575\nMaximize=No\n' >>"$BRENVOLT_HOME/POSITION.INI"
# A few hundred locations under a handful of categories.
categories=(News Tools Music Reference Shopping Travel Science Sports)
topics=(Daily Weekly Open Free Linux Online Global Local Classic Modern)
things=(Journal Archive Guide Forum Magazine Library Market Radio Atlas Review)
for c in "${categories[@]}"; do "$cli" category add "$c" --description "$c sites" >/dev/null; done
n=0
for t in "${topics[@]}"; do
  for th in "${things[@]}"; do
    for c in 0 1 2; do
      cat=${categories[$(((n * 7 + c) % ${#categories[@]}))]}
      host=$(tr 'A-Z' 'a-z' <<<"$t$th")
      scheme=https; [ $((n % 4)) -eq 0 ] && scheme=http
      "$cli" add "$scheme://www.$host$c.example.org/${cat,,}/" --category "$cat" \
        --description "$t $th ${cat}${c:+ $c}" --rating $(((n * 3 + c) % 11)) \
        --keyword "$scheme" --comments "Found while looking for ${th,,}s" >/dev/null
      n=$((n + 1))
    done
  done
done
unset QT_QPA_PLATFORM
timeout 60 xvfb-run -a -s "-screen 0 1000x680x24" bash -c '
"$BRENVOLT_BIN" & pid=$!
xdotool search --sync --onlyvisible --name "^Brenvolt 2000$" >/dev/null
sleep 1
/usr/bin/import -window root "$SHOTS/splash.png"
sleep 4
/usr/bin/import -window root "$SHOTS/frame.png"
xdotool key Down Down Down
sleep 0.5
/usr/bin/import -window root "$SHOTS/browser.png"
xdotool key alt; sleep 0.3; xdotool key r; sleep 0.5
xdotool key Return; sleep 0.3; xdotool key Down Down Down Return
preview=$(xdotool search --sync --onlyvisible --name "^Report Preview$" | head -1)
xdotool windowmove "$preview" 0 0 windowsize "$preview" 1000 680
sleep 1
xdotool mousemove 28 18 click 1  # "Fit width": the top of the first page, readable
sleep 1
/usr/bin/import -window "$preview" "$SHOTS/report.png"
kill "$pid"; wait "$pid" || true
'
