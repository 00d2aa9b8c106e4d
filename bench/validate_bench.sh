#!/usr/bin/env bash
# Validation benchmark: 500 locations over the loopback hosts 127.0.0.1 to
# 127.0.0.8, served by the shared linkserver.py (every answer after 100 ms),
# checked by `brenvolt-cli validate` with its default settings. Prints wall
# time, links per second, how many verdicts were right and the peak memory.
#   [MIX=...|hard] [VALIDATE_ARGS=...] bench/validate_bench.sh [path/to/brenvolt-cli] [links]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shared=$(cd "$here/../../shared/bench" && pwd)
cli=${1:-$here/../build/brenvolt-cli}
links=${2:-500}
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

export BRENVOLT_HOME=$work/home XDG_CONFIG_HOME=$work/config BRENVOLT_PASSPHRASE=bench-passphrase
mkdir -p "$BRENVOLT_HOME" "$XDG_CONFIG_HOME"

python3 "$shared/linkserver.py" --port 0 --hosts 8 --delay-ms 100 --max-seconds 900 \
  --portfile "$work/port" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

# The answer kinds and their shares (MIX=... for another; MIX=hard adds
# chains, canonicalisations, pages that mention 404, loops and resets).
mix=${MIX:-200:60,301:12,302:5,404:13,500:10}
[ "$mix" = hard ] && mix=200:55,301:8,302:4,308:3,chain:3,canon:3,soft404:3,404:7,410:2,500:4,503:2,err-nobody:2,r404:2,loop:1,reset:1
python3 "$shared/gen_bookmarks.py" -n "$links" --dup-rate 0 --base-url "http://127.0.0.1:$port" \
  --hosts 8 --mix "$mix" --truth "$work/truth.jsonl" -o "$work/links.html"
python3 -c 'import json,sys
seen=set()
for l in open(sys.argv[1]):
    u=json.loads(l)["url"]
    if u not in seen: seen.add(u); print(u)' "$work/truth.jsonl" >"$work/urls.txt"

"$cli" category add Bench
start=$(date +%s.%N)
# The first add creates the data file; the others go eight at a time.
"$cli" add "$(head -1 "$work/urls.txt")" --category Bench
tail -n +2 "$work/urls.txt" | xargs -P 8 -I{} "$cli" add {} --category Bench
echo "added $(wc -l <"$work/urls.txt") locations in $(echo "$(date +%s.%N) - $start" | bc) s"

set +e
/usr/bin/time -v "$cli" validate --json ${VALIDATE_ARGS:-} >"$work/results.jsonl" 2>"$work/time.txt"
status=$?
set -e

python3 - "$work/results.jsonl" "$work/time.txt" "$status" <<'PY'
import json, re, sys
results, timing, status = sys.argv[1], open(sys.argv[2]).read(), sys.argv[3]
passes = {"200", "301", "302", "303", "307", "308", "chain", "canon", "soft404"}
right = wrong = 0
for line in open(results):
    o = json.loads(line)
    kind = re.search(r"/s/([^/]+)/", o["Location"]).group(1)
    expected = "passed" if kind in passes else "failed"
    if o["Verdict"] == expected:
        right += 1
    else:
        wrong += 1
        print("wrong:", o["Location"], o["Verdict"], o["Status"])
wall = re.search(r"Elapsed \(wall clock\) time.*: (.*)", timing).group(1)
parts = [float(p) for p in wall.split(":")]
seconds = sum(p * 60 ** i for i, p in enumerate(reversed(parts)))
rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", timing).group(1))
n = right + wrong
print(f"links tested:   {n}")
print(f"wall time:      {seconds:.2f} s")
print(f"links/s:        {n / seconds:.1f}")
print(f"verdicts right: {right} of {n}")
print(f"peak memory:    {rss / 1024:.1f} MB")
print(f"exit status:    {status}")
PY
