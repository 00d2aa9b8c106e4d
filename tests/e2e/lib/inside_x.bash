# Sourced inside the X server by run_in_x.
set -u

# Starts $BRENVOLT_BIN and waits for its frame: sets $pid and $win.
start_program() {
  "$BRENVOLT_BIN" >"$BRENVOLT_HOME.log" 2>&1 &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Brenvolt 2000$" | head -n 1)
  if [ -z "$win" ]; then echo "the frame did not appear" >&2; kill "$pid"; exit 2; fi
  sleep 1
}

# Leaves through File, Exit and waits for the program to end.
exit_through_file_menu() {
  xdotool windowfocus --sync "$win" || true
  sleep 0.5
  xdotool key alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then echo "the program did not end after File, Exit" >&2; kill "$pid"; exit 3; fi
  wait "$pid"
}
