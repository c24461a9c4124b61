#!/usr/bin/env bash
# Runs the Windows host's tests under wine on a private X server. One session (an X server from
# xvfb-run and a wine server that stays up) serves all groups, because starting wine costs seconds.
#   run_wine_test.sh <cross build folder> start     makes the prefix once, starts the session
#   run_wine_test.sh <cross build folder> <group>   runs norvex_host_tests.exe <group> in it
#   run_wine_test.sh <cross build folder> stop      ends the session
set -euo pipefail
build=$1
action=$2
wine=${NORVEX_WINE:-/usr/lib/wine/wine64}
wineserver=${NORVEX_WINESERVER:-/usr/lib/wine/wineserver}

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEARCH=win64
session="$build/wine-session"

case "$action" in
start)
  "$0" "$build" stop >/dev/null 2>&1 || true
  mkdir -p "$session"
  rm -f "$session/display" "$session/stop"
  # A screen larger than the biggest window the tests create: a small one clamps it. The
  # session ends by itself after ten minutes if nobody stops it.
  setsid xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp" bash -c "
      if [ ! -f '$WINEPREFIX/.norvex-ready' ]; then
        rm -rf '$WINEPREFIX'; '$wine' wineboot -i && touch '$WINEPREFIX/.norvex-ready'
      fi
      '$wineserver' -p
      '$wine' wineboot >/dev/null 2>&1
      echo \"\$XAUTHORITY\" > '$session/xauthority'
      echo \"\$DISPLAY\" > '$session/display'
      for _ in \$(seq 1200); do [ -f '$session/stop' ] && break; sleep 0.5; done
      '$wineserver' -k; '$wineserver' -w" >"$session/log" 2>&1 </dev/null &
  for _ in $(seq 240); do
    [ -s "$session/display" ] && exit 0
    sleep 0.5
  done
  echo "the wine session did not start:" >&2
  cat "$session/log" >&2
  exit 1
  ;;
stop)
  if [ -d "$session" ]; then
    touch "$session/stop"
    "$wineserver" -k 2>/dev/null || true
    for _ in $(seq 40); do pgrep -f "$session/stop" >/dev/null || break; sleep 0.25; done
    rm -f "$session/display"
  fi
  ;;
*)
  [ -s "$session/display" ] || { echo "no wine session: run the start step first" >&2; exit 1; }
  DISPLAY=$(cat "$session/display")
  XAUTHORITY=$(cat "$session/xauthority")
  export DISPLAY XAUTHORITY
  cd "$build/bin"
  "$wine" ./norvex_host_tests.exe "$action"
  ;;
esac
