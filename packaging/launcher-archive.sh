#!/bin/sh
# Starts the game unpacked beside this script, wherever that is; every argument goes to the engine.
here="$(dirname "$(readlink -f "$0")")"
exec "$here/engine/nimbic" "$here/game" "$@"
