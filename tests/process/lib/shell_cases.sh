# Shared by the shell tests of the real program, sourced after their usage
# line: the program ($binary) and the data folder ($data, when given) from
# the arguments, a scratch folder ($work) removed at exit, and a tally of the
# cases that misbehaved, which `finish` turns into the exit status.
binary=$1
data=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# finish KIND SUMMARY: exits 1 naming how many KIND cases misbehaved, else
# prints SUMMARY.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $1 case(s) misbehaved"; exit 1
  fi
  echo "$2"
}
