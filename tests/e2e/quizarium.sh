#!/usr/bin/env bash
# Starts the program from another working directory on a virtual screen, clicks the intro away,
# checks the topic choice shows its background, opens the first topic's game, closes the window,
# answers the question, and checks that the program ended cleanly with the topic's totals in the
# hive.
. "$(dirname "$0")/e2e_lib.sh" "$@"
program=$1

cd "$work"
QUIZ_BACKEND=sdl SDL_AUDIODRIVER=dummy QUIZ_REGISTRY_FILE="$work/hive/registry" "$program" >"$work/out.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT of the whole frame

# The client area is 800 x 600 inside the frame.
cx=$((X + (WIDTH - 800) / 2)); cy=$((Y + HEIGHT - 600 - (WIDTH - 800) / 2))
sleep 0.5
# The intro covers the window for five seconds; a click ends it, and the topic choice fades in.
xdotool mousemove $((cx + 400)) $((cy + 300)) click 1
sleep 2

import -window root "$work/choice.png"
# The background picture is bluish towards the bottom; without it the window shows the plain grey face.
strip="200x30+$((cx + 20))+$((cy + 560))"
red=$(convert "$work/choice.png" -crop "$strip" -format "%[fx:int(255*mean.r)]" info:)
blue=$(convert "$work/choice.png" -crop "$strip" -format "%[fx:int(255*mean.b)]" info:)
[ $((blue - red)) -gt 20 ] || fail "the background picture is not shown (red $red, blue $blue)"

# The first topic's picture (at 32, 88) opens its game.
xdotool mousemove $((cx + 100)) $((cy + 170)) click 1
sleep 2

# Closing asks first. The game's totals reach the hive as
# the game screen goes with the program.
xdotool key alt+F4
sleep 2
dialog=""
for w in $(xdotool search --onlyvisible --pid "$pid"); do
  eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/D/')"
  if [ "$DWIDTH" -lt 500 ]; then dialog=$w; fi
done
[ -n "$dialog" ] || fail "no question when closing"
# The question's "да" button: 168, 60 (71 x 24) in its 330 x 95 client area, below the skinned
# frame's 29-pixel caption and inside its 5-pixel left edge.
xdotool mousemove --window "$dialog" $((5 + 168 + 35)) $((29 + 60 + 12)) click 1
if ! wait_exit; then
  import -window root "$work/stuck.png"
  fail "the program did not end after the question was answered"
fi
wait "$pid" || fail "the program ended with an error"
pid=""
grep -q 'Quizarium\\1\]' "$work/hive/registry" || fail "the first topic's totals did not reach the hive"
grep -q '"TrueAnswersCount"=dword:00000000' "$work/hive/registry" || fail "no totals in the hive"

# Asked to end from outside (SIGTERM, as when the session closes) in the middle of a game: the program
# ends at once and cleanly, and the game's totals still reach the hive.
QUIZ_BACKEND=sdl SDL_AUDIODRIVER=dummy QUIZ_REGISTRY_FILE="$work/hive/registry" "$program" >"$work/out.txt" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || fail "no window the second time"
sleep 0.5
xdotool mousemove $((cx + 400)) $((cy + 300)) click 1
sleep 2
xdotool mousemove $((cx + 300)) $((cy + 170)) click 1  # the second topic's picture
sleep 2
kill -TERM "$pid"
wait_exit || fail "the program did not end on SIGTERM"
wait "$pid" || fail "the program ended with an error on SIGTERM"
pid=""
grep -q 'Quizarium\\2\]' "$work/hive/registry" || fail "the second topic's totals did not reach the hive"
echo PASS
