#!/usr/bin/env bash
# The program and brenvolt-cli use the same files at the same time: with the
# program running, the command line adds a category and a location, the
# program's Browse, Categories opens (and saves its placement), and after the program ends the data is
# all there. A wrong passphrase is refused without touching the data file.
# Usage: shared_files_with_cli.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail

bin=$(readlink -f "${1:?path to brenvolt}")
cli=$(readlink -f "${2:?path to brenvolt-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" BRENVOLT_BIN="$bin" BRENVOLT_CLI="$cli"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

inner='
set -u
"$BRENVOLT_BIN" >"$BRENVOLT_HOME.log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Brenvolt 2000$" | head -n 1)
[ -n "$win" ] || { echo "the frame did not appear" >&2; kill "$pid"; exit 2; }
"$BRENVOLT_CLI" category add "Linux News" --description "while the program runs" || { kill "$pid"; exit 5; }
"$BRENVOLT_CLI" add "https://lwn.net/" --category "linux news" --description "LWN" || { kill "$pid"; exit 6; }
sleep 1
xdotool windowfocus --sync "$win" || true
sleep 0.3
xdotool key alt+b
sleep 0.4
xdotool key c
sleep 1
xdotool windowfocus --sync "$win" || true
xdotool key alt+f
sleep 0.4
xdotool key x
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "the program did not end" >&2; kill "$pid"; exit 3; fi
wait "$pid"
'
status=0
timeout 90 xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$inner" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run failed with status $status" >&2
  cat "$BRENVOLT_HOME.log" >&2 2>/dev/null || true
  exit 1
fi

# The child window saved its placement when the frame closed it: it was open.
grep -q '^\[BrowseCategories\]' "$BRENVOLT_HOME/POSITION.INI" ||
  { echo "Browse Categories did not open" >&2; exit 1; }

listed=$("$cli" list)
[ "$listed" = "$(printf 'LWN\thttps://lwn.net/\tLinux News\t0\thttps')" ] ||
  { echo "unexpected list: $listed" >&2; exit 1; }

before=$(sha256sum "$BRENVOLT_HOME/URLDATA.db")
if BRENVOLT_PASSPHRASE="not the owner passphrase" "$cli" list >"$work/out" 2>"$work/err"; then
  echo "a wrong passphrase was accepted" >&2
  exit 1
fi
grep -q "File Access Error" "$work/err" || { echo "no File Access Error: $(cat "$work/err")" >&2; exit 1; }
[ "$(sha256sum "$BRENVOLT_HOME/URLDATA.db")" = "$before" ] || { echo "the data file changed" >&2; exit 1; }
