#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it, and
# shows the difference. With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
status=0
for f in "${files[@]}"; do
  if ! diff -u "$f" <(clang-format "$f") >&2; then
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "Formatting differs from .clang-format: run scripts/check-format.sh --fix" >&2
fi
exit $status
