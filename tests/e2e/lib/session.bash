# Shared by the end-to-end scripts: a throw-away working folder for the
# program, and one run of a script inside a fresh X server.

# Makes $work with the program's folders in it and points the program there.
e2e_setup() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_RUNTIME_DIR="$work/runtime" E2E_LIB="$(dirname "${BASH_SOURCE[0]}")"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

# Runs a script under Xvfb within the given seconds; on failure shows the
# program's own output and ends this script with status 1.
# Two runs started together could choose the same display. So the runs take turns from that
# choice until their server is up: each holds a lock on /tmp/brenvolt-xvfb.lock until its
# script starts inside the server. The display is one with neither a lock file nor a socket:
# a server that is ending may have removed its lock file before its socket.
run_in_x() {
  local seconds=$1 script=$2 status=0 turn display=99
  exec {turn}>>/tmp/brenvolt-xvfb.lock
  flock -w 60 "$turn" || echo "the display lock was held for 60 s: going on without it" >&2
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
  done
  BV_X_TURN=$turn timeout "$seconds" xvfb-run -n "$display" -s "-screen 0 1280x800x24" \
    bash -c "flock -u \$BV_X_TURN; exec {BV_X_TURN}>&-; source \"\$E2E_LIB/inside_x.bash\"; $script" ||
    status=$?
  exec {turn}>&-
  if [ "$status" -ne 0 ]; then
    echo "run failed with status $status" >&2
    cat "$BRENVOLT_HOME.log" >&2 2>/dev/null || true
    exit 1
  fi
}
