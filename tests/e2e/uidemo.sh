#!/usr/bin/env bash
# Opens the demo window on a virtual screen through the SDL back end, clicks a tile, checks the
# screenshot (the tile turned yellow, the window's cut-away corner shows the desktop, the other
# tiles kept their colours), answers a message box from the keyboard, then closes the window with
# Alt+F4 and checks that the program ended cleanly.
. "$(dirname "$0")/e2e_lib.sh" "$@"
demo=$1

# "R,G,B" of the screenshot's pixel at x y.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

QUIZ_BACKEND=sdl "$demo" >"$work/out.txt" 2>&1 &
pid=$!

# Wait until the demo has reported its layout.
for _ in $(seq 1 100); do
  grep -q '^window ' "$work/out.txt" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the demo ended early"
  sleep 0.1
done
grep -q '^window ' "$work/out.txt" || fail "no window reported"
read -r _ wx wy ww wh < <(grep '^window ' "$work/out.txt")
read -r _ _ t1x t1y t1w t1h < <(grep '^tile 1 ' "$work/out.txt")
read -r _ _ t2x t2y t2w t2h < <(grep '^tile 2 ' "$work/out.txt")
xdotool search --sync --onlyvisible --name '^uidemo$' >/dev/null

# Let the first paint reach the screen.
c1x=$((t1x + t1w / 2)); c1y=$((t1y + t1h / 2))
c2x=$((t2x + t2w / 2)); c2y=$((t2y + t2h / 2))
for _ in $(seq 1 50); do
  import -window root "$work/before.png"
  [ "$(pixel "$work/before.png" $c1x $c1y)" = "255,0,0" ] && break
  sleep 0.1
done
[ "$(pixel "$work/before.png" $c1x $c1y)" = "255,0,0" ] || fail "tile 1 is not red before the click"
[ "$(pixel "$work/before.png" $((wx + ww - 5)) $((wy + wh - 5)))" = "0,0,0" ] || fail "the cut-away corner is not see-through"
[ "$(pixel "$work/before.png" $((wx + 5)) $((wy + wh - 5)))" != "0,0,0" ] || fail "the window's other corner is missing"

xdotool mousemove $c1x $c1y click 1
for _ in $(seq 1 50); do
  import -window root "$work/after.png"
  [ "$(pixel "$work/after.png" $c1x $c1y)" = "255,255,0" ] && break
  sleep 0.1
done
[ "$(pixel "$work/after.png" $c1x $c1y)" = "255,255,0" ] || fail "tile 1 did not turn yellow"
[ "$(pixel "$work/after.png" $c2x $c2y)" = "0,160,0" ] || fail "tile 2 changed"
grep -q '^clicked tile 1$' "$work/out.txt" || fail "the click was not reported"

# A message box: the main window's caption turns inactive while it is up, and the answer comes
# back to the window, which then takes keys again.
caption_x=$((wx + 10)); caption_y=$((wy + 8))
active_caption=$(pixel "$work/after.png" $caption_x $caption_y)
xdotool key m
for _ in $(seq 1 50); do
  import -window root "$work/box.png"
  [ "$(pixel "$work/box.png" $caption_x $caption_y)" != "$active_caption" ] && break
  sleep 0.1
done
[ "$(pixel "$work/box.png" $caption_x $caption_y)" != "$active_caption" ] || fail "the message box did not take the activation"
xdotool key Right Return
for _ in $(seq 1 50); do
  grep -q '^answer 7$' "$work/out.txt" && break
  sleep 0.1
done
grep -q '^answer 7$' "$work/out.txt" || fail "the message box did not answer No"

xdotool key alt+F4
wait_exit || fail "Alt+F4 did not close the demo"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the demo ended with status $status"
grep -q '^bye$' "$work/out.txt" || fail "the demo did not leave its loop"
echo "PASS"
