#!/usr/bin/env bash
# How long `brenvolt-cli list` waits while another brenvolt-cli imports: a folder of 1,000
# locations takes N generated bookmarks (100,000 when none is given; the shared generator's
# file) by `brenvolt-cli import`, and meanwhile a `list --category Before` of those 1,000
# runs every quarter second until the import ends. Prints the import's time and the lists'
# wall times (fewest, median, most), the longest of them with when it began in the import, and
# what the lists that failed said.
#   bench/list_during_import_bench.sh [path/to/brenvolt-cli] [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shared=$(cd "$here/../../shared/bench" && pwd)
cli=${1:-$here/../build/brenvolt-cli}
n=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BRENVOLT_PASSPHRASE=bench-passphrase BRENVOLT_HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$BRENVOLT_HOME"

python3 "$shared/gen_bookmarks.py" -n "$n" -o "$work/bookmarks.html" >/dev/null 2>&1
for i in $(seq 1000); do echo "https://before$i.example/ before"; done >"$work/before.txt"
"$cli" category add Before >/dev/null
"$cli" import "$work/before.txt" --type text --category Before >/dev/null

now() { date +%s%N; }
start=$(now)
"$cli" import "$work/bookmarks.html" --type html >/dev/null &
import=$!
: >"$work/lists"
while kill -0 "$import" 2>/dev/null; do
  began=$(now)
  status=0
  lines=$("$cli" list --category Before 2>>"$work/list.err" | wc -l) || status=$?
  ended=$(now)
  echo "$(( (ended - began) / 1000000 )) $(( (began - start) / 1000000 )) $lines $status" >>"$work/lists"
  sleep 0.25
done
wait "$import"
took=$(( ($(now) - start) / 1000000 ))
sort -n "$work/lists" | awk -v took="$took" -v n="$n" '
  { ms[NR] = $1; at[NR] = $2; if ($4 != 0) failed++; else if ($3 != 1000) short++ }
  END {
    printf "import of %d bookmarks: %.1f s; %d lists meanwhile: fewest %d ms, median %d ms, most %d ms (begun %.1f s into the import)%s\n",
      n, took / 1000, NR, ms[1], ms[int((NR + 1) / 2)], ms[NR], at[NR] / 1000,
      (short ? sprintf("; %d lists did not show the 1,000", short) : "") \
      (failed ? sprintf("; %d lists failed", failed) : "")
  }'
if [ -s "$work/list.err" ]; then echo "the lists said:"; sort "$work/list.err" | uniq -c; fi
