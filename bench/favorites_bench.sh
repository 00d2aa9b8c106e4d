#!/usr/bin/env bash
# Favorites benchmark: a favorites folder of N shortcuts (20 folders of N/20,
# each in a subfolder) imported by `brenvolt-cli import --favorites`, then
# imported again (every address already there), then tested by `brenvolt-cli
# validate --favorites` against a loopback port where nothing listens (every
# test fails at once, so the figure is the program's own cost). Prints the
# wall time, shortcuts per second and the peak memory of each run.
#   bench/favorites_bench.sh [path/to/brenvolt-cli] [shortcuts]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/brenvolt-cli}
count=${2:-20000}
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
export BRENVOLT_HOME=$work/home XDG_CONFIG_HOME=$work/config BRENVOLT_PASSPHRASE=bench-passphrase
mkdir -p "$BRENVOLT_HOME" "$XDG_CONFIG_HOME"

per=$((count / 20))
python3 - "$work/fav" 20 "$per" <<'PY'
import os, sys
root, folders, per = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for d in range(folders):
    sub = os.path.join(root, f"Folder {d}", "Sub")
    os.makedirs(sub)
    for i in range(per):
        with open(os.path.join(sub, f"Link {i}.url"), "w", newline="") as f:
            f.write(f"[InternetShortcut]\r\nURL=http://127.0.0.1:9/{d}/{i}\r\n")
PY
total=$((per * 20))

run() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$cli" "$@" >"$work/out" 2>"$work/err" || true
  read -r seconds kb < <(tail -1 "$work/time")
  printf '%-26s %6.2f s  %8.0f shortcuts/s  %6d KB peak   %s\n' "$name" "$seconds" \
    "$(echo "$total / ($seconds + 0.001)" | bc -l)" "$kb" "$(tail -1 "$work/out")"
}
echo "favorites: $total shortcuts"
run "import --favorites" import --favorites "$work/fav"
run "import again" import --favorites "$work/fav"
run "validate --favorites" validate --favorites "$work/fav" --concurrency 64 --per-host 64
