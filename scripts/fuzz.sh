#!/bin/sh
# Builds the libFuzzer targets (clang, build-fuzz) and runs each for SECONDS on a scratch copy of
# its seed corpus, one after the other. Prints one line per target (name, runs, result) and exits
# non-zero when any target found a fault (crash, leak, time-out, undefined behaviour, memory
# limit). The fault's input and log stay in the scratch folder, whose path is printed.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     e.g. scripts/fuzz.sh 60 fuzz_hex_bytes
#
# Environment: FUZZ_JOBS (build jobs, default 1), FUZZ_WORK (scratch folder, default a new one
# under /tmp), FUZZ_NO_BUILD=1 (run what build-fuzz holds, without configuring or building).
set -eu

if [ $# -lt 1 ] || ! [ "$1" -gt 0 ] 2>/dev/null; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
targets=${*:-"fuzz_escpos_interpreter fuzz_hex_bytes fuzz_settings_file fuzz_nv_picture fuzz_status_reply fuzz_cli_args"}

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    launcher=
    if command -v ccache >/dev/null 2>&1; then
        launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    fi
    # shellcheck disable=SC2086
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTARNWICK_FUZZ=ON \
        -DBUILD_TESTING=OFF $launcher >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$build" -j "${FUZZ_JOBS:-1}" --target $targets >/dev/null
fi

work=${FUZZ_WORK:-$(mktemp -d /tmp/tarnwick-fuzz.XXXXXX)}
mkdir -p "$work"
echo "scratch: $work"
# fontconfig's caches live as long as the process (lsan_suppressions.txt).
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

failed=0
for target in $targets; do
    corpus_name=${target#fuzz_}
    [ "$corpus_name" = escpos_interpreter ] && corpus_name=escpos
    corpus="$work/$target/corpus"
    mkdir -p "$corpus" "$work/$target/artifacts"
    # The committed seeds (and the inputs that once found a fault) stay as they are: new inputs
    # go to the scratch copy only.
    cp -n "$root/fuzz/corpus/$corpus_name"/* "$corpus"/ 2>/dev/null || true
    cp -n "$root/fuzz/regressions/$corpus_name"/* "$corpus"/ 2>/dev/null || true
    log="$work/$target/log.txt"
    dict="$root/fuzz/$target.dict"
    set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/artifacts/"
    [ -f "$dict" ] && set -- "$@" -dict="$dict"
    status=0
    "$build/bin/$target" "$@" "$corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    if [ "$status" -eq 0 ]; then
        result=clean
    else
        failed=1
        fault=$(grep -m 1 -o -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-z-]+( signal)?|check failed: .*|runtime error|Timeout|out-of-memory|deadly signal' "$log" || true)
        result="FAULT (${fault:-exit $status}) log: $log"
    fi
    printf '%-26s runs %-10s cov %-6s %s\n' "$target" "${runs:-?}" "${cov:-?}" "$result"
done
exit $failed
