#!/usr/bin/env bash
# Sets up, builds, starts the stand-in servers on free ports, runs the client
# from a fresh data folder against them (the web file server is also the
# service's web address, with its help centre), prints the scenes it passed through
# and stops the servers again. The client signs in as a guest from the login
# scene, opens the poker sub-lobby and plays now, which seats it at a poker
# table with a buy-in; the stand-in poker server deals one hand with its two
# players, and after the payout the client leaves through the side menu's
# exit for the lobby and quits (tests/server/scenarios/poker_hand.script); the
# widgets the script dumps are printed.
# It is stopped after DEMO_SECONDS in any case.
# With --window the client opens a desktop window instead and plays no script:
# sign in with the mouse and keyboard, close the window to stop.
#   DEMO_SECONDS   the longest the client runs (default 45; 600 with --window)
#   DEMO_SCRIPT    the zarn-client --script to play (default the poker hand;
#                  none with --window)
#   DEMO_SCENARIO  the stand-in servers' scenario in tests/server/scenarios
#                  (default poker_hand.js)
#   DEMO_VERBOSE=1 also print the client's whole debug log
# Extra arguments go to zarn-client (e.g. --reachability mobile, --window,
# --screenshot FILE). The client runs in the directory the demo was started
# from, so a screenshot (or a script's shot) with a relative name lands there,
# never in the checkout unless started from it.
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

window=0
shot=""
prev=""
for a in "$@"; do
  case "$a" in --window | --window=*) window=1 ;; esac
  [ "$prev" = "--screenshot" ] && shot=$a
  prev=$a
done
if [ "$window" -eq 1 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: --window needs a display; on a machine without one try:" >&2
  echo "  DEMO_SCRIPT=tests/server/scenarios/signin.script xvfb-run -a scripts/demo.sh --window --screenshot /tmp/zarn-lobby.png" >&2
  exit 1
fi

scripts/install-deps.sh
echo "demo: building zarn-client in build/default (a first build takes some minutes)"
build_failed() {
  echo "demo: the build failed; the end of its log:" >&2
  tail -n 30 "$work/build.log" >&2
  exit 1
}
cmake --preset default >"$work/build.log" 2>&1 || build_failed
# Each step as it finishes: "[12/112] SocketIOSession.cpp.o".
set +e
cmake --build --preset default --target zarn-client 2>&1 | tee -a "$work/build.log" |
  awk '/^\[[0-9]+\/[0-9]+\]/ { n = split($NF, p, "/"); print "  " $1 " " p[n]; fflush() }'
build_status=${PIPESTATUS[0]}
set -e
[ "$build_status" -eq 0 ] || build_failed
client="$root/build/default/src/zarn-client"

# The server exits when its standard input closes; keep it up until we stop it.
ZARN_SERVER_KEEP=1 node tests/server/server.js --scenario "${DEMO_SCENARIO:-poker_hand.js}" \
  </dev/null >"$work/server.out" 2>"$work/server.err" &
server_pid=$!

for _ in $(seq 1 200); do
  grep -qx ready "$work/server.out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qx ready "$work/server.out" 2>/dev/null; then
  echo "demo: the stand-in servers did not start" >&2
  cat "$work/server.err" >&2
  exit 1
fi
web=$(awk '$1 == "web" { print $2 }' "$work/server.out")
echo "demo: stand-in servers:"
sed -n '/^ready$/q;s/^/  /p' "$work/server.out"

if [ "$window" -eq 1 ]; then
  seconds="${DEMO_SECONDS:-600}"
  script="${DEMO_SCRIPT:-}"
  echo "demo: the client opens a window; close it to stop"
else
  seconds="${DEMO_SECONDS:-45}"
  script="${DEMO_SCRIPT:-tests/server/scenarios/poker_hand.script}"
fi
script_args=()
# The client runs from the caller's directory; the scripts are the checkout's.
case "$script" in "" | /*) ;; *) script="$root/$script" ;; esac
[ -n "$script" ] && script_args=(--script "$script")
echo "demo: zarn-client --server-url $web --web-address $web --data-dir <fresh folder> --seconds $seconds${script:+ --script $script}${*:+ $*}"
status=0
# The client stops itself after $seconds; timeout is the backstop.
cd "$caller"
timeout --kill-after=5 "$(awk -v s="$seconds" 'BEGIN { print int(s) + 30 }')" \
  "$client" --server-url "$web" --web-address "$web" --data-dir "$work/data" --seconds "$seconds" "${script_args[@]}" "$@" \
  >"$work/client.out" 2>"$work/client.log" || status=$?
[ "${DEMO_VERBOSE:-}" = "1" ] && cat "$work/client.log"

echo "demo: scenes passed through:"
grep -o '\[ LoadScene \] .*' "$work/client.log" | sed 's/^/  /' || echo "  (none)"
if [ -n "$shot" ]; then
  case "$shot" in /*) ;; *) shot="$caller/$shot" ;; esac
  if [ -f "$shot" ]; then echo "demo: the window's picture at the end: $shot"; fi
fi
if [ -s "$work/client.out" ]; then
  echo "demo: what the script's dumps showed:"
  sed 's/^/  /' "$work/client.out"
fi
# The default road: into the table and back to the lobby after it.
if [ "$status" -eq 0 ] && [ -z "${DEMO_SCRIPT:-}" ] && [ "$window" -eq 0 ] &&
   ! grep -o '\[ LoadScene \] .*' "$work/client.log" | tr '\n' ' ' | grep -q 'TPK \[ LoadScene \] LobbyScene'; then
  echo "demo: the client did not enter the poker table and come back to LobbyScene" >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "demo: zarn-client exited with $status; the end of its log:" >&2
  tail -n 20 "$work/client.log" >&2
fi
exit "$status"
