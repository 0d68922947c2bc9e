#!/usr/bin/env bash
# The tests under the sanitizers:
#   asan  every test, built with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer
#         (build-asan); any report fails the test it comes from;
#   tsan  the threaded tests (auto-send, the window's links, the link manager from several
#         threads, USB hot-plug, the status monitor on every link, address assignment beside the
#         window), built with ThreadSanitizer (build-tsan).
# Usage: scripts/sanitize.sh [asan|tsan|all]   (all by default). Exit status non-zero on any
# report or failure. Needs the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
what=${1:-all}
jobs=$(nproc)

configure() {  # folder, option
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR=$here  # the same objects whichever folder the tree is in
    fi
    cmake -S . -B "$1" -G Ninja -D"$2"=ON "${launcher[@]}" >/dev/null
}

run_asan() {
    # Set for the build too: the tests are listed by running them. umockdev's preload library
    # comes before the sanitizer runtime in the USB tests' processes.
    export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:detect_stack_use_after_return=1
    export LSAN_OPTIONS=suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    configure build-asan TARNWICK_ASAN
    cmake --build build-asan -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$jobs" \
        --timeout 600
}

run_tsan() {
    export TSAN_OPTIONS="suppressions=$here/tests/sanitizers/tsan.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1"
    export QT_QPA_PLATFORM=offscreen
    configure build-tsan TARNWICK_TSAN
    cmake --build build-tsan -j "$jobs" --target link_tests app_tests usb_tests netadmin_tests \
        netadmin_window_tests
    local failed=0
    local bin=build-tsan/bin
    # Each suite in a process of its own, as ctest would run it.
    while read -r binary filter; do
        echo "tsan: $binary $filter"
        if [ "$binary" = usb_tests ]; then
            umockdev-wrapper "$bin/$binary" --gtest_filter="$filter" || failed=1
        else
            "$bin/$binary" --gtest_filter="$filter" || failed=1
        fi
    done <<'EOF'
link_tests LinkManagerThreadsTest.*:LinkFaultTest.*
app_tests AutoSendTest.*:AutoSendStressTest.*:AutoSendExit.*
app_tests WindowLinksTest.*
app_tests SendingWindowTest.*:WindowJobsTest.*:MainWindowPrinterTest.*
usb_tests UsbDeviceChangeTest.*:UsbAutoSendFaultTest.*:UsbWriteTest.*
netadmin_tests NetMonitorTest.*:LinkPollTest.*
netadmin_window_tests NetAdminWindowTest.SetIdSends*:NetAdminWindowTest.*SetIp*:NetAdminWindowTest.Monitor*
EOF
    return $failed
}

case $what in
    asan) run_asan ;;
    tsan) run_tsan ;;
    all)
        status=0
        run_asan || status=1
        run_tsan || status=1
        exit $status
        ;;
    *) echo "usage: $0 [asan|tsan|all]" >&2; exit 2 ;;
esac
