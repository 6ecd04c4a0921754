#!/usr/bin/env bash
# Builds the program and runs it on the bundled sample replay, in a demo
# folder of the build whose paths file sends the sample's client version to a
# stand-in client (the paths file that comes with the program stays as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh run
cmake -S . -B build >/dev/null
cmake --build build --target zandrel -j"$(nproc)" >/dev/null

demo="$PWD/build/demo"
client="$demo/World_of_Tanks_1.12.0.0/WorldOfTanks"
mkdir -p "$(dirname "$client")"
cp build/zandrel "$demo/zandrel"
cp samples/stand-in-client.sh "$client"
printf '# demo: the sample replay was recorded by client 1.12.0.0\r\n1.12.0.0=%s\r\n' \
  "$client" > "$demo/wot_paths.ini"
rm -f "$(dirname "$client")/asked-to-play.txt"
code=0
"$demo/zandrel" samples/sample.wotreplay < /dev/null || code=$?
# The client runs on its own: show what it was asked to play once it has said.
for _ in $(seq 50); do
  [ -s "$(dirname "$client")/asked-to-play.txt" ] && break
  sleep 0.1
done
cat "$(dirname "$client")/asked-to-play.txt" 2>/dev/null || true
exit "$code"
