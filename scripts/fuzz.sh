#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each over its seed corpus for a bounded time. Exits non-zero on any finding; the
# input that caused it is left in the build folder's artifacts/ folder.
#
#   bash scripts/fuzz.sh            each target for 60 seconds (or: scripts/fuzz.sh 300)
#   bash scripts/fuzz.sh --ci       all targets together within 45 seconds
#
# The targets run side by side (one per processor at most), each with its own log in the
# build folder's logs/ folder.
#
# New inputs the fuzzer finds go to a scratch folder, never into the committed seeds.
# QUILLON_FUZZ_TIMEOUT (seconds, default 10) is how long one input may take before it
# counts as a hang: raise it on a machine that is busy with other work.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per target: the executable, its seed corpus, the largest input it tries
# (faults that only size brings out need room) and options of its own; fuzz/<target>.dict,
# when it exists, gives the fuzzer the format's tokens. The report-definition target keeps
# two forms, one database and its caches for its life, which the leak check would take
# for a leak at every input and the entropic schedule weighs at great cost: it runs
# without them (its own promises and the address checks still hold).
TARGETS=(
  "fuzz_stream_reader fuzz/corpus/stream 262144"
  "fuzz_rtf_reader fuzz/corpus/rtf 65536"
  "fuzz_report_definition fuzz/corpus/reportdefinition 131072 -detect_leaks=0 -entropic=0"
  "fuzz_ini_reader fuzz/corpus/ini 65536"
  "fuzz_language_reader fuzz/corpus/language 262144"
  "fuzz_wizard_conditions fuzz/corpus/wizardconditions 16384"
)

CI_BUDGET=45
# Targets run side by side, at most one per processor (QUILLON_FUZZ_JOBS lowers that on a
# shared machine); each runs for the same time, so the whole run takes that time once per
# wave of targets.
JOBS="${QUILLON_FUZZ_JOBS:-$(nproc)}"
[ "$JOBS" -ge 1 ] || JOBS=1
[ "$JOBS" -le "${#TARGETS[@]}" ] || JOBS=${#TARGETS[@]}
WAVES=$(( (${#TARGETS[@]} + JOBS - 1) / JOBS ))
if [ "${1:-}" = "--ci" ]; then
  # A few seconds per wave are the targets' start and their last report.
  PER_TARGET=$(( CI_BUDGET / WAVES - 5 ))
  [ "$PER_TARGET" -ge 1 ] || PER_TARGET=1
else
  PER_TARGET="${1:-60}"
fi

BUILD_DIR="${QUILLON_FUZZ_BUILD_DIR:-build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/quillon-ccache}"
export CCACHE_BASEDIR="$PWD"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_FUZZ=ON >/dev/null
names=()
for entry in "${TARGETS[@]}"; do names+=("${entry%% *}"); done
cmake --build "$BUILD_DIR" --target "${names[@]}"

ARTIFACTS="$BUILD_DIR/artifacts"
LOGS="$BUILD_DIR/logs"
SCRATCH=$(mktemp -d)
# An interrupted run stops the targets it started.
trap 'kill $(jobs -pr) 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
mkdir -p "$ARTIFACTS" "$LOGS"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
seed=(); [ "${1:-}" = "--ci" ] && seed=(-seed=1)   # CI repeats what a developer ran

# Runs one target to its end; its log is $LOGS/<target>.log, its exit status
# $LOGS/<target>.status.
run_target() {
  local target=$1 seeds=$2 max_len=$3 exe dict=() own=()
  read -r -a own <<<"${4:-}"
  exe=$(find "$BUILD_DIR" -type f -name "$target" -perm -u+x | head -n 1)
  mkdir -p "$SCRATCH/$target"
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  local rc=0
  ASAN_OPTIONS="malloc_context_size=4${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "$exe" "$SCRATCH/$target" "$seeds" "${dict[@]}" "${seed[@]}" "${own[@]}" -max_total_time="$PER_TARGET" \
    -timeout="${QUILLON_FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$ARTIFACTS/$target-" >"$LOGS/$target.log" 2>&1 || rc=$?
  echo "$rc" >"$LOGS/$target.status"
}

echo "fuzz: ${#TARGETS[@]} targets, ${JOBS} at a time, ${PER_TARGET}s each (logs in $LOGS)"
for entry in "${TARGETS[@]}"; do
  read -r target seeds max_len own <<<"$entry"
  rm -f "$LOGS/$target.status"
  while [ "$(jobs -pr | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  echo "fuzz: $target for ${PER_TARGET}s"
  run_target "$target" "$seeds" "$max_len" "${own:-}" &
done
wait

status=0
for entry in "${TARGETS[@]}"; do
  target=${entry%% *}
  log="$LOGS/$target.log"
  if [ "$(cat "$LOGS/$target.status" 2>/dev/null || echo 1)" != 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: $target FOUND A FAULT (input saved under $ARTIFACTS, log $log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $target ran $runs inputs ($rate per second)"
done
exit "$status"
