#!/usr/bin/env bash
# xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
# Runs COMMAND with DISPLAY set to an Xvfb server of its own, which takes a free display number
# itself (-displayfd): any number of these may start at once without two picking one display.
# Clients need the server's cookie (XAUTHORITY). Exits with COMMAND's status.
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/kx-xvfb.XXXXXX")
server=
child=
cleanup() {
  for p in $child $server; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server accepts every cookie of its file whatever display the entry names.
touch "$dir/server" "$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/display"
# The server ends with this script even when it is killed.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$dir/server" \
  3> "$dir/display" > "$dir/server.log" 2>&1 &
server=$!
# The server writes its display number once it accepts clients; end of file means it failed.
if ! read -r number < "$dir/display" || [[ -z $number ]]; then
  echo "xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$number" . "$cookie"

# In the background, so a TERM (a test's timeout) reaches the trap at once and ends both.
DISPLAY=":$number" XAUTHORITY="$dir/client" "$@" &
child=$!
status=0
wait "$child" || status=$?
child=
exit "$status"
