#!/usr/bin/env bash
# Builds the unit tests and the fuzz targets with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the tests and the kept corpus, then runs
# every fuzz target for FUZZ_SECONDS (60 by default). Any finding fails; its
# input lands in build-fuzz/findings/ and belongs in fuzz/corpus/<target>/
# once fixed, as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANDREL_TESTS=ON -DZANDREL_FUZZ=ON -DZANDREL_SANITIZE=ON -DZANDREL_WERROR=ON \
  -DZANDREL_REQUIRE_REPLAYS="${ZANDREL_REQUIRE_REPLAYS:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error

# The real replays, when the build has them, seed the replay fuzzer too.
replays=$(sed -n 's/^ZANDREL_REPLAYS_DIR:PATH=//p' build-fuzz/CMakeCache.txt)

findings=build-fuzz/findings
rm -rf "$findings" build-fuzz/corpus-work
mkdir -p "$findings"
for target in replay_header paths_file pe_version command_line steam_vdf yaml; do
  work=build-fuzz/corpus-work/$target
  mkdir -p "$work"
  seeds=("fuzz/corpus/$target")
  case $target in
    replay_header) if [ -n "$replays" ]; then seeds+=("$replays"); fi ;;
    paths_file) printf '0.9.14 common test\n2016032521\n' | cat - data/wot_paths.ini > "$work/shipped" ;;
    pe_version) seeds+=(build-fuzz/tests/pe_fixtures) ;;
  esac
  echo "Fuzzing $target for ${seconds}s"
  log=build-fuzz/fuzz-$target.log
  if ! build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" "$work" "${seeds[@]}" \
      > "$log" 2>&1 || [ -n "$(ls -A "$findings")" ]; then
    tail -n 40 "$log" >&2
    echo "Findings in $findings:" >&2
    ls "$findings" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(average_exec_per_sec|new_units_added))' "$log"
done
echo "Fuzzing found nothing."
