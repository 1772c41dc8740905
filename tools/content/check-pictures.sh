#!/usr/bin/env bash
# Plays the demo roads with zarn-client against the stand-in servers and lists
# every sprite name the client asked for that had no picture, save those that
# tools/content/missing-allowed.txt names with a reason. Each road runs twice:
# from a fresh data folder in Indonesian, then again on the content that run
# installed, signed out and in English. Exits 1 when a name is left.
#   check-pictures.sh CLIENT [OUT]   OUT: every name asked for without a picture
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
client=$(cd "$(dirname "${1:?usage: check-pictures.sh CLIENT [OUT]}")" && pwd)/$(basename "$1")
out=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Skipped (77) where the stand-in servers cannot run.
command -v node >/dev/null 2>&1 && [ -d "$root/tests/server/node_modules/socket.io" ] || {
  echo "check-pictures: skipped, Node.js or the stand-in servers' packages are missing (scripts/install-deps.sh)"
  exit 77
}

# One run of a road: the stand-in servers, then the client on `data`.
run() {  # name scenario script seconds data language
  local name=$1 scenario=$2 script=$3 seconds=$4 data=$5 lang=$6 pid status=0
  ZARN_SERVER_KEEP=1 node "$root/tests/server/server.js" --scenario "$scenario" \
    </dev/null >"$work/$name.server" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    grep -qx ready "$work/$name.server" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -qx ready "$work/$name.server"; then
    echo "check-pictures: the stand-in servers of $scenario did not start" >&2
    cat "$work/$name.server" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  if [ "$lang" = en ]; then
    # Signed out, in English: the road goes through the login scene again.
    /usr/bin/python3 - "$data/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("DELETE FROM settings WHERE key IN ('session_id', 'user_key', 'guid')")
db.execute("INSERT OR REPLACE INTO settings (key, kind, sealed, value) VALUES ('lang_code', 0, 0, 'US_en')")
db.commit()
PY
  fi
  local web
  web=$(awk '$1 == "web" { print $2 }' "$work/$name.server")
  "$client" --server-url "$web" --web-address "$web" --data-dir "$data" --seconds "$seconds" \
    --script "$root/$script" --missing-pictures "$work/$name.missing" >/dev/null 2>"$work/$name.log" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "check-pictures: zarn-client failed on $script ($name, exit $status):" >&2
    { grep -E '\[ Script \].* failed' "$work/$name.log" || tail -n 20 "$work/$name.log"; } | sed 's/^/  /' >&2
    return 1
  fi
  awk -v road="$name" '{ print $1, road, $2 }' "$work/$name.missing" >"$work/$name.found"
}

road() {  # scenario script seconds
  local base=${1%.*}
  run "$base-id" "$1" "$2" "$3" "$work/$base.data" id && run "$base-en" "$1" "$2" "$3" "$work/$base.data" en
}

# scenario, script, seconds: the demo's roads and one through the lobby's
# screens made from the server's replies; the roads run side by side.
pids=()
road signin.js tests/server/scenarios/signin.script 20 & pids+=($!)
road table_list.js tests/server/scenarios/table_list.script 30 & pids+=($!)
road findroom.js tests/server/scenarios/findroom.script 30 & pids+=($!)
road shop.js tests/server/scenarios/shop.script 30 & pids+=($!)
road poker_hand.js tests/server/scenarios/poker_hand.script 45 & pids+=($!)
road lobby_friends.js tools/content/roads/lobby_screens.script 30 & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

cat "$work"/*.found >"$work/all" 2>/dev/null || true
[ -n "$out" ] && sort "$work/all" >"$out"

allowed="$root/tools/content/missing-allowed.txt"
left=$(awk -v allowed="$allowed" 'FILENAME == allowed { if ($0 !~ /^#/ && NF) keep[$1] = 1; next } !($1 in keep)' \
         "$allowed" "$work/all" |
       awk '{ roads[$1] = roads[$1] (roads[$1] ? ", " : "") $2 " " $3 } END { for (n in roads) print n " (" roads[n] ")" }' |
       sort)
if [ -n "$left" ]; then
  echo "check-pictures: sprite names asked for with no picture (the roads and scenes in brackets):" >&2
  echo "$left" | sed 's/^/  /' >&2
  exit 1
fi
echo "check-pictures: every sprite name asked for on the demo roads has a picture"
