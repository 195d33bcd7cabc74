# An X server of the benchmark's own: the first free display from :70 to
# :79, 1600x900, with the openbox window manager so windows really maximise.
# Sourced by the whole-program cases: start_x starts it (and makes Qt use
# it), stop_x stops it and removes its runtime folder.
xvfb_pid= wm_pid= runtime=

stop_x() {
  [[ -n $wm_pid ]] && { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null || true; }
  [[ -n $xvfb_pid ]] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  [[ -n $runtime ]] && rm -rf "$runtime"
  return 0
}

start_x() {
  unset QT_QPA_PLATFORM
  local n tries
  for n in 70 71 72 73 74 75 76 77 78 79; do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        runtime=$(mktemp -d); chmod 700 "$runtime"; export XDG_RUNTIME_DIR=$runtime
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
        sleep 1
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=
  done
  echo "no free X display between :70 and :79"; return 1
}
