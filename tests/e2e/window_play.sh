#!/usr/bin/env bash
# The game played with the mouse in a real window, under a virtual X server (Xvfb): a fresh
# player closes the day's gift with the back key (Escape), clicks Play, drags across the wheel to
# spell level 1's two tutorial words (each guide goes when its word is spelled, as a player makes
# it go), and the window's own pixels must show it: after CAT its three cells are filled and the
# other two are still empty, and after ACT the level-complete screen is up. Then Next, and the
# back key twice (play, home) quits it: exit status 0 and a clean log. The same input as a
# headless script (the window steps the game in the same fixed 1/60 s steps and hands it input on
# step boundaries) must leave the same store, key for key, bar the clock's date stamps.
#
# Where to point comes from the game itself: the headless runner lays out the same screens at the
# same size and prints where the button, the wheel letters and the cells are (print-layout).
#
# usage: window_play.sh VERBOSA ASSETS WORK_DIR VERBOSA_TOOL
# Exit status: 0 passed, 1 failed, 77 skipped (only when Xvfb cannot start here).
set -uo pipefail

verbosa=$1
assets=$2
work=$3
verbosa_tool=$4
width=540
height=960

fail() {
  echo "window_play: $*" >&2
  [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || fail "needs $tool (scripts/bootstrap installs it)"
done

# --- where things are ---------------------------------------------------------------------
cat >"$work/layout.vs" <<'EOF'
advance 2
print-layout Popups/DailyRewardPanel/Panel
back
advance 1
print-layout PlayButton
tap PlayButton
advance 1.5
print-layout
solve
advance 5
expect-screen GameComplete
print-layout NextButton CompleteScreen/CompleteView/Background
screenshot complete.png
EOF
(cd "$work" && "$verbosa" --headless --scene Scene/main --window "${width}x${height}" --data-dir "$work/layout-data" \
  --assets "$assets" --script "$work/layout.vs" >"$work/layout.txt") || fail "the headless layout run failed"

# "layout node NAME X Y W H", "layout letter L X Y W", "layout cell WORD I X Y W"
node_at() { awk -v n="$1" '$2 == "node" && $3 == n { print $4, $5, $6; exit }' "$work/layout.txt"; }
letter_at() { awk -v l="$1" '$2 == "letter" && $3 == l { print $4, $5; exit }' "$work/layout.txt"; }
cell_at() { awk -v w="$1" -v i="$2" '$2 == "cell" && $3 == w && $4 == i { print $5, $6, $7; exit }' "$work/layout.txt"; }
# A point inside a cell's tile, clear of its letter: towards its top-left corner.
cell_sample() {
  read -r x y w <<<"$(cell_at "$1" "$2")"
  [ -n "${w:-}" ] || fail "no cell $2 of $1 in the layout"
  echo $((x - w / 3)) $((y - w / 3))
}

# --- the virtual display ---------------------------------------------------------------------
if ! command -v Xvfb >/dev/null; then
  echo "window_play: skipped, no Xvfb here"
  exit 77
fi
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
# -displayfd: the server picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "window_play: skipped, Xvfb cannot start: $(tail -n 3 "$work/xvfb.log")"
  exit 77
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# --- the game in its window --------------------------------------------------------------------
# SDL's silent audio driver: the sound backend opens and plays as on a machine with speakers.
SDL_AUDIODRIVER=dummy "$verbosa" --scene Scene/main --window "${width}x${height}" --data-dir "$work/data" --assets "$assets" --log \
  >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 200); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened"
  window=$(xdotool search --name '^Verbosa$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no game window after 20 s"

shot="$work/window.png"
capture() { import -window "$window" "$shot" 2>/dev/null; }
# "R G B" of one pixel of a picture (the last capture by default).
pixel() {
  convert "${3:-$shot}" -crop "1x1+$1+$2" +repage -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}
# Colour tests on "R G B".
near_white() { [ "$1" -ge 225 ] && [ "$2" -ge 225 ] && [ "$3" -ge 225 ]; }
bright() { [ "$1" -ge 180 ] && [ "$2" -ge 180 ] && [ "$3" -ge 180 ]; }
spread() { local max=$1 min=$1; for c in "$2" "$3"; do ((c > max)) && max=$c; ((c < min)) && min=$c; done; echo $((max - min)); }
# A filled cell has the chapter's colour; an empty one is white or grey (it may be dimmed by a guide).
filled() { [ "$(spread "$@")" -gt 60 ]; }
empty() { [ "$(spread "$@")" -lt 35 ]; }
close_to() { # R G B R' G' B'
  local d
  for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do ((d < -48 || d > 48)) && return 1; done
  return 0
}

# Captures until `check` (a function of the last capture) holds, for up to `seconds`.
wait_until() {
  local what=$1 seconds=$2 check=$3 tries
  tries=$((seconds * 5))
  for _ in $(seq "$tries"); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
    capture && "$check" && return 0
    sleep 0.2
  done
  cp "$shot" "$work/failed.png" 2>/dev/null
  fail "timed out waiting for $what (last picture: $work/failed.png)"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Presses on the first letter, moves through the others by way of the wheel's centre (a straight
# line between two letters can graze a third), a few steps a stretch, and lets go. The finger
# rests on each letter a moment, so a slow frame on a busy machine still sees it there.
drag_word() {
  local word=$1 cx=$2 cy=$3 x y nx ny i s letter
  read -r x y <<<"$(letter_at "${word:0:1}")"
  [ -n "${y:-}" ] || fail "no letter ${word:0:1} on the wheel"
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  sleep 0.25
  for ((i = 1; i < ${#word}; i++)); do
    letter=${word:i:1}
    read -r nx ny <<<"$(letter_at "$letter")"
    [ -n "${ny:-}" ] || fail "no letter $letter on the wheel"
    for s in 1 2 3 4; do xdotool mousemove --window "$window" $((x + (cx - x) * s / 4)) $((y + (cy - y) * s / 4)); sleep 0.04; done
    for s in 1 2 3 4; do xdotool mousemove --window "$window" $((cx + (nx - cx) * s / 4)) $((cy + (ny - cy) * s / 4)); sleep 0.04; done
    sleep 0.25
    x=$nx
    y=$ny
  done
  xdotool mouseup 1
}

read -r gift_x gift_y gift_w <<<"$(node_at Popups/DailyRewardPanel/Panel)"
read -r play_x play_y _ <<<"$(node_at PlayButton)"
[ -n "${gift_w:-}" ] && [ -n "${play_y:-}" ] || fail "the layout run did not place the gift or the play button"
# The popup's white between its boxes and its button.
gift_y=$((gift_y + gift_w * 7 / 20))

# Home, and the day's gift over it: the back key closes it.
gift_open() { near_white $(pixel "$gift_x" "$gift_y"); }
gift_closed() { ! gift_open; }
wait_until "the day's gift" 20 gift_open
xdotool key --window "$window" Escape
wait_until "the gift to close" 10 gift_closed

# Level 1 with its first guide: the board's cells show, empty.
click "$play_x" "$play_y"
read -r cat1_x cat1_y <<<"$(cell_sample CAT 1)"
# The guide lights the word it asks for: its cells are bright and still empty.
level_shown() {
  local colour
  colour=$(pixel "$cat1_x" "$cat1_y")
  empty $colour && bright $colour
}
wait_until "level 1's board" 20 level_shown

# The wheel's centre: the middle of its three letters' box.
read -r cx cy <<<"$(awk '$2 == "letter" { xs += $4; ys += $5; n++ } END { if (n) print int(xs / n), int(ys / n) }' "$work/layout.txt")"
[ -n "${cy:-}" ] || fail "no wheel letters in the layout"

drag_word CAT "$cx" "$cy"
cat_filled() {
  local i
  for i in 0 1 2; do filled $(pixel $(cell_sample CAT "$i")) || return 1; done
}
wait_until "CAT's cells to fill" 15 cat_filled
cp "$shot" "$work/after_cat.png"
# ACT crosses CAT at its C; its own A and T stay empty until it is spelled.
for i in 0 2; do
  empty $(pixel $(cell_sample ACT "$i")) || fail "cell $i of ACT is filled before ACT was spelled (see $work/after_cat.png)"
done

# The second guide asks for ACT; spelling it ends the level.
drag_word ACT "$cx" "$cy"
read -r next_x next_y next_w <<<"$(node_at NextButton)"
read -r panel_x panel_y panel_w <<<"$(node_at CompleteScreen/CompleteView/Background)"
[ -n "${next_w:-}" ] && [ -n "${panel_w:-}" ] || fail "the layout run did not place the complete screen"
# Left of the button's caption, and inside the panel's left edge: flat colours.
next_x=$((next_x - next_w * 2 / 5))
panel_x=$((panel_x - panel_w * 2 / 5))
complete_shown() {
  close_to $(pixel "$next_x" "$next_y") $(pixel "$next_x" "$next_y" "$work/complete.png") &&
    close_to $(pixel "$panel_x" "$panel_y") $(pixel "$panel_x" "$panel_y" "$work/complete.png")
}
wait_until "the level-complete screen" 20 complete_shown
cp "$shot" "$work/complete_window.png"

# Quitting the way a player does: Next, the back key to home, the back key on home. The game
# ends by itself, with status 0 and nothing wrong in its log (it crashed here once, its sound
# backend gone before the players that used it).
click "$next_x" "$next_y"
sleep 2
xdotool key --window "$window" Escape
sleep 2
xdotool key --window "$window" Escape
ended=""
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
[ -n "$ended" ] || fail "the game did not quit from home with the back key"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game quit with status $status"
if grep -Ei 'segmentation|sanitizer|runtime error|terminate called|abort' "$work/game.log" >&2; then
  fail "the game's log is not clean at quit"
fi

# --- the same input as a script ------------------------------------------------------------------
cat >"$work/replay.vs" <<'EOF'
advance 2
back
advance 1
tap PlayButton
advance 1.5
swipe CAT
advance 2
swipe ACT
advance 5
expect-screen GameComplete
tap NextButton
advance 2
back
advance 2
back
advance 1
EOF
(cd "$work" && "$verbosa" --headless --scene Scene/main --window "${width}x${height}" --data-dir "$work/replay-data" \
  --assets "$assets" --script "$work/replay.vs" >"$work/replay.txt" 2>&1) || fail "the headless replay failed (see $work/replay.txt)"
# The first-launch time and the day of use come from the wall clock.
dump() { "$verbosa_tool" store dump --data-dir "$1" | grep -Ev '^(hajimemashite|another_day)\b'; }
dump "$work/data" >"$work/window_store.txt" || fail "cannot dump the window session's store"
dump "$work/replay-data" >"$work/script_store.txt" || fail "cannot dump the script's store"
grep -q '^current_unlock_level' "$work/window_store.txt" || fail "the window session's store has no level reached"
if ! diff -u "$work/script_store.txt" "$work/window_store.txt" >"$work/store.diff"; then
  cat "$work/store.diff" >&2
  fail "the window session and the same input as a script left different stores"
fi
echo "window_play: level 1 played in the window ($DISPLAY): CAT filled its cells, ACT finished the level, back quit it cleanly; the script of the same input left the same store"
exit 0
