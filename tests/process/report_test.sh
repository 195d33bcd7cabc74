#!/usr/bin/env bash
# `vantrel --report FILE...` in the real program, with no display at all and
# started in a folder of its own (not the data folder): the table on stdout,
# one line on stderr for each file that can't be read while the others are
# still reported, and the exit status. Usage: report_test.sh BINARY DATA_DIR
set -uo pipefail
source "$(dirname "$0")/lib/shell_cases.sh"
tab=$'\t'
header="file${tab}segments${tab}P${tab}low${tab}high${tab}p${tab}reading"

# report [ARGS...]: the program started in $work/here with no display;
# sets $status, and leaves its output in $work/out and $work/err.
mkdir "$work/here"
report() {
  (cd "$work/here" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
     timeout 60 "$binary" --report "$@" >"$work/out" 2>"$work/err")
  status=$?
}

# The form "Сохранить результаты" writes, in English: a byte-order mark,
# CRLF, every column, quoted cells. Lengths 50, 50 and 100 between the
# points: P = 1 - (2500/9) / (200/3)^2 = 0.875.
{
  printf '\xEF\xBB\xBF'
  printf '%s\r\n' \
    'Picture,Number of points,Point,x in the photograph (px),y in the photograph (px),Segment,Length on the canvas (px),Rescaled length,Variance,Mean,Periodicity coefficient,95 % interval of the coefficient,"Random placement, central 95 %","p-value against random placement (two-sided)",Reading' \
    '"pics/stem, left.jpg",4,1,0.00,0.00,1,50.0000,50,5.5556,6.6667,0.8750,—,"[-0.4651, 0.9091]",0.3000,Too few segments to judge' \
    '"pics/stem, left.jpg",4,2,30.00,40.00,2,50.0000,50,5.5556,6.6667,0.8750,—,"[-0.4651, 0.9091]",0.3000,Too few segments to judge' \
    '"pics/stem, left.jpg",4,3,30.00,90.00,3,100.0000,100,5.5556,6.6667,0.8750,—,"[-0.4651, 0.9091]",0.3000,Too few segments to judge' \
    '"pics/stem, left.jpg",4,4,90.00,170.00,,,,5.5556,6.6667,0.8750,—,"[-0.4651, 0.9091]",0.3000,Too few segments to judge'
} >"$work/here/saved.csv"
# The same form in Russian: six evenly spaced points, so P is 1, and with
# five segments it has an interval.
{
  printf '\xEF\xBB\xBF'
  printf '%s\r\n' 'Изображение,Число точек,Точка,x на снимке (пикс.),y на снимке (пикс.),Отрезок'
  for i in 1 2 3 4 5 6; do printf '%s\r\n' "\"ряд \"\"$i\"\"\",6,$i,$((i * 25)).00,40.00,$i"; done
} >"$work/here/сохранено.csv"
# Written by hand: LF, no mark, only the two columns. Lengths 10, 20, 30:
# P = 1 - (200/3) / 20^2 = 0.8333.
printf 'x in the photograph (px),y in the photograph (px)\n0,0\n10,0\n30,0\n60,0\n' >"$work/minimal.csv"
printf 'x in the photograph (px),y in the photograph (px)\n1,2\nabc,3\n' >"$work/here/bad.csv"
mkdir "$work/here/folder"
# Neither waits for a writer nor reads without end.
mkfifo "$work/here/pipe"

# check_rows EXPECTED...: stdout is the header and then exactly these rows,
# each a regular expression for one line.
check_rows() {
  local label=$1; shift
  local expected=("$header" "$@")
  local -a lines
  mapfile -t lines <"$work/out"
  if [ "${#lines[@]}" -ne "${#expected[@]}" ]; then
    fail "$label: ${#lines[@]} lines on stdout (${#expected[@]} expected): $(cat "$work/out")"; return
  fi
  if [ "${lines[0]}" != "$header" ]; then fail "$label: header line: ${lines[0]}"; return; fi
  local i
  for ((i = 1; i < ${#lines[@]}; i++)); do
    if ! [[ ${lines[i]} =~ ^${expected[i]}$ ]]; then
      fail "$label: row $i: '${lines[i]}' does not match '${expected[i]}'"; return
    fi
  done
  echo "ok   $label: ${#lines[@]} lines on stdout"
}

# The interval and the p-value are whatever the coefficient's reading makes
# of the lengths; here they need only be figures.
p='[01]\.[0-9]{4}'
end='-?[0-9]\.[0-9]{4}'
saved_row="saved\.csv${tab}3${tab}0\.8750${tab}${tab}${tab}$p${tab}random"
russian_row="сохранено\.csv${tab}5${tab}1\.0000${tab}$end${tab}$end${tab}$p${tab}regular"
minimal_row="\.\./minimal\.csv${tab}3${tab}0\.8333${tab}${tab}${tab}$p${tab}random"

report saved.csv missing.csv сохранено.csv bad.csv folder pipe /dev/zero ../minimal.csv \
  "$data/pics/river_stones.png"
check_rows "good and bad files" "$saved_row" "$russian_row" "$minimal_row"
expected_err="vantrel: missing.csv: no such file
vantrel: bad.csv: line 3: x is not a number: \"abc\"
vantrel: folder: is a folder, not a file
vantrel: pipe: not a regular file
vantrel: /dev/zero: not a regular file
vantrel: $data/pics/river_stones.png: not text: it holds NUL bytes"
if [ "$(cat "$work/err")" != "$expected_err" ]; then
  fail "good and bad files: stderr is not one line per bad file:"; cat "$work/err"
else
  echo "ok   good and bad files: $(wc -l <"$work/err") lines on stderr"
fi
if [ "$status" -ne 1 ]; then fail "good and bad files: exit status $status (1 expected)"; else echo "ok   good and bad files: exit status 1"; fi

report ../minimal.csv saved.csv
check_rows "good files only" "$minimal_row" "$saved_row"
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  fail "good files only: exit status $status, stderr: $(cat "$work/err")"
else
  echo "ok   good files only: exit status 0, nothing on stderr"
fi

report missing.csv
check_rows "only a missing file"
if [ "$status" -ne 1 ]; then fail "only a missing file: exit status $status (1 expected)"; fi

# A table that can't be written is not a success.
(cd "$work/here" && env -u DISPLAY timeout 60 "$binary" --report saved.csv >/dev/full 2>/dev/null)
status=$?
if [ "$status" -ne 1 ]; then fail "the table into a full disk: status $status"; else echo "ok   the table into a full disk: status 1"; fi

report
if [ "$status" -ne 2 ] || [ "$(head -n 1 "$work/err")" != "vantrel: --report needs at least one measurement file" ] ||
   [ -s "$work/out" ]; then
  fail "--report without a file: status $status, stderr: $(cat "$work/err")"
else
  echo "ok   --report without a file: status 2"
fi

finish "report" "the report reads measurement files without a display"
