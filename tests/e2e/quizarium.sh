#!/usr/bin/env bash
# Starts the program from another working directory on a virtual screen, clicks the intro away and
# then the first topic, and checks that the click reached the question book and the hive (the
# topic's key is written when its totals are read and put back), that the window shows the
# background, and that closing the window ends the program cleanly.
set -euo pipefail
program=$1
for tool in xvfb-run Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ -z "${E2E_ON_XVFB:-}" ]; then
  exec env E2E_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  cat "$work/out.txt" || true
  exit 1
}

cd "$work"
QUIZ_BACKEND=sdl SDL_AUDIODRIVER=dummy QUIZ_REGISTRY_FILE="$work/hive/registry" "$program" >"$work/out.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT of the whole frame

# The client area is 800 x 600 inside the frame; the first topic sits at (130..390, 150..210).
cx=$((X + (WIDTH - 800) / 2)); cy=$((Y + HEIGHT - 600 - (WIDTH - 800) / 2))
sleep 0.5
# The intro covers the window for five seconds; a click ends it.
xdotool mousemove $((cx + 20)) $((cy + 400)) click 1
sleep 0.5
xdotool mousemove $((cx + 260)) $((cy + 180)) click 1
# The key is written when the totals are read, the values when they are put back: wait for both.
for _ in $(seq 1 50); do
  grep -q '"TrueAnswersCount"=dword:' "$work/hive/registry" 2>/dev/null && break
  sleep 0.1
done
grep -q 'Quizarium\\1\]' "$work/hive/registry" || fail "the first topic's totals did not reach the hive"
grep -q '"TrueAnswersCount"=dword:00000000' "$work/hive/registry" || fail "no totals in the hive"

import -window root "$work/shot.png"
# The background picture is bluish towards the bottom; without it the window shows the plain grey face.
strip="200x40+$((cx + 20))+$((cy + 540))"
red=$(convert "$work/shot.png" -crop "$strip" -format "%[fx:int(255*mean.r)]" info:)
blue=$(convert "$work/shot.png" -crop "$strip" -format "%[fx:int(255*mean.b)]" info:)
[ $((blue - red)) -gt 20 ] || fail "the background picture is not shown (red $red, blue $blue)"

xdotool key alt+F4
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end when its window closed"; fi
wait "$pid" || fail "the program ended with an error"
pid=""
echo PASS
