#!/usr/bin/env bash
# The hotkey through the desktop portal's GlobalShortcuts interface, on a session bus of its
# own with a stand-in portal (lib/fake_portal.py): Windows key + U is bound with the trigger
# "LOGO+u" and the portal's activation reaches the program as a press. Without a portal on
# the bus the key goes to the failed list.
# Usage: hotkey_portal.sh <brenvolt> <brenvolt-cli> <e2e_launch> <e2e_hotkeys>
set -euo pipefail
command -v dbus-run-session >/dev/null || { echo "missing dbus-run-session" >&2; exit 1; }
/usr/bin/python3 -c "import gi" 2>/dev/null || { echo "missing python3-gi" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export PROBE=$(readlink -f "${4:?path to e2e_hotkeys}") WORK="$work" QT_QPA_PLATFORM=offscreen

timeout 30 dbus-run-session -- bash -c '
lines() {
  for _ in $(seq 50); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "$1 has no line \"$2\":" >&2; cat "$1" >&2; exit 1
}
"$PROBE" --portal >"$WORK/alone" 2>&1 &
alone=$!
lines "$WORK/alone" "^failed: WinU$"
kill "$alone"; wait "$alone"

/usr/bin/python3 "$E2E_LIB/fake_portal.py" >"$WORK/portal" 2>&1 &
portal=$!
lines "$WORK/portal" "^ready$"
"$PROBE" --portal >"$WORK/probe" 2>&1 &
probe=$!
lines "$WORK/probe" "^failed: $"
lines "$WORK/portal" "^bound hotkey-1 LOGO+u$"
lines "$WORK/probe" "^pressed WinU$"
kill "$probe" "$portal"
wait "$probe"
'
