#!/usr/bin/env bash
# Prints which of the project's libraries links which, one line a target, from
# CMake's --graphviz output of the `default` preset (external libraries, the
# tests and the benchmarks left out). The README's library graph is this
# script's output: scripts/library-graph.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake --preset default --graphviz="$dir/graph.dot" >/dev/null
# The project's own targets: those src/ declares.
own=$(grep -rhoE '(add_library|add_executable|zarn_library)\(([A-Za-z0-9_-]+)' src --include=CMakeLists.txt | sed 's/.*(//' | sort -u)
awk -v own="$own" '
  BEGIN { n = split(own, t, "\n"); for (i = 1; i <= n; i++) mine[t[i]] = 1 }
  /^ *"node[0-9]+" \[ label *= *"/ { id = $1; gsub(/"/, "", id); l = $0; sub(/.*label *= *"/, "", l); sub(/".*/, "", l); label[id] = l }
  /^ *"node[0-9]+" -> "node[0-9]+"/ { a = $1; b = $3; gsub(/"/, "", a); gsub(/"/, "", b); edge[++e] = a " " b }
  END {
    for (i = 1; i <= e; i++) {
      split(edge[i], p, " "); from = label[p[1]]; to = label[p[2]]
      if ((from in mine) && (to in mine) && index(links[from], " " to " ") == 0) links[from] = links[from] " " to " "
    }
    for (x in mine) if (x in links) { s = links[x]; gsub(/  +/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); print x " -> " s }
  }' "$dir/graph.dot" | sort
