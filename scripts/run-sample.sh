#!/usr/bin/env bash
# Builds the program and runs it on the bundled sample replay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh run
cmake -S . -B build -DZANDREL_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
exec build/zandrel samples/sample.wotreplay < /dev/null
