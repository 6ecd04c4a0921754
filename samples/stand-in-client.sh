#!/bin/sh
# Stands in for a game client in the demo: says what it was asked to play.
echo "[stand-in client] asked to play: $1"
