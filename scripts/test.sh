#!/usr/bin/env bash
# Builds everything and passes every test: natively, the Windows build under
# wine64, and with sanitizers and fuzzing (FUZZ_SECONDS per target, 60 by
# default). Also builds the 32-bit release exe. The real replays beside the
# project are used when present; ZANDREL_REQUIRE_REPLAYS=ON makes their
# absence an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
jobs=$(nproc)
require_replays=-DZANDREL_REQUIRE_REPLAYS="${ZANDREL_REQUIRE_REPLAYS:-OFF}"

scripts/check-format.sh

cmake -S . -B build -DZANDREL_TESTS=ON -DZANDREL_BENCHMARKS=ON -DZANDREL_WERROR=ON \
  "$require_replays" >/dev/null
if ! grep -q '^ZANDREL_REPLAYS_DIR:PATH=.' build/CMakeCache.txt; then
  echo "No real replays beside the project (../shared/replays): their tests are skipped."
fi
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error

cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DZANDREL_TESTS=OFF -DZANDREL_WERROR=ON >/dev/null
cmake --build build-win32 -j"$jobs"
scripts/check-release.py build-win32/zandrel.exe build-win32/zandrel-setup.exe
(cd build-win32 && cpack -G ZIP >/dev/null)

# A 64-bit prefix of our own, with a persistent server, warmed up before the
# tests so that each Wine start is quick.
export WINEPREFIX="$PWD/build-win64/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ru_RU.UTF-8
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true

cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DZANDREL_TESTS=ON \
  -DZANDREL_WERROR=ON "$require_replays" >/dev/null
cmake --build build-win64 -j"$jobs"
ctest --test-dir build-win64 --output-on-failure --no-tests=error
# The sanitized unit tests and a bounded run of every fuzz target.
scripts/fuzz.sh
echo "All tests passed."
