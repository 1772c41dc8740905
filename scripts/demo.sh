#!/usr/bin/env bash
# Sets up, builds, starts the stand-in servers on free ports, runs the client
# from a fresh data folder against them (the web file server is also the
# service's web address, with its help centre), prints the scenes it passed
# through and stops the servers again.
#
# Without options the client plays the poker road by itself: it signs in as a
# guest, plays now in the poker sub-lobby, is dealt one hand, leaves for the
# lobby after the payout and quits (tests/server/scenarios/poker_hand.script
# against poker_hand.js); the table after the payout is printed as a table.
#
# --game NAME (poker, qiuqiu, susun or bigtwo) takes the road into that game
# instead (NAME_demo.script against NAME_demo.js): the client signs in as a
# guest, downloads the game from its lobby card where it must, takes a seat
# at a table with scripted opponents, and the round waits for the player's
# own turns. With --window that is a window to play in; close it to stop.
# --window alone opens the window at the login scene and plays nothing.
#
#   DEMO_SECONDS   the longest the client runs (default 45; 600 with --window)
#   DEMO_SCRIPT    the zarn-client --script to play (default as above; none
#                  with --window and no --game)
#   DEMO_SCENARIO  the stand-in servers' scenario in tests/server/scenarios
#                  (default as above)
#   DEMO_VERBOSE=1 also print the client's whole debug log and the widgets
#                  the script dumped
# Other arguments go to zarn-client (e.g. --reachability mobile, --window,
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
game=""
prev=""
client_args=()
for a in "$@"; do
  if [ "$prev" = "--game" ]; then
    game=$a
  else
    case "$a" in
      --game) ;;
      --game=*) game=${a#--game=} ;;
      *) client_args+=("$a") ;;
    esac
    case "$a" in --window | --window=*) window=1 ;; esac
    [ "$prev" = "--screenshot" ] && shot=$a
  fi
  prev=$a
done
if [ "$prev" = "--game" ] && [ -z "$game" ]; then game="-"; fi
case "$game" in
  "" | poker | qiuqiu | susun | bigtwo) ;;
  *) echo "demo: --game is poker, qiuqiu, susun or bigtwo, not '$game'" >&2; exit 2 ;;
esac
if [ -n "$game" ]; then
  : "${DEMO_SCENARIO:=${game}_demo.js}"
  : "${DEMO_SCRIPT:=tests/server/scenarios/${game}_demo.script}"
fi
if [ "$window" -eq 1 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: --window needs a display; on a machine without one try:" >&2
  echo "  xvfb-run -a scripts/demo.sh --window --game ${game:-poker} --screenshot /tmp/zarn-table.png" >&2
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
  echo "demo: the client opens a window; close it (or press Ctrl+C here) to stop"
  [ -n "$game" ] && echo "demo: it signs in and takes a seat by itself; the turns are yours"
else
  seconds="${DEMO_SECONDS:-45}"
  script="${DEMO_SCRIPT:-tests/server/scenarios/poker_hand.script}"
fi
script_args=()
# The client runs from the caller's directory; the scripts are the checkout's.
case "$script" in "" | /*) ;; *) script="$root/$script" ;; esac
[ -n "$script" ] && script_args=(--script "$script")
echo "demo: zarn-client --server-url $web --web-address $web --data-dir <fresh folder> --seconds $seconds${script:+ --script $script}${client_args[*]:+ ${client_args[*]}}"
status=0
# The client stops itself after $seconds; timeout is the backstop.
cd "$caller"
timeout --kill-after=5 "$(awk -v s="$seconds" 'BEGIN { print int(s) + 30 }')" \
  "$client" --server-url "$web" --web-address "$web" --data-dir "$work/data" --seconds "$seconds" "${script_args[@]}" "${client_args[@]}" \
  >"$work/client.out" 2>"$work/client.log" || status=$?
[ "${DEMO_VERBOSE:-}" = "1" ] && cat "$work/client.log"

echo "demo: scenes passed through:"
grep -o '\[ LoadScene \] .*' "$work/client.log" | sed 's/^/  /' || echo "  (none)"
if [ -n "$shot" ]; then
  case "$shot" in /*) ;; *) shot="$caller/$shot" ;; esac
  if [ -f "$shot" ]; then echo "demo: the window's picture at the end: $shot"; fi
fi
default_road=0
[ -z "${DEMO_SCRIPT:-}" ] && [ "$window" -eq 0 ] && default_road=1
if [ "$default_road" -eq 1 ] && [ -s "$work/client.out" ]; then
  # The poker script's dumps after the payout: each seat's name and bank
  # (PosPlayer), its cards and hand (PlayerCardN, N the server's seat), the
  # table cards, the winning hand and the jackpot.
  echo "demo: the table after the payout:"
  awk '
    function text(line) { sub(/^[^"]*"/, "", line); sub(/"[^"]*$/, "", line); return line }
    /^PlayerName/ { want = "name" } /^BgChips/ { want = "chips" }
    /LblName \{Text/ && want == "name" { names[++n] = text($0) }
    /LblChip \{Text/ && want == "chips" { chips[n] = text($0) }
    # Cards 1 to 52: 13 a suit (diamonds, clubs, hearts, spades), deuce to ace.
    function card(line) {
      sub(/.*sprite=card_/, "", line); sub(/[^0-9].*/, "", line)
      return substr("23456789TJQKA", (line - 1) % 13 + 1, 1) substr("dchs", int((line - 1) / 13) + 1, 1)
    }
    /^PlayerCard[0-9]/ { seat[n] = substr($1, 11) }
    /^  Card[01] \{Image sprite=card_/ { cards[n] = cards[n] card($0) " " }
    /TxtPlayerHandrank \{Text/ { hand[n] = text($0) }
    /TableCard[0-9] \{Image/ { board = board " " card($0) }
    /TxtStatusCard \{Text/ { winning = text($0) }
    /JackpotQtyTxt \{Text/ { jackpot = text($0) }
    /^PopUpTPK/ { back = 1 }
    END {
      printf "  %-5s %-10s %-9s %-7s %s\n", "seat", "name", "chips", "cards", "hand"
      for (i = 1; i <= n; i++) printf "  %-5s %-10s %-9s %-7s %s\n", seat[i], names[i], chips[i], cards[i], hand[i]
      print "  table cards:" board
      print "  the winning hand: " winning "; the jackpot now " jackpot
      if (back) print "  then back in the poker sub-lobby"
    }' "$work/client.out"
fi
if [ -s "$work/client.out" ] && { [ "$default_road" -eq 0 ] || [ "${DEMO_VERBOSE:-}" = "1" ]; }; then
  echo "demo: what the script's dumps showed:"
  sed 's/^/  /' "$work/client.out"
fi
if [ -n "$game" ] && [ "$window" -eq 0 ]; then
  echo "demo: the round now waits for the player's turn; add --window to play it"
fi
# The default road: into the table and back to the lobby after it.
if [ "$status" -eq 0 ] && [ "$default_road" -eq 1 ] &&
   ! grep -o '\[ LoadScene \] .*' "$work/client.log" | tr '\n' ' ' | grep -q 'TPK \[ LoadScene \] LobbyScene'; then
  echo "demo: the client did not enter the poker table and come back to LobbyScene" >&2
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "demo: zarn-client exited with $status; the end of its log:" >&2
  tail -n 20 "$work/client.log" >&2
fi
exit "$status"
