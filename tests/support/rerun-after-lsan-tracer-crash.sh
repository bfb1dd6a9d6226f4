#!/bin/sh
# Runs a GL test program; once more if LeakSanitizer's own tracer crashed at its exit.
# The tracer, which stops every thread to look for leaks, now and then dies while Mesa's
# llvmpipe threads wind down ("Tracer caught signal 11"): the test itself had passed and the
# leak check never ran. Such a run is made again so that the check gets its chance; any other
# failure, and a second crash, stand as they are.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -ne 0 ] && grep -q "^Tracer caught signal" "$output"; then
  echo "-- LeakSanitizer's tracer crashed at exit; running the test again"
  "$@"
  status=$?
fi
exit "$status"
