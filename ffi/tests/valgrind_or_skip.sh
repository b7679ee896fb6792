#!/bin/sh
# Runs a command line that starts with valgrind. Exits 77, which the test marks as
# skipped, when valgrind cannot start on this machine at all (a 32-bit program without
# the debug symbols of its dynamic linker); otherwise with the command's own status.
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
case "$out" in
  *"Fatal error at startup"*) exit 77 ;;
esac
exit "$rc"
