#!/usr/bin/env bash
# Kills a process with SIGKILL while it saves a report file over and over, many times at
# random moments, and checks after each kill that the report file is there, whole and
# loadable, and is one of the two versions the process writes by turns, and that its
# backup is there and whole as well.
#
#   tests/reportfile/killduringsave.sh QUILLON_CLI [ROUNDS]     (default 300 rounds)
#
# Prints "killduringsave: N kills, N sound files" and exits 0, or names the first
# round whose file was missing or damaged and exits 1 (the damaged file is kept).
set -uo pipefail
cli="${1:?usage: killduringsave.sh QUILLON_CLI [ROUNDS]}"
rounds="${2:-300}"
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report="$work/Kill.QR2"
# A copy of the program, so that a rebuild during the run cannot change it.
cp "$cli" "$work/quillon-cli" && cli="$work/quillon-cli"

"$cli" save-demo "$work/first.QR2" --repeat 1 >/dev/null 2>&1 || { echo "killduringsave: save-demo failed"; exit 1; }
"$cli" save-demo "$work/second.QR2" --repeat 2 >/dev/null 2>&1 || exit 1
cp "$work/first.QR2" "$report"
cp "$work/first.QR2" "$work/Kill.BAK"

sound=0
for ((round = 1; round <= rounds; ++round)); do
  "$cli" save-demo "$report" --repeat 1000000 >/dev/null 2>&1 &
  pid=$!
  # Somewhere between start-up and the middle of a save.
  sleep "0.$(( RANDOM % 60 + 20 ))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ ! -f "$report" ]; then
    echo "killduringsave: round $round: the report file is missing"
    trap - EXIT; echo "kept in $work"; exit 1
  fi
  if ! cmp -s "$report" "$work/first.QR2" && ! cmp -s "$report" "$work/second.QR2"; then
    echo "killduringsave: round $round: the report file is neither version"
    trap - EXIT; echo "kept in $work"; exit 1
  fi
  if ! cmp -s "$work/Kill.BAK" "$work/first.QR2" && ! cmp -s "$work/Kill.BAK" "$work/second.QR2"; then
    echo "killduringsave: round $round: the backup is missing or neither version"
    trap - EXIT; echo "kept in $work"; exit 1
  fi
  if ! "$cli" dump "$report" >/dev/null 2>&1; then
    echo "killduringsave: round $round: the report file does not load"
    trap - EXIT; echo "kept in $work"; exit 1
  fi
  sound=$((sound + 1))
  # A killed save leaves its unfinished temporary file beside the report; it is hidden
  # and never mistaken for the report.
  rm -f "$work"/.Kill.QR2.*
done
echo "killduringsave: $rounds kills, $sound sound files"
