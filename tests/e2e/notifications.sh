#!/usr/bin/env bash
# The desktop notices of the runs that end unseen, on a session bus of its own with a
# stand-in notification service (lib/fake_notifications.py, which clicks every notice): with
# no service nothing goes wrong; the notice carries the run's text and its click brings the
# frame forward; none is sent while a window of the program is the active one. Then the real
# program under a window manager: a validation of a slow loopback link, the frame minimised
# meanwhile, is told when it ends, and the click brings the frame back.
# Usage: notifications.sh <brenvolt> <brenvolt-cli> <e2e_launch> <e2e_hotkeys> <e2e_notify>
set -euo pipefail
for tool in dbus-run-session xvfb-run xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
/usr/bin/python3 -c "import gi" 2>/dev/null || { echo "missing python3-gi" >&2; exit 1; }
if [ -z "${BV_NOTICE_SESSION:-}" ]; then
  export BV_NOTICE_SESSION=1
  exec timeout 150 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.bash"
e2e_setup
export BRENVOLT_BIN=$(readlink -f "${1:?path to brenvolt}") WORK="$work"
cli=$(readlink -f "${2:?path to brenvolt-cli}")
probe=$(readlink -f "${5:?path to e2e_notify}")
helpers=()
trap 'kill "${helpers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$1" >&2; cat "$work/probe" "$work/service" >&2 2>/dev/null; exit 1; }

QT_QPA_PLATFORM=offscreen "$probe" >"$work/probe" 2>&1 || fail "the probe failed without a service"
grep -qx "told" "$work/probe" && grep -qx "no click" "$work/probe" ||
  fail "without a notification service the probe did not go on"

/usr/bin/python3 "$E2E_LIB/fake_notifications.py" >"$work/service" 2>&1 &
helpers+=($!)
for _ in $(seq 50); do grep -qx ready "$work/service" && break; sleep 0.1; done
grep -qx ready "$work/service" || fail "the stand-in service did not start"

QT_QPA_PLATFORM=offscreen "$probe" >"$work/probe" 2>&1 || fail "the probe failed"
grep -qx "notify Brenvolt 2000|Brenvolt 2000|Validation done: 480 passed, 20 failed|default,Show" \
  "$work/service" || fail "no notice with the run's text"
grep -qx raised "$work/probe" || fail "the click did not bring the frame forward"
QT_QPA_PLATFORM=offscreen "$probe" --active >"$work/probe" 2>&1 || fail "the active probe failed"
[ "$(grep -c "^notify " "$work/service")" -eq 1 ] || fail "a notice was sent while the program was active"

# The real program: one location on a loopback server that takes three seconds to answer.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$E2E_LIB/slow_server.py" "$port" 3 &
helpers+=($!)
export BRENVOLT_PASSPHRASE=notices
"$cli" category add Links
"$cli" add "http://127.0.0.1:$port/slow" --category Links --description Slow
run_in_x 60 '
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
frames() { xdotool search --onlyvisible --name "^Brenvolt 2000$" 2>/dev/null | wc -l; }
start_program
xdotool windowfocus --sync "$win" || true
sleep 0.5
# Tools, Validate All Links, and Yes to its question.
xdotool key alt; sleep 0.3; xdotool key t; sleep 0.5; xdotool key v; sleep 1
xdotool key alt+y
sleep 0.5
xdotool windowminimize --sync "$win"
for _ in $(seq 50); do [ "$(frames)" -eq 0 ] && break; sleep 0.1; done
[ "$(frames)" -eq 0 ] || { echo "the frame did not go" >&2; exit 5; }
for _ in $(seq 150); do grep -q "^notify .*Validation" "$WORK/service" && break; sleep 0.1; done
# The frame comes back once the program has handled the click; a sanitized build takes longer.
for _ in $(seq 200); do [ "$(frames)" -eq 1 ] && break; sleep 0.1; done
[ "$(frames)" -eq 1 ] || { echo "the click on the notice did not bring the frame back" >&2; cat "$WORK/service" >&2; exit 6; }
exit_through_file_menu
'
# The slow stand-in answers every address with the same page, so the link is failed as a
# soft 404: the notice counts it among the failed.
grep -qx "notify Brenvolt 2000|Brenvolt 2000|Validation done: 0 passed, 1 failed|default,Show" \
  "$work/service" || fail "the program told no notice of the validation"
