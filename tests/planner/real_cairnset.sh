#!/usr/bin/env bash
# real_cairnset.sh CAIRNSET DEMO_GENERATOR
# Runs the planner on a fresh demo installation in an X display: the start-up message box is
# closed by a key, then the window by its Cancel button; expects exit status 0 and the launcher
# started exactly once.
set -euo pipefail
program=$1
generator=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

"$generator" "$root" > /dev/null
# The launcher: a script that counts its starts.
cat > "$root/EXE/Menu" <<'SCRIPT'
#!/bin/sh
echo started >> "$(dirname "$0")/menu.count"
SCRIPT
chmod +x "$root/EXE/Menu"

KESTRIX_ROOT=$root "$program" > "$root/program.log" 2>&1 &
pid=$!

fail() {
  echo "real_cairnset: $*" >&2
  cat "$root/program.log" >&2 || true
  kill "$pid" 2>/dev/null || true
  exit 1
}

# The message box after start-up: Return presses its OK button.
main=
for _ in $(seq 1 120); do
  main=$(xdotool search --onlyvisible --name '^KSX-PC 4 WP Editor' 2>/dev/null | head -n 1 || true)
  [ -n "$main" ] && break
  sleep 0.5
done
[ -n "$main" ] || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$main")"
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l || true; }
# The message box comes after the window.
for _ in $(seq 1 120); do
  [ "$(windows)" -ge 2 ] && break
  sleep 0.5
done
before=$(windows)
[ "$before" -ge 2 ] || fail "no message box"
# The box is centred on the main window; with no window manager the key goes to the window
# under the pointer.
for _ in $(seq 1 20); do
  xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT / 2))
  xdotool key Return
  sleep 0.5
  [ "$(windows)" -lt "$before" ] && break
done
[ "$(windows)" -lt "$before" ] || fail "the message box stays open"
# Cancel sits at the bottom right of the control panel.
xdotool mousemove --window "$main" $((WIDTH - 100)) $((HEIGHT - 58)) click 1
for _ in $(seq 1 20); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "still running after Cancel"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
starts=$(wc -l < "$root/EXE/menu.count" 2>/dev/null || echo 0)
[ "$starts" -eq 1 ] || fail "the launcher started $starts times"
echo "real_cairnset: ended with status 0 and started the launcher once"
