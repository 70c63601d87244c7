#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, 1280x1024x24) with a home of its own, so that tests
# that need a display run side by side: each has its own pointer, focus, clipboard, options and recent
# files. The server picks a free display number itself, so two starts never race for one.
#   bash tests/display.sh COMMAND [ARG...]
set -uo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaroc-display.XXXXXX")
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

mkdir -p "$scratch/home"
mcookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY="$scratch/Xauthority"
# The server takes every cookie of its file, whatever display it names; clients look theirs up by number.
xauth -f "$XAUTHORITY" add :0 . "$mcookie" >/dev/null 2>&1

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
# The server writes its number once it listens; a busy machine may take a while, a dead server never.
while [ ! -s "$scratch/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
display=:$(head -n1 "$scratch/display" | tr -d '[:space:]')
xauth -f "$XAUTHORITY" add "$display" . "$mcookie" >/dev/null 2>&1

export DISPLAY=$display GDK_BACKEND=x11
# Ready once a client is taken: a program started before then cannot open the display (seen on a busy
# machine). A minute at most.
for _ in $(seq 1 1200); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb ended:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
# The user's folders follow the home.
export HOME="$scratch/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
"$@"
