#!/usr/bin/env bash
# new_user.sh SIMULATOR AUSWAHL DEMO_GENERATOR
# What a new user meets, in an X display:
# 1. A run that ends starts the selection program Auswahl once; its default button ("fly again")
#    starts the launcher Menu.
# 2. A broken settings file: one message box naming the file and line, then the launcher again and
#    a non-zero exit; a termination request while that box is open ends the program.
set -euo pipefail
program=$1
auswahl=$2
generator=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

"$generator" "$root" > /dev/null
cp "$auswahl" "$root/EXE/Auswahl"
# The launcher: a script that counts its starts.
cat > "$root/EXE/Menu" <<'SCRIPT'
#!/bin/sh
echo started >> "$(dirname "$0")/menu.count"
SCRIPT
chmod +x "$root/EXE/Menu"

fail() {
  echo "new_user: $*" >&2
  cat "$root/program.log" >&2 || true
  exit 1
}

hold() {  # key state is read once per frame: hold the key over several frames
  xdotool keydown "$1"
  sleep 0.5
  xdotool keyup "$1"
}

# 1. The way back after a run.
KESTRIX_ROOT=$root "$program" 0 0 > "$root/program.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --name "Segelflugsimulator" | head -n 1) || fail "no window"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
for _ in $(seq 1 10); do
  hold Escape
  sleep 1
  hold Return
  for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.5
  done
done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after Esc and Enter"; }
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
# Auswahl is up: one window, whose default button flies again.
selection=$(timeout 20 xdotool search --sync --onlyvisible --name "^(Flug beendet|Flight ended|Vol termin)" | head -n 1) ||
  fail "no selection window"
[ "$(xdotool search --onlyvisible --name "^(Flug beendet|Flight ended|Vol termin)" | wc -l)" -eq 1 ] || fail "more than one selection window"
timeout 5 xdotool windowfocus --sync "$selection" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 20); do
  [ -f "$root/EXE/menu.count" ] && break
  sleep 0.25
done
starts=$(wc -l < "$root/EXE/menu.count" 2>/dev/null || echo 0)
[ "$starts" -eq 1 ] || fail "the launcher started $starts times"
for _ in $(seq 1 20); do
  xdotool search --onlyvisible --name "^(Flug beendet|Flight ended|Vol termin)" > /dev/null || break
  sleep 0.25
done
xdotool search --onlyvisible --name "^(Flug beendet|Flight ended|Vol termin)" > /dev/null && fail "Auswahl still open"

# 2. A settings file cut after line 4: no landscape named.
head -c "$(head -n 4 "$root/Daten/KSXInfo.txt" | wc -c)" "$root/Daten/KSXInfo.txt" > "$root/short.txt"
mv "$root/short.txt" "$root/Daten/KSXInfo.txt"
KESTRIX_ROOT=$root "$program" 0 0 > "$root/program.log" 2>&1 &
pid=$!
# SDL's box is not found by xdotool's name search: windows are looked at one by one.
boxes() {
  for w in $(xdotool search --class ''); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Kestrix" ] && echo "$w"
  done
  return 0
}
# The first message box of the program, waited for up to a minute.
first_box() {
  for _ in $(seq 1 120); do
    b=$(boxes | head -n 1)
    [ -n "$b" ] && { echo "$b"; return 0; }
    sleep 0.5
  done
  return 0
}
box=$(first_box)
[ -n "$box" ] || fail "no message box"
sleep 0.5
[ "$(boxes | wc -l)" -eq 1 ] || fail "more than one message box"
[ "$(wc -l < "$root/EXE/menu.count")" -eq 1 ] || fail "the launcher started before the message was read"
timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after the message"; }
status=0
wait "$pid" || status=$?
[ "$status" -ne 0 ] || fail "exit status 0 after a start-up fault"
[ "$(grep -c "KSXInfo.txt:5: no landscape named" "$root/program.log")" -eq 1 ] || fail "the message is not in the log once"
for _ in $(seq 1 20); do
  [ "$(wc -l < "$root/EXE/menu.count")" -ge 2 ] && break
  sleep 0.25
done
starts=$(wc -l < "$root/EXE/menu.count")
[ "$starts" -eq 2 ] || fail "the launcher started $((starts - 1)) times after the start-up fault"
# 3. The same message box, and the desktop asks the program to end: it ends, box and all.
KESTRIX_ROOT=$root "$program" 0 0 > "$root/program.log" 2>&1 &
pid=$!
box=$(first_box)
[ -n "$box" ] || fail "no message box the second time"
kill -TERM "$pid"
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "a termination request left the message box open"; }
wait "$pid" || true
echo "new_user: the run ended into Auswahl, which started Menu; a short settings file showed one message and Menu again; a termination request ended it while its box was open"
