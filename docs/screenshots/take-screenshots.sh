#!/usr/bin/env bash
# Takes the documentation's screenshots of the real program under Xvfb, in a
# throw-away working folder: splash.png (at start) and frame.png (after the
# splash has closed and the locations browser opened).
# Usage: docs/screenshots/take-screenshots.sh <path-to-brenvolt>
set -euo pipefail
# The pictures are taken by ImageMagick's import; the X server and xdotool come with
# scripts/bootstrap.sh, and are installed here too when missing (Debian 12).
packages=(imagemagick xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=$(readlink -f "${1:?path to brenvolt}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" BRENVOLT_BIN="$bin" SHOTS="$here"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A frame of 1000x680 at the top left of the screen.
mkdir -p "$BRENVOLT_HOME"
printf '[Main]\nXPos=0\nYPos=0\nWidth=1000\nHeight=680\nMaximize=No\n' >"$BRENVOLT_HOME/POSITION.INI"
unset QT_QPA_PLATFORM
timeout 60 xvfb-run -a -s "-screen 0 1000x680x24" bash -c '
"$BRENVOLT_BIN" & pid=$!
xdotool search --sync --onlyvisible --name "^Brenvolt 2000$" >/dev/null
sleep 1
/usr/bin/import -window root "$SHOTS/splash.png"
sleep 4
/usr/bin/import -window root "$SHOTS/frame.png"
kill "$pid"; wait "$pid" || true
'
