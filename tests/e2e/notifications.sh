#!/usr/bin/env bash
# The desktop notices of the runs that end unseen, on a session bus of its own with a
# stand-in notification service (lib/fake_notifications.py): the notice carries the run's
# text and its click brings the frame forward; none is sent while a window of the program is
# the active one; with no service on the bus nothing goes wrong.
# Usage: notifications.sh <brenvolt> <brenvolt-cli> <e2e_launch> <e2e_hotkeys> <e2e_notify>
set -euo pipefail
command -v dbus-run-session >/dev/null || { echo "missing dbus-run-session" >&2; exit 1; }
/usr/bin/python3 -c "import gi" 2>/dev/null || { echo "missing python3-gi" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export PROBE=$(readlink -f "${5:?path to e2e_notify}") WORK="$work" QT_QPA_PLATFORM=offscreen

timeout 40 dbus-run-session -- bash -c '
fail() { echo "$1" >&2; cat "$WORK/probe" "$WORK/service" >&2 2>/dev/null; exit 1; }
"$PROBE" >"$WORK/probe" 2>&1 || fail "the probe failed without a service"
grep -qx "told" "$WORK/probe" && grep -qx "no click" "$WORK/probe" ||
  fail "without a notification service the probe did not go on"

/usr/bin/python3 "$E2E_LIB/fake_notifications.py" >"$WORK/service" 2>&1 &
service=$!
for _ in $(seq 50); do grep -qx ready "$WORK/service" && break; sleep 0.1; done
grep -qx ready "$WORK/service" || fail "the stand-in service did not start"

"$PROBE" >"$WORK/probe" 2>&1 || fail "the probe failed"
grep -qx "notify Brenvolt 2000|Brenvolt 2000|Validation done: 480 passed, 20 failed|default,Show" \
  "$WORK/service" || fail "no notice with the run'"'"'s text"
grep -qx raised "$WORK/probe" || fail "the click did not bring the frame forward"

"$PROBE" --active >"$WORK/probe" 2>&1 || fail "the active probe failed"
[ "$(grep -c "^notify " "$WORK/service")" -eq 1 ] || fail "a notice was sent while the program was active"
kill "$service"
'
