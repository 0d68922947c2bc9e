#!/usr/bin/env bash
# Builds what the benchmarks need in a folder of their own (RelWithDebInfo, build-bench), runs
# every benchmark of bench/ and prints one table: each figure as a ratio against a reference
# measured in the same run, with its goal. The machine may be shared: each program repeats its
# measurement and reports the median.
#
#     scripts/bench.sh                 # the whole table
#     BENCH_QUICK=1 scripts/bench.sh   # fewer repetitions, smaller file: a quick look
#
# Environment: BENCH_BUILD (build folder, default build-bench), BENCH_JOBS (build jobs, 1).
# Each program's own output is kept in BUILD/bench-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BENCH_BUILD:-$root/build-bench}
jobs=${BENCH_JOBS:-1}
logs=$build/bench-logs

if [[ -n ${BENCH_QUICK:-} ]]; then
  size_mib=64 send_runs=2 startup_runs=3 changes=10 auto_seconds=3 auto_runs=1 reps=2
else
  size_mib=256 send_runs=5 startup_runs=15 changes=40 auto_seconds=10 auto_runs=3 reps=5
fi

for tool in socat python3; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is needed (scripts/setup.sh)" >&2; exit 1; }
done

targets=(bench_file_send bench_nv_image bench_startup bench_minimal_window bench_status_reaction
  bench_auto_send bench_virtual_printer bench_cups_filter tarnwick tarnwick-cli)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
export CCACHE_BASEDIR=$root
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null

bin=$build/bin
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
run() {  # name, command...: the program's output goes to its log, a line to the terminal
  local name=$1
  shift
  echo "bench: $name" >&2
  "$@" >"$logs/$name.txt" 2>&1 || { echo "bench: $name failed, see $logs/$name.txt" >&2; return 1; }
}
gbench=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
  --benchmark_out_format=json)

status=0
run file_send "$bin/bench_file_send" "$size_mib" "$send_runs" || status=1
run nv_image "$bin/bench_nv_image" "${gbench[@]}" --benchmark_out="$logs/nv_image.json" || status=1
run startup "$bin/bench_startup" "$startup_runs" || status=1
run status_reaction "$bin/bench_status_reaction" "$changes" || status=1
run auto_send "$bin/bench_auto_send" "$auto_seconds" "$auto_runs" || status=1
run virtual_printer "$bin/bench_virtual_printer" "${gbench[@]}" \
  --benchmark_out="$logs/virtual_printer.json" || status=1
run cups_filter nice -n 19 "$bin/bench_cups_filter" "$reps" || status=1

python3 - "$logs" "$size_mib" "$auto_seconds" <<'PY'
import json, pathlib, re, sys

logs, size, seconds = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]

def results(name):
    try:
        text = (logs / f"{name}.txt").read_text()
    except OSError:
        return {}
    return {m[1]: float(m[2]) for m in re.finditer(r"^RESULT (\S+) (\S+)$", text, re.M)}

def medians(name):  # google benchmark: name -> median entry
    try:
        data = json.loads((logs / f"{name}.json").read_text())
    except (OSError, ValueError):
        return {}
    return {b["run_name"].removesuffix("/real_time"): b for b in data["benchmarks"]
            if b.get("aggregate_name") == "median"}

rows = []  # figure, measured, reference, ratio, goal, met

def row(figure, measured, reference, ratio, goal, met):
    rows.append((figure, measured, reference,
                 "n/a" if ratio is None else f"{ratio:.2f}" if ratio >= 0.01 else f"{ratio:.4f}",
                 goal,
                 "n/a" if met is None else ("yes" if met else "NO")))

r = results("file_send")
ratio = r.get("file_send_ratio")
row(f"file data send, TCP, {size} MiB: time", "tarnwick-cli send-file", "socat -u FILE TCP",
    ratio, "<= 1.2", None if ratio is None else ratio <= 1.2)
peak = r.get("file_send_peak_mib")
row(f"file data send, {size} MiB: peak memory",
    "n/a" if peak is None else f"{peak:.1f} MiB", "40 MiB (goal)",
    None if peak is None else peak / 40, "< 40 MiB", None if peak is None else peak < 40)

nv = medians("nv_image")
for size_name in ("576/4000", "4096/4096"):
    convert, decode = nv.get(f"BM_NvConversion/{size_name}"), nv.get(f"BM_DecodeBmp/{size_name}")
    # Processor time: both are single-threaded computations, and the machine may be shared.
    ratio = convert["cpu_time"] / decode["cpu_time"] if convert and decode else None
    unit = convert["time_unit"] if convert else ""
    row(f"NV conversion {size_name.replace('/', ' x ')}",
        f"{convert['cpu_time']:.1f} {unit}" if convert else "n/a",
        f"QImage BMP decode {decode['cpu_time']:.1f} {unit}" if decode else "n/a",
        ratio, "< 1", None if ratio is None else ratio < 1)

r = results("startup")
def startup(kind, name):
    ms, mib = r.get(f"startup_ms_{kind}"), r.get(f"startup_mib_{kind}")
    return f"{name} {ms:.0f} ms / {mib:.1f} MiB" if ms and mib else name
ratio = r.get("startup_time_ratio")
row("start-up to first painted frame", startup("tarnwick", "tarnwick"),
    startup("empty", "minimal Qt Widgets program"), ratio, "<= 1.5",
    None if ratio is None else ratio <= 1.5)
ratio = r.get("startup_memory_ratio")
row("resident memory once shown", "tarnwick", "minimal Qt Widgets program", ratio, "<= 1.3",
    None if ratio is None else ratio <= 1.3)
row("start-up to first painted frame", "tarnwick", startup("text", "minimal program showing text"),
    r.get("startup_time_ratio_text"), "(for reading)", None)
row("resident memory once shown", "tarnwick", "minimal program showing text",
    r.get("startup_memory_ratio_text"), "(for reading)", None)

r = results("status_reaction")
for p in ("p50", "p95"):
    ms = r.get(f"status_reaction_{p}_ms")
    row(f"status monitor reaction {p}", "n/a" if ms is None else f"{ms:.0f} ms",
        "300 ms polling cycle", None if ms is None else ms / 300, "<= 1",
        None if ms is None else ms <= 300)

r = results("auto_send")
ratio = r.get("auto_send_ratio")
sends, most = r.get("auto_send_sends"), r.get("auto_send_most")
row("auto-send, 10 ms period, TCP",
    f"{sends:.0f} sends" if sends is not None else "sends achieved",
    f"{seconds} s / (10 + 25 ms + connect)" + ("" if most is None else f" = {most:.0f}"), ratio,
    ">= 0.95", None if ratio is None else ratio >= 0.95)
row("auto-send, median cycle", "10 + 25 ms + connect", "median time between two sends",
    r.get("auto_send_cycle_ratio"), "(for reading)", None)

vp = medians("virtual_printer")
def per_second(entry):  # receipts per second of processor time (the machine may be shared)
    scale = {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1}[entry["time_unit"]]
    return scale / entry["cpu_time"]
read, render, png = (vp.get(name) for name in ("BM_ReadBytes", "BM_RenderReceipt",
                                                 "BM_RenderAndWritePng"))
rate = per_second(png) if png else None
goal = 200  # receipts a second, the virtual printer's speed goal
row("virtual printer, receipts rendered + PNG",
    "n/a" if rate is None else f"{rate:.0f} /s ({1000 / rate:.2f} ms)", f"{goal} /s (goal line)",
    None if rate is None else rate / goal, ">= 1", None if rate is None else rate >= goal)
if read and render:
    row("virtual printer, rendering alone",
        f"{per_second(render):.0f} /s ({1000 / per_second(render):.2f} ms)",
        f"only reading the bytes: {1e6 / per_second(read):.2f} µs a receipt",
        per_second(render) / per_second(read), "(for reading)", None)

r = results("cups_filter")
ours, poppler, gs = (r.get(f"cups_{k}_cpu_ms") for k in ("filter", "pdftoraster", "gstoraster"))
ratio = r.get("cups_filter_ratio")
row("print filter, receipt page: processor time",
    "n/a" if ours is None else f"rastertotarnwick {ours:.1f} ms",
    "n/a" if poppler is None else f"pdftoraster {poppler:.1f} ms, gstoraster {gs:.1f} ms",
    ratio, "<= 0.2", None if ratio is None else ratio <= 0.2)
short, long_ = r.get("cups_filter_peak_kib_20cm"), r.get("cups_filter_peak_kib_5m")
ratio = r.get("cups_filter_memory_ratio")
row("print filter, 5 m page: peak memory",
    "n/a" if long_ is None else f"{long_ / 1024:.1f} MiB",
    "n/a" if short is None else f"20 cm page {short / 1024:.1f} MiB", ratio, "<= 1.05",
    None if ratio is None else ratio <= 1.05)

head = ("figure", "measured", "reference", "ratio", "goal", "met")
widths = [max(len(str(x[i])) for x in rows + [head]) for i in range(len(head))]
line = lambda x: "| " + " | ".join(str(v).ljust(w) for v, w in zip(x, widths)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for x in rows:
    print(line(x))
PY
echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
  "$(free -g | awk '/^Mem:/ {print $2}') GiB; load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
