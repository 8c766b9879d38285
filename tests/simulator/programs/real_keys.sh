#!/usr/bin/env bash
# real_keys.sh PROGRAM DEMO_GENERATOR [joystick]
# Runs PROGRAM on a fresh demo installation in an X display, holds Esc and then Enter as real key
# events, and expects exit status 0 and the selection program started exactly once.
# With "joystick" the settings ask for a joystick the display lacks: start-up shows "no joystick
# found" and waits for OK, which the first Enter must give.
set -euo pipefail
program=$1
generator=$2
device=${3:-keyboard}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

"$generator" "$root"
if [ "$device" = joystick ]; then
  # Line 31 of the settings file: the input device, 1 a joystick.
  sed -i '31s/^ *[0-9]*/         1/' "$root/Daten/KSXInfo.txt"
fi
# The selection program: a script that counts its starts.
cat > "$root/EXE/Auswahl" <<'SCRIPT'
#!/bin/sh
echo started >> "$(dirname "$0")/auswahl.count"
SCRIPT
chmod +x "$root/EXE/Auswahl"

# The program reports its first frame on stderr: keys are pressed once it reads them.
KESTRIX_STARTUP_TIMING=1 KESTRIX_ROOT=$root "$program" 0 0 > "$root/program.log" 2>&1 &
pid=$!

fail() {
  echo "real_keys: $*" >&2
  cat "$root/program.log" >&2 || true
  kill "$pid" 2>/dev/null || true
  exit 1
}
running() { kill -0 "$pid" 2>/dev/null; }
logged() { grep -q "$1" "$root/program.log"; }

window=$(timeout 60 xdotool search --sync --name "Segelflugsimulator" | head -n 1) || fail "no window"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true

hold() {  # a key pressed between two frames is seen by the next one; held, it is seen by several
  xdotool keydown "$1"
  sleep 0.5
  xdotool keyup "$1"
}
# Waits however slow the start-up is; the test's own time limit is the bound.
if [ "$device" = joystick ]; then
  # The box comes in the start-up: Enter closes it, and the start-up goes on to the first frame.
  until logged "no joystick found"; do running || fail "ended before the joystick message"; sleep 0.2; done
  until logged "first frame after"; do
    running || fail "ended before its first frame"
    hold Return
    sleep 0.5
  done
fi
until logged "first frame after"; do running || fail "ended before its first frame"; sleep 0.2; done
# Esc opens the pause screen, Enter ends the run; the pair is repeated until the program has ended,
# as a slow frame may still be drawing when a key comes.
while running; do
  hold Escape
  sleep 1
  hold Return
  for _ in $(seq 1 10); do
    running || break
    sleep 0.5
  done
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
if [ "$device" = joystick ]; then
  grep -q "no joystick found" "$root/program.log" || fail "no joystick message"
fi
starts=$(wc -l < "$root/EXE/auswahl.count" 2>/dev/null || echo 0)
[ "$starts" -eq 1 ] || fail "the selection program started $starts times"
echo "real_keys: $(basename "$program") ended with status 0 and started the selection program once"
