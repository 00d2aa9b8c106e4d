#!/usr/bin/env bash
# The program and brenvolt-cli use the same files at the same time: with the
# program running, the command line adds a category and a location, the
# program's Browse, Categories opens (and saves its placement), and after the
# program ends the data is all there. A wrong passphrase is refused without touching the data file.
# Usage: shared_files_with_cli.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
cli=$(readlink -f "${2:?path to brenvolt-cli}")
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}") BRENVOLT_CLI="$cli"

run_in_x 90 '
start_program
"$BRENVOLT_CLI" category add "Linux News" --description "while the program runs" || { kill "$pid"; exit 5; }
"$BRENVOLT_CLI" add "https://lwn.net/" --category "linux news" --description "LWN" || { kill "$pid"; exit 6; }
xdotool windowfocus --sync "$win" || true
sleep 0.3
xdotool key alt+b
sleep 0.4
xdotool key c
sleep 1
exit_through_file_menu
'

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
