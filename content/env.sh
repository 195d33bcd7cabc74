# shellcheck shell=sh
# Environment of the generator, sourced by generate.sh and docs.sh (which
# set $here). No display is needed; fixed time zone and locale keep the
# output stable.
export QT_QPA_PLATFORM=offscreen
export TZ=UTC
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$here/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
