#!/usr/bin/env bash
# What an idle workspace does at each wake of its 10 ms tick, counted rather
# than timed (see bench/run for the contract). Idle CPU readings of a few
# hundredths of a percent swing by a tenth from one window of seconds to the
# next on a shared machine, more than the program could add to the tick, so
# 50_idle.sh alone cannot tell whether the program adds anything. Here the
# program, entered into its workspace and left alone, and the bare Qt window
# running the same tick (tick_floor_bench) both run under valgrind's
# callgrind, in an X server of the benchmark's own, and are counted over the
# same seconds:
# user-space instructions of the whole process per wake of its main thread
# (callgrind's count, switched on for the window only), which may be no more
# than the bare window's. 50_idle.sh counts their system calls a second.
set -euo pipefail

vantrel=$BENCH_BIN/../vantrel
floor=$BENCH_BIN/tick_floor_bench
[[ -x $vantrel && -x $floor ]] || { echo "no $vantrel or $floor"; exit 1; }
command -v callgrind_control >/dev/null || { echo "no valgrind (apt-get install valgrind)"; exit 1; }
window_seconds=10

source "$REPO/bench/lib/x_server.sh"
work=$(mktemp -d)
program_pid= floor_pid=
clean_up() {
  [[ -n $program_pid ]] && { kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null || true; }
  [[ -n $floor_pid ]] && { kill "$floor_pid" 2>/dev/null; wait "$floor_pid" 2>/dev/null || true; }
  rm -rf "$work"
  stop_x
}
trap clean_up EXIT
start_x

under_callgrind() {  # under_callgrind NAME COMMAND...: started with counting off
  valgrind --tool=callgrind --instr-atstart=no \
    --callgrind-out-file="$work/$1.out" "${@:2}" >/dev/null 2>"$work/$1.log" &
}
main_thread_runs() { awk '{ print $3 }' "/proc/$1/schedstat"; }
# Counts over window_seconds: "RUNS INSTRUCTIONS" of process PID, whose
# counting output is NAME.out.
count_window() {
  local pid=$1 name=$2 runs_before runs_after
  callgrind_control --instr=on "$pid" >/dev/null 2>&1
  runs_before=$(main_thread_runs "$pid")
  sleep "$window_seconds"
  callgrind_control --instr=off "$pid" >/dev/null 2>&1
  runs_after=$(main_thread_runs "$pid")
  rm -f "$work/$name".out.*
  callgrind_control --dump="idle window" "$pid" >/dev/null 2>&1
  local dump
  for _ in $(seq 50); do
    dump=$(ls "$work/$name".out.* 2>/dev/null | tail -n 1)
    [[ -n $dump ]] && grep -q '^totals:' "$dump" && break
    sleep 0.2
  done
  [[ -n $dump ]] || { echo "no callgrind dump for $name" >&2; return 1; }
  echo "$((runs_after - runs_before)) $(awk '/^totals:/ { print $2 }' "$dump")"
}
(cd "$REPO/data" && under_callgrind program "$vantrel"; wait) &
launcher=$!
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Вантрель$' | head -n 1)
[[ -n $window ]] || { echo "the program's window did not appear under valgrind"; exit 1; }
program_pid=$(xdotool getwindowpid "$window")
sleep 5
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" space
sleep 15  # first entry, the default picture at the canvas's size, under valgrind

under_callgrind floor "$floor"
floor_pid=$!
timeout 180 xdotool search --sync --onlyvisible --pid "$floor_pid" >/dev/null ||
  { echo "the bare window did not appear under valgrind"; exit 1; }
sleep 5

# Both counted over the same seconds.
count_window "$floor_pid" floor >"$work/floor.count" &
floor_counting=$!
read -r program_runs program_instructions < <(count_window "$program_pid" program)
wait "$floor_counting"
read -r floor_runs floor_instructions <"$work/floor.count"
echo "workspace: $program_instructions instructions in $program_runs wakes of its main thread"
echo "bare window: $floor_instructions instructions in $floor_runs wakes of its main thread"
per_wake() { awk -v i="$1" -v r="$2" 'BEGIN { if (r > 0) printf "%.0f\n", i / r }'; }
program_per_wake=$(per_wake "$program_instructions" "$program_runs")
floor_per_wake=$(per_wake "$floor_instructions" "$floor_runs")

bench_row "user-space instructions per idle wake, workspace shown (vs a bare Qt window running the same 10 ms tick)" \
  "$program_per_wake" "$floor_per_wake" 1.0 instructions
kill "$launcher" 2>/dev/null || true
