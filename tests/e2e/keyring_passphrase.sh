#!/usr/bin/env bash
# The data file's passphrase and the desktop's keyring (gnome-keyring on a session bus of its
# own): without a keyring the build's default is used and no passphrase is made; a data file
# made before under the default keeps opening once there is a keyring; the program's first
# start on a new folder makes a passphrase and keeps it in the keyring; `passphrase set`
# re-keys the file, and a kill at any moment of it loses nothing.
# Usage: keyring_passphrase.sh <path-to-brenvolt> <path-to-brenvolt-cli>
set -euo pipefail
for tool in xvfb-run xdotool dbus-run-session gnome-keyring-daemon secret-tool; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
if [ -z "${BV_KEYRING_SESSION:-}" ]; then
  export BV_KEYRING_SESSION=1
  exec timeout 170 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}")
cli=$(readlink -f "${2:?path to brenvolt-cli}")
export HOME="$work"  # the keyring's files
unset BRENVOLT_PASSPHRASE
fail() { echo "$*" >&2; exit 1; }
nobus() { env -u DBUS_SESSION_BUS_ADDRESS "$@"; }
kept() { secret-tool lookup application brenvolt folder "$1" role passphrase 2>/dev/null; }
count() { "$cli" list | wc -l; }

# No keyring answers: the default, and nothing made that would be lost.
export BRENVOLT_HOME="$work/plain"
nobus "$cli" category add News
nobus "$cli" passphrase show 2>&1 >/dev/null | grep -q "the build's default" ||
  fail "without a keyring the default is not the passphrase"
status=0
nobus "$cli" passphrase set --generate 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "--generate without a keyring ended with $status"

echo -n "login" | gnome-keyring-daemon --unlock --components=secrets >/dev/null

# The old file under the default keeps opening, and gets no passphrase of its own.
"$cli" categories | grep -q News || fail "the old default file does not open under a keyring"
kept "$BRENVOLT_HOME" && fail "a passphrase was kept for a file made under the default"

# The program's first start on a new folder keeps a made passphrase in the keyring.
export BRENVOLT_HOME="$work/desk"
run_in_x 60 'start_program; exit_through_file_menu'
made=$(kept "$BRENVOLT_HOME") || fail "no passphrase in the keyring after the first start"
[ "$(printf %s "$made" | base64 -d | wc -c)" -eq 32 ] || fail "the made passphrase is not 32 bytes"
BRENVOLT_PASSPHRASE="$made" "$cli" check | grep -q "URLDATA.db: ok" ||
  fail "the data file is not under the kept passphrase"
[ "$("$cli" passphrase show 2>/dev/null)" = "$made" ] || fail "passphrase show differs"

# Enough locations for the re-key to take a while.
{
  echo '<DL>'
  for i in $(seq 20000); do echo "<DT><A HREF=\"http://127.0.0.1/page$i\">Page $i</A>"; done
  echo '</DL>'
} >"$work/bookmarks.htm"
"$cli" category add Pages
"$cli" import "$work/bookmarks.htm" --type html --category Pages >/dev/null
n=$(count)
[ "$n" -eq 20000 ] || fail "the import gave $n locations"

start=$(date +%s%N)
"$cli" passphrase set --generate >/dev/null
took=$((($(date +%s%N) - start) / 1000000))
[ "$(kept "$BRENVOLT_HOME")" != "$made" ] || fail "the keyring still has the old passphrase"
[ "$(count)" -eq "$n" ] || fail "the re-key lost locations"
echo "a re-key of $n locations took $took ms"

# Killed at moments spread over the re-key: every location is still there, under the
# passphrase the keyring names (or, once finished, the new one).
cut=0
for step in 1 2 3 4 5 6 7 8 9 10 11 12; do
  "$cli" passphrase set --generate >/dev/null 2>&1 &
  p=$!
  sleep "$(awk -v t="$took" -v s="$step" 'BEGIN { printf "%.3f", t * s / 11000 }')"
  kill -KILL "$p" 2>/dev/null && cut=$((cut + 1))
  wait "$p" 2>/dev/null || true
  [ "$(count)" -eq "$n" ] || fail "a kill at step $step lost locations"
  "$cli" check | grep -q "URLDATA.db: ok" || fail "a kill at step $step damaged the data file"
  ls -a "$BRENVOLT_HOME" | grep -q "\.rekey" && fail "the re-key's copy was left after step $step"
done
[ "$cut" -gt 0 ] || fail "no kill came during a re-key"
echo "$cut of 12 re-keys were killed part way"

# A passphrase of the user's own, from standard input.
echo "my own passphrase" | "$cli" passphrase set >/dev/null
[ "$(kept "$BRENVOLT_HOME")" = "my own passphrase" ] || fail "the typed passphrase is not kept"
[ "$(count)" -eq "$n" ] || fail "the typed re-key lost locations"
