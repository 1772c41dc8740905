#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset default -DZARN_WERROR="$werror" >/dev/null
cmake --build --preset default
ctest --preset default -j "$(nproc)" "$@"
