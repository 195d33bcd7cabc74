# shellcheck shell=bash
# Sourced by the end-to-end test scripts. Gives the program a screen of its
# own: an Xvfb server on a free display, the openbox window manager (so the
# window can be maximised), a private session D-Bus with the accessibility
# bus, and runs a Python driver there. Everything started here is stopped
# when the sourcing script exits.
#
#   run_in_x_session DRIVER.py ARGS...
#
# The screen is 1600x900 unless e2e_screen says otherwise (WIDTHxHEIGHT).

e2e_python=/usr/bin/python3   # Debian's, which has the accessibility bindings
e2e_screen=${e2e_screen:-1600x900}
e2e_xvfb_pid=
e2e_wm_pid=
e2e_runtime_dir=

e2e_stop_x_session() {
  if [ -n "$e2e_wm_pid" ]; then kill "$e2e_wm_pid" 2>/dev/null; wait "$e2e_wm_pid" 2>/dev/null; fi
  if [ -n "$e2e_xvfb_pid" ]; then kill "$e2e_xvfb_pid" 2>/dev/null; wait "$e2e_xvfb_pid" 2>/dev/null; fi
  if [ -n "$e2e_runtime_dir" ]; then rm -rf "$e2e_runtime_dir"; fi
  e2e_wm_pid='' e2e_xvfb_pid='' e2e_runtime_dir=
}
trap e2e_stop_x_session EXIT
trap 'exit 143' TERM INT

# Starts Xvfb on the first display from :90 to :99 that is free; a server
# that dies at once (another run took the display first) moves on to the next.
e2e_start_xvfb() {
  local n
  for n in 90 91 92 93 94 95 96 97 98 99; do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 "${e2e_screen}x24" -nolisten tcp >/dev/null 2>&1 &
    e2e_xvfb_pid=$!
    local _
    for _ in $(seq 100); do
      if ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; then break; fi
      # Ours only if the lock names our server, not one that won a race.
      local owner=''
      { read -r owner <"/tmp/.X$n-lock"; } 2>/dev/null
      if [ "${owner// /}" = "$e2e_xvfb_pid" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$e2e_xvfb_pid" 2>/dev/null
    wait "$e2e_xvfb_pid" 2>/dev/null
    e2e_xvfb_pid=''
  done
  echo "no free X display between :90 and :99" >&2
  return 1
}

run_in_x_session() {
  e2e_start_xvfb || return 1
  e2e_runtime_dir=$(mktemp -d)
  chmod 700 "$e2e_runtime_dir"
  export XDG_RUNTIME_DIR=$e2e_runtime_dir
  # Openbox as Debian configures it, but for the bindings that grab every
  # button press on a window (to focus and raise it) and only then pass it
  # on: with them, under load, the first click of a burst sent within a few
  # milliseconds was now and then lost (7 runs in 22), never without them
  # (none in 22). A session has one program window, which has the focus;
  # dialogs get it as they open.
  local rc=/etc/xdg/openbox/rc.xml config=()
  if [ -r "$rc" ]; then
    sed '/<context name="Client">/,/<\/context>/{/<context name="Client">\|<\/context>/!d}' "$rc" \
      >"$e2e_runtime_dir/openbox_rc.xml"
    config=(--config-file "$e2e_runtime_dir/openbox_rc.xml")
  fi
  openbox --sm-disable "${config[@]}" >/dev/null 2>&1 &
  e2e_wm_pid=$!
  unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export NO_AT_BRIDGE=0
  export PYTHONDONTWRITEBYTECODE=1
  # The session bus and the accessibility bus it starts end with the driver.
  local status=0
  dbus-run-session -- "$e2e_python" "$@" || status=$?
  # Stopped here as well as at exit, in case this runs in a subshell.
  e2e_stop_x_session
  return "$status"
}
