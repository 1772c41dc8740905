#!/usr/bin/env bash
# The default build compiles a library's files in batches, so two files of
# one library may not define the same name in their anonymous namespaces.
# Which files share a batch changes as files are added; this parses each
# library (and each test binary) as one batch, so a clash shows at once and
# in the change that makes it, not later in an unrelated one.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/file-local-names
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
  -DZARN_SYNTAX_ONLY=ON -DZARN_WERROR=ON -DZARN_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir"
echo "file-local names are unique within each library and test binary"
