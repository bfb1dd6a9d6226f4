#!/bin/sh
# Starts the installed game; every argument goes to the engine.
exec /usr/lib/games/@NAME@/nimbic /usr/share/games/@NAME@ "$@"
