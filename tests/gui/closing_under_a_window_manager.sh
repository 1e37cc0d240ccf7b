#!/bin/bash
# Closing the window while a long optimisation runs, under a real window manager (openbox on Xvfb),
# in every way a user closes it: the title bar's close button, Alt+F4, File > Exit and Ctrl+Q.
# Each time the program asks whether to stop the job; No keeps the window and the job (tried with
# the title bar), Yes stops the job and the process ends, long before the job's time limit.
#
# usage: closing_under_a_window_manager.sh PROGRAM EXAMPLES_FOLDER
# Exits 77 (skipped, with the reason) when Xvfb, openbox or xdotool is missing; 1 on a failure.

set -u

for tool in Xvfb openbox xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs xvfb, openbox and xdotool)"
    exit 77
  fi
done

program=$(realpath "$1")
examples=$(realpath "$2")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb takes a free number itself and writes it to fd 3, so two runs at
# once never share a server.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
# The program must show on that server, whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

failures=0
fail() {
  echo "FAIL ($1): $2"
  failures=$((failures + 1))
}

# The first visible window of process $1 whose name matches $2, once it shows within $3 tenths
# of a second (empty after that).
window_of() {
  for _ in $(seq "$3"); do
    local id
    id=$(xdotool search --onlyvisible --all --pid "$1" --name "$2" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
}

# The main window (60 s: a loaded machine starts slowly) and the question box (a second window).
main_window() { window_of "$1" "Barvell 1D version" 600; }
question_box() { window_of "$1" "^Barvell 1D$" 100; }

# True when process $1 ends within 20 s (the job's own time limit is 300 s).
ends_soon() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

close_window() {
  local way=$1 window=$2
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  case $way in
  titlebar)
    # The close button sits at the right end of openbox's title bar, above the window (only the
    # width is taken from getwindowgeometry: its position counts the frame twice).
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 10)) -11 click 1
    ;;
  alt-f4) xdotool key --clearmodifiers alt+F4 ;;
  file-exit)
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key x
    ;;
  ctrl-q) xdotool key --clearmodifiers ctrl+q ;;
  esac
}

for way in titlebar alt-f4 file-exit ctrl-q; do
  folder="$work/$way"
  mkdir -p "$folder"
  cp "$examples"/default.* "$folder"/
  # 300 kinds of pieces for one stock type: the optimal method works on them for minutes.
  awk 'BEGIN { srand(7); for (i = 1; i <= 300; i++)
         printf "[PART%d]\r\nLABEL=P%d\r\nTYPE=Steel 40x40x2\r\nLENGTH=%d\r\nQTY=%d\r\nMAXQTY=9\r\nCOMMENT=\r\n",
                i, i, 150 + int(rand() * 1700), 1 + int(rand() * 9) }' >"$folder/default.dst"
  (cd "$folder" && exec "$program" -auto:yes -method:optimal -time:300) >"$folder/run.log" 2>&1 &
  pid=$!
  pids+=($pid)
  window=$(main_window "$pid")
  if [ -z "$window" ]; then
    if kill -0 "$pid" 2>/dev/null; then state="still running"; else state="ended"; fi
    fail "$way" "no main window (the program has $state)"
    tail -n 5 "$folder/run.log" "$work/xvfb.log" "$work/openbox.log" 2>/dev/null | sed 's/^/  /'
    continue
  fi
  sleep 2 # the job is running by now

  if [ "$way" = titlebar ]; then
    close_window "$way" "$window"
    box=$(question_box "$pid")
    if [ -z "$box" ]; then
      fail "$way" "no question before closing during the job"
      continue
    fi
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key --clearmodifiers Escape # No
    sleep 1
    if ! kill -0 "$pid" 2>/dev/null || [ -z "$(xdotool search --onlyvisible --all --pid "$pid" --name "Barvell 1D version")" ]; then
      fail "$way" "No did not keep the window"
      continue
    fi
  fi

  close_window "$way" "$window"
  box=$(question_box "$pid")
  if [ -z "$box" ]; then
    fail "$way" "no question before closing during the job"
    continue
  fi
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+y # Yes
  if ends_soon "$pid"; then
    echo "ok ($way): the job stopped and the process ended"
    if [ ! -s "$folder/default.opt" ]; then
      fail "$way" "the option file was not written at shut-down"
    fi
  else
    fail "$way" "the process is still running 20 s after Yes"
    xdotool search --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
  fi
done

[ "$failures" -eq 0 ]
