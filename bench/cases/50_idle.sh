#!/usr/bin/env bash
# The real program left alone (see bench/run for the contract): the Release
# build's vantrel runs in data/ in an X server of its own (Xvfb with openbox,
# so the window is maximised as on a desktop). Its CPU use over 20 s, in
# nanoseconds from the scheduler's per-thread run time, is measured on the
# title page and again after "Запуск" is pressed (with the keyboard) and the
# workspace has settled.
# Nothing moves on the title page, so it must stay within 0.3 % of one core.
# The workspace keeps its 10 ms tick (anything may start there): a bare Qt
# window running the same tick (tick_floor_bench), measured the same way over
# the same seconds, is its peer, and the program may add nothing to it. The
# two are read over several such windows, and the median of the windows'
# ratios is the figure; their system calls a second are counted (strace)
# beside it, and 55_idle_work.sh counts their instructions per wake.
# Resident memory on the title page, with the workspace shown (the quick
# decoder loaded behind it), and again once the next picture has been
# opened, is set against
# Debian's python3 after importing numpy, PIL.Image and matplotlib.pyplot
# (at most that).
set -euo pipefail

vantrel=$BENCH_BIN/../vantrel
peer_python=/usr/bin/python3
[[ -x $vantrel ]] || { echo "no $vantrel"; exit 1; }
window_seconds=20  # a 10 ms tick wakes 2000 times in it: single slow wake-ups average out
pairs=5            # paired windows of the workspace and the bare window

source "$REPO/bench/lib/x_server.sh"
program_pid= floor_pid= shots=
clean_up() {
  [[ -n $program_pid ]] && { kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null || true; }
  [[ -n $floor_pid ]] && { kill "$floor_pid" 2>/dev/null; wait "$floor_pid" 2>/dev/null || true; }
  [[ -n $shots ]] && rm -rf "$shots"
  stop_x
}
trap clean_up EXIT
start_x

# CPU time of the whole process in nanoseconds: the first field of
# /proc/PID/task/TID/schedstat is the time that thread has spent on a CPU.
# Threads may start and end inside the window, and an ended thread's file goes
# with it, so the threads are read once a second: a thread seen first inside
# the window counts from zero, and one that ends loses only what it ran after
# its last reading. utime + stime in /proc/PID/stat do keep the time of ended
# threads, but only in 10 ms clock ticks (each of the two rounded down): they
# serve as a cross-check, and if the threads' sum falls short of them by more
# than that rounding, the ticks are taken instead and the log says so.
ticks_per_second=$(getconf CLK_TCK)
[[ -r /proc/self/schedstat ]] || { echo "no /proc/PID/schedstat on this kernel"; exit 1; }
declare -A first_ns last_ns
read_threads() {  # read_threads start|later: the run time of each live thread of program_pid
  local file tid ns
  for file in /proc/"$program_pid"/task/*/schedstat; do
    read -r ns _ 2>/dev/null <"$file" || continue  # the thread has just ended
    tid=${file%/schedstat}; tid=${tid##*/}
    # A thread first seen after the start began inside the window: from zero.
    [[ -v first_ns[$tid] ]] || first_ns[$tid]=$([[ $1 == start ]] && echo "$ns" || echo 0)
    last_ns[$tid]=$ns
  done
}
cpu_ticks() {  # utime + stime of the whole process; fields counted after the ")" ending its name
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$program_pid/stat"
}
cpu_percent() {  # over window_seconds of wall time
  local tid start end ticks_before ticks_after used=0 second
  first_ns=() last_ns=()
  ticks_before=$(cpu_ticks)
  start=$EPOCHREALTIME
  read_threads start
  for ((second = 1; second <= window_seconds; second++)); do
    sleep 1
    read_threads later
  done
  end=$EPOCHREALTIME
  ticks_after=$(cpu_ticks)
  for tid in "${!last_ns[@]}"; do ((used += last_ns[$tid] - first_ns[$tid])) || true; done
  awk -v ns="$used" -v a="$ticks_before" -v b="$ticks_after" -v hz="$ticks_per_second" \
    -v t0="${start/,/.}" -v t1="${end/,/.}" -v threads="${#last_ns[@]}" '
    BEGIN {
      s = t1 - t0
      tick_ns = (b - a) * 1e9 / hz
      printf "  %d threads, %.3f ms on a CPU in %.3f s; clock ticks: %d (%.0f ms)\n",
        threads, ns / 1e6, s, b - a, tick_ns / 1e6 > "/dev/stderr"
      if (ns < tick_ns - 2 * 1e9 / hz) {
        printf "  threads ended inside the window: %.3f ms short of the ticks, which are taken\n",
          (tick_ns - ns) / 1e6 > "/dev/stderr"
        ns = tick_ns
      }
      printf "%.3f\n", 100 * ns / 1e9 / s
    }'
}
# System calls a second of all threads of PID, over 5 s (a traced thread
# stops at each call, so its runs are no count of its wakes here).
syscalls_per_second() {
  local seconds=5 calls
  calls=$(timeout -s INT "$seconds" strace -f -c -p "$1" 2>&1 | awk '$NF == "total" { print $4 }')
  awk -v c="$calls" -v s="$seconds" 'BEGIN { if (c != "") printf "%.1f\n", c / s }'
}
resident_mib() { awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }
screen_shot() { import -window root "$1" 2>/dev/null; }

(cd "$REPO/data" && exec "$vantrel") >/dev/null 2>&1 &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Вантрель$' | head -n 1)
[[ -n $window ]] || { echo "the program's window did not appear"; exit 1; }
sleep 3  # maximised, painted and settled
title_cpu=$(cpu_percent)
title_rss=$(resident_mib "$program_pid")
echo "title page: CPU $title_cpu %, resident $title_rss MiB"

# Enter the workspace: the title page's first button has the keyboard focus.
shots=$(mktemp -d)
screen_shot "$shots/title.png"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" space
sleep 3  # first entry: the default picture at the canvas's size
screen_shot "$shots/workspace.png"
changed=$(compare -metric AE "$shots/title.png" "$shots/workspace.png" null: 2>&1 || true)
echo "pixels changed by pressing Запуск: $changed"
entered=$(awk -v c="${changed%% *}" 'BEGIN { print (c + 0 > 100000) ? 1 : 0 }')
# The peer, a bare Qt window running only the 10 ms tick (what the tick
# itself costs on this machine, before anything the program adds), runs
# beside the workspace and is measured over the same 20 s: measured one
# after the other, the two readings differ by more than the machine's drift
# from one half minute to the next.
floor_cpu= ratio= work_calls= floor_calls=
if [[ $entered == 1 ]]; then
  "$BENCH_BIN/tick_floor_bench" >/dev/null 2>&1 &
  floor_pid=$!
  sleep 3
  # Paired windows: a window's two readings share the machine's state, and
  # their ratio is what is compared; the median of several ratios, as one
  # pair can still fall on a moment that favours one of the two.
  work_readings=() floor_readings=() ratios=()
  for ((pair = 1; pair <= pairs; pair++)); do
    (program_pid=$floor_pid; cpu_percent >"$shots/floor_cpu") &
    floor_reading=$!
    work_readings+=("$(cpu_percent)")
    wait "$floor_reading"
    floor_readings+=("$(cat "$shots/floor_cpu")")
    ratios+=("$(awk -v w="${work_readings[-1]}" -v f="${floor_readings[-1]}" 'BEGIN { if (f > 0) printf "%.3f\n", w / f }')")
  done
  echo "paired windows of $window_seconds s, workspace / bare window (% of a core): $(paste -d/ <(printf '%s\n' "${work_readings[@]}") <(printf '%s\n' "${floor_readings[@]}") | tr '\n' ' ')"
  echo "their ratios: ${ratios[*]}"
  work_cpu=$(printf '%s\n' "${work_readings[@]}" | median)
  floor_cpu=$(printf '%s\n' "${floor_readings[@]}" | median)
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
  work_rss=$(resident_mib "$program_pid")
  # After the CPU windows, as tracing slows what it traces.
  work_calls=$(syscalls_per_second "$program_pid")
  floor_calls=$(syscalls_per_second "$floor_pid")
  echo "system calls a second: workspace $work_calls, bare window $floor_calls"
  kill "$floor_pid" 2>/dev/null; wait "$floor_pid" 2>/dev/null || true
  floor_pid=
else
  echo "the workspace did not appear"; work_cpu= work_rss=
fi
echo "workspace: CPU ${work_cpu:-?} %, resident ${work_rss:-?} MiB"
echo "bare Qt window with the 10 ms tick, over the same seconds: CPU ${floor_cpu:-?} %"

# The next picture (PageDown): a lesson goes on with pictures decoded by the
# decoder's libraries.
next_rss=
if [[ $entered == 1 ]]; then
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" Next
  sleep 3
  next_rss=$(resident_mib "$program_pid")
fi
echo "after the next picture: resident ${next_rss:-?} MiB"

peer_rss=()
for _ in 1 2 3; do
  peer_rss+=("$("$peer_python" -c 'import numpy, PIL.Image, matplotlib.pyplot
for line in open("/proc/self/status"):
    if line.startswith("VmRSS:"):
        print("%.1f" % (int(line.split()[1]) / 1024))')")
done
echo "python3 after the imports, resident MiB: ${peer_rss[*]}"
peer=$(printf '%s\n' "${peer_rss[@]}" | sort -g | sed -n 2p)

bench_row "idle CPU over ${window_seconds} s, title page (vs 1 % of one core; nothing moves there)" "$title_cpu" 1 0.3 %
bench_row "idle CPU over ${window_seconds} s, workspace shown (vs a budget of 1 % of one core)" "$work_cpu" 1 1.0 %
# Judged by the median of the paired ratios, beside the medians of the readings.
bench_row "idle CPU, workspace shown (vs a bare Qt window running the same 10 ms tick; median of $pairs paired $window_seconds s windows)" \
  "$work_cpu" "$floor_cpu" 1.0 % "$ratio"
# A 5 s count can catch a wake more or fewer than its peer's: 1 % allowed.
bench_row "system calls a second, idle workspace shown (vs a bare Qt window running the same 10 ms tick)" \
  "${work_calls:-}" "${floor_calls:-}" 1.01 calls
bench_row "resident memory, title page (vs python3 after importing numpy, PIL, matplotlib.pyplot)" \
  "$title_rss" "$peer" 1.0 MiB
bench_row "resident memory, workspace shown (vs python3 after importing numpy, PIL, matplotlib.pyplot)" \
  "$work_rss" "$peer" 1.0 MiB
bench_row "resident memory, the next picture opened (vs python3 after importing numpy, PIL, matplotlib.pyplot)" \
  "$next_rss" "$peer" 1.0 MiB
[[ $entered == 1 ]]
