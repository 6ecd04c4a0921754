#!/bin/sh
# Stands in for a game client in the demo: writes what it was asked to play
# into asked-to-play.txt beside itself (a client gets no terminal to write to).
echo "[stand-in client] asked to play: $1" > "$(dirname "$0")/asked-to-play.txt"
