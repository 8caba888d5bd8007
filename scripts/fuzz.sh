#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each over its seed corpus for a bounded time. Exits non-zero on any finding; the
# input that caused it is left in the build folder's artifacts/ folder.
#
#   bash scripts/fuzz.sh            each target for 60 seconds (or: scripts/fuzz.sh 300)
#   bash scripts/fuzz.sh --ci       all targets together within 45 seconds
#
# New inputs the fuzzer finds go to a scratch folder, never into the committed seeds.
# QUILLON_FUZZ_TIMEOUT (seconds, default 10) is how long one input may take before it
# counts as a hang: raise it on a machine that is busy with other work.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per target: the executable, its seed corpus, the largest input it tries
# (faults that only size brings out need room) and options of its own; fuzz/<target>.dict,
# when it exists, gives the fuzzer the format's tokens. The report-definition target keeps
# one form, one database and its caches for its life, which the leak check would take
# for a leak at every input and the entropic schedule weighs at great cost: it runs
# without them (its own promises and the address checks still hold).
TARGETS=(
  "fuzz_stream_reader fuzz/corpus/stream 262144"
  "fuzz_rtf_reader fuzz/corpus/rtf 65536"
  "fuzz_report_definition fuzz/corpus/reportdefinition 1048576 -detect_leaks=0 -entropic=0"
  "fuzz_ini_reader fuzz/corpus/ini 65536"
  "fuzz_language_reader fuzz/corpus/language 262144"
  "fuzz_wizard_conditions fuzz/corpus/wizardconditions 16384"
)

CI_BUDGET=45
if [ "${1:-}" = "--ci" ]; then
  PER_TARGET=$(( CI_BUDGET / ${#TARGETS[@]} ))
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
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -p "$ARTIFACTS"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for entry in "${TARGETS[@]}"; do
  read -r target seeds max_len own <<<"$entry"
  read -r -a own <<<"${own:-}"
  exe=$(find "$BUILD_DIR" -type f -name "$target" -perm -u+x | head -n 1)
  mkdir -p "$SCRATCH/$target"
  log="$SCRATCH/$target.log"
  echo "fuzz: $target for ${PER_TARGET}s"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  seed=(); [ "${1:-}" = "--ci" ] && seed=(-seed=1)   # CI repeats what a developer ran
  if ! ASAN_OPTIONS="malloc_context_size=4${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
      "$exe" "$SCRATCH/$target" "$seeds" "${dict[@]}" "${seed[@]}" "${own[@]}" -max_total_time="$PER_TARGET" -timeout="${QUILLON_FUZZ_TIMEOUT:-10}" \
      -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$ARTIFACTS/$target-" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target FOUND A FAULT (input saved under $ARTIFACTS)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $target ran $runs inputs ($rate per second)"
done
exit "$status"
