#!/usr/bin/env bash
# Validation benchmark over the shared loopback linkserver.py (every answer
# 100 ms late), checked by `brenvolt-cli validate --json` with its defaults:
#   1. 500 links over 8 hosts, a mix of 200, 301/302/308, three-hop chains,
#      canonical slashes, pages that say "404 Not Found" with 200,
#      403/404/410/500/503, self-redirect loops and a closed port; again
#      without the probe (--no-soft404) and with fresh connections
#      ([Validator] ReuseConnections=0);
#   2. 500 links with the soft-404 kinds beside those: a site that answers
#      every address with one page, dead pages sent to the home page, pages
#      titled "Page not found", a 503 with Retry-After, two-address loops and
#      resets;
#   3. 10,000 links over 200 hosts, with a writer (`brenvolt-cli add`) timed
#      beside the run; again with room for every host's four at once.
# Each run prints links/s, the politeness limit computed from the per-link
# times (per host the sum of its links' seconds over the per-host limit, the
# busiest host, at least the slowest link), their ratio, how many verdicts
# were right and the peak memory. BIG=1 adds a run over 1,000,000 locations of
# which 1,000 are web links (the rest are passed over), for the memory of the
# read. A tuned link checker is compared only when one is installed.
#   bench/validate_bench.sh [path/to/brenvolt-cli]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shared=$(cd "$here/../../shared/bench" && pwd)
cli=${1:-$here/../build/brenvolt-cli}
work=$(mktemp -d)
server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=
}
cleanup() {
  stop_server
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
export BRENVOLT_PASSPHRASE=bench-passphrase

start_server() {  # hosts
  # The port is the first free one on 127.0.0.1; on the other addresses it may
  # be taken, and then the server stops: try another.
  for _ in 1 2 3 4 5; do
    rm -f "$work/port"
    python3 "$shared/linkserver.py" --port 0 --hosts "$1" --delay-ms 100 --max-seconds 900 \
      --portfile "$work/port" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 300); do
      [ -s "$work/port" ] && break
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$work/port" ] && kill -0 "$server_pid" 2>/dev/null; then
      port=$(cat "$work/port")
      return
    fi
    stop_server
  done
  echo "the link server did not start: $(cat "$work/server.log")" >&2
  exit 1
}

closed_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

# A fresh home with the links of a generated bookmark file: name, links, hosts, mix.
make_home() {
  local name=$1 links=$2 hosts=$3 mix=$4
  export BRENVOLT_HOME=$work/$name/home XDG_CONFIG_HOME=$work/$name/config
  mkdir -p "$BRENVOLT_HOME" "$XDG_CONFIG_HOME/brenvolt"
  python3 "$shared/gen_bookmarks.py" -n "$links" --dup-rate 0 --base-url "http://127.0.0.1:$port" \
    --hosts "$hosts" --mix "$mix" -o "$work/$name/links.html" >/dev/null 2>&1
  "$cli" category add Bench >/dev/null
  "$cli" import "$work/$name/links.html" --category Bench >/dev/null
}

# Runs validate and prints the figures: name [validate arguments...]
measure() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  set +e
  /usr/bin/time -v "$cli" validate --json "$@" >"$work/$name/results.jsonl" 2>"$work/$name/time.txt"
  local status=$?
  set -e
  python3 - "$name" "$work/$name/results.jsonl" "$work/$name/time.txt" "$status" "$@" <<'PY'
import collections, json, re, sys
name, results, timing, status = sys.argv[1], sys.argv[2], open(sys.argv[3]).read(), sys.argv[4]
args = sys.argv[5:]
concurrency = int(args[args.index("--concurrency") + 1]) if "--concurrency" in args else 64
passes = {"200", "301", "302", "303", "307", "308", "chain", "canon", "retry503"}
# Without the probe, a site that answers every address with one page passes.
if name.endswith("no-soft404"):
    passes = passes | {"softsite"}
right = wrong = 0
per_host = collections.defaultdict(float)
slowest = 0.0
for line in open(results):
    o = json.loads(line)
    m = re.search(r"/s/([^/]+)/", o["Location"])
    kind = m.group(1) if m else "closed"
    expected = "passed" if kind in passes else "failed"
    if o["Verdict"] == expected:
        right += 1
    else:
        wrong += 1
        if wrong <= 10:
            print("  wrong:", o["Location"], o["Verdict"], o["Status"], o["Reason"])
    host = re.match(r"https?://([^/:]+)", o["Location"]).group(1)
    per_host[host] += o["Seconds"]
    slowest = max(slowest, o["Seconds"])
run = float(re.search(r"Tested \d+ links in ([0-9.]+) s", timing).group(1))
rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", timing).group(1))
limit = max(max(per_host.values(), default=0) / 4, slowest)
# What the total limit of requests at once allows, where that binds first.
total_bound = max(sum(per_host.values()) / concurrency, limit)
n = right + wrong
print(f"{name}: {n} links in {run:.2f} s, {n / run:.0f} links/s; politeness limit {limit:.2f} s, "
      f"ratio {run / limit:.2f} (under the total limit of {concurrency}: {total_bound:.2f} s, ratio "
      f"{run / total_bound:.2f}); verdicts right {right} of {n}; peak memory {rss / 1024:.1f} MB; "
      f"exit {status}")
PY
}

# 1: the mix over eight hosts, with reused and with fresh connections.
start_server 8
mix=200:55,301:8,302:4,308:3,chain:3,canon:3,soft404:3,403:2,404:7,410:2,500:4,503:2,loop:2
make_home mix 495 8 "$mix"
closed=$(closed_port)
for i in 1 2 3 4 5; do "$cli" add "http://127.0.0.1:$closed/gone/$i" --category Bench >/dev/null; done
measure mix
measure mix-no-soft404 --no-soft404
printf '[Validator]\nReuseConnections=0\n' >"$XDG_CONFIG_HOME/brenvolt/BRENVOLT.INI"
measure mix-fresh-connections
rm "$XDG_CONFIG_HOME/brenvolt/BRENVOLT.INI"
if command -v linkchecker >/dev/null; then
  stop_server
  start_server 8
  sed "s/127\.0\.0\.\([0-9]*\):[0-9]*/127.0.0.\1:$port/" "$work/mix/links.html" >"$work/mix/again.html"
  start=$(date +%s.%N)
  linkchecker --no-status --threads 100 "$work/mix/again.html" >/dev/null 2>&1 || true
  echo "tuned link checker: $(echo "$(date +%s.%N) - $start" | bc) s"
fi
stop_server

# 2: the soft-404 kinds beside the others: a site that answers every address
# with one page, dead pages sent to the home page, pages titled as not found,
# a 503 with Retry-After, two-address loops and resets.
start_server 8
mix=200:40,301:6,302:4,308:4,chain:5,canon:4,notfound200:4,softsite:4,toroot:4,soft404:3
mix=$mix,403:3,404:6,410:2,500:3,503:2,retry503:2,loop:2,loop2:1,reset:1
make_home soft 500 8 "$mix"
measure soft
stop_server

# 3: 10,000 links over 200 hosts, with a writer beside the run.
start_server 200
make_home wide 10000 200 200:70,301:10,404:10,500:5,chain:5
s=$(date +%s%N)
"$cli" add "mailto:alone@example.org" --category Bench >/dev/null
echo "a writer alone: $((($(date +%s%N) - s) / 1000000)) ms"
(
  sleep 1
  worst=0
  for i in $(seq 10); do
    s=$(date +%s%N)
    "$cli" add "mailto:writer$i@example.org" --category Bench >/dev/null
    t=$((($(date +%s%N) - s) / 1000000))
    [ "$t" -gt "$worst" ] && worst=$t
    sleep 0.2
  done
  echo "writer beside the run: slowest of 10 adds $worst ms"
) &
writer=$!
measure wide
wait "$writer"
# The total limit is what binds over 200 hosts; with room for every host's
# four, the per-host limit does.
measure wide-concurrency-800 --concurrency 800
stop_server

if [ -n "${BIG:-}" ]; then
  start_server 8
  export BRENVOLT_HOME=$work/big/home XDG_CONFIG_HOME=$work/big/config
  mkdir -p "$BRENVOLT_HOME" "$XDG_CONFIG_HOME"
  python3 "$shared/gen_bookmarks.py" -n 999000 --dup-rate 0 --base-url "ftp://127.0.0.1:$port" \
    --mix 200:1 -o "$work/big/passed-over.html" >/dev/null 2>&1
  "$cli" category add Bench >/dev/null
  "$cli" import "$work/big/passed-over.html" --category Bench >/dev/null
  python3 "$shared/gen_bookmarks.py" -n 1000 --dup-rate 0 --base-url "http://127.0.0.1:$port" \
    --hosts 8 --mix 200:1 -o "$work/big/web.html" >/dev/null 2>&1
  "$cli" import "$work/big/web.html" --category Bench >/dev/null
  measure big
  stop_server
fi
