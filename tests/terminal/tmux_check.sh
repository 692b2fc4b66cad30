#!/usr/bin/env bash
# Runs kw_screen_demo in an 80x25 tmux pane and checks what only a real terminal shows: the
# glyphs and colours drawn, the cursor, keys decoded, 40-column mode, the notice of a terminal
# that is too small, the bell for a tune without a sound output, the WAV file, and the terminal
# given back after a normal end, Ctrl+C and SIGTERM. It also measures the CPU the demo uses while
# it waits for a key, and the bytes one keystroke sends to the terminal.
#   usage: tmux_check.sh PATH/TO/kw_screen_demo
#   KW_CPU_SECONDS: how long to measure the waiting demo (default 3)
set -uo pipefail

demo=$(realpath "$1")
cpu_seconds=${KW_CPU_SECONDS:-3}
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" check

demo_pid() {
  local shell_pid
  shell_pid=$("${tm[@]}" display -p -t check '#{pane_pid}')
  tr -d ' ' < "/proc/$shell_pid/task/$shell_pid/children"
}
# Runs the demo in a fresh pane under a plain shell.
cat > "$work/run.sh" <<RUN
"$demo"
$after_program
RUN
start_demo() {  # start_demo [VARIABLE=VALUE...]
  local env=()
  for setting in "$@"; do env+=(-e "$setting"); done
  "${tm[@]}" respawn-pane -k -t check "${env[@]}" "sh $work/run.sh"
  wait_for "All 256 glyphs" || { fail "the demo did not start"; screen; exit 1; }
}
expect_terminal_restored() {  # after the demo ended
  expect "icanon echo" "$1: the terminal is back in its usual mode"
  [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] &&
    pass "$1: the normal screen is back" || fail "$1: still on the alternate screen"
}
key_check() {  # key_check TMUX-KEY EXPECTED-CODES
  "${tm[@]}" send-keys -t check "$1"
  expect "Key: $2" "key $1 gives $2"
}

start_session -e LANG=C.UTF-8 -e KEYWISE_WAV="$work/tune.wav"

# Drawing: boxes, glyphs, colours, the cursor.
start_demo
for glyph in ╔ ═ ╗ ║ ╚ ╝ ┌ ─ ┐ │ └ ┘ ☺ ☻ ♥ █ ░ ▒ ▓ ╬ α ■; do
  screen | grep -qF -- "$glyph" || fail "glyph $glyph not drawn"
done
pass "box and glyph characters drawn"
colours=$(screen -e)
grep -qF $'\e[44m' <<<"$colours" && pass "blue background drawn" || fail "no blue background"
grep -qF $'\e[31m' <<<"$colours" && pass "red foreground drawn" || fail "no red foreground"
grep -qF $'\e[5m' <<<"$colours" && pass "blinking text drawn" || fail "no blinking text"
grep -qE $'\e\\[(9[0-7]|1;3[0-7])m' <<<"$colours" && pass "bright colours drawn" || fail "no bright colours"

# Keys, and the cursor behind the key line.
key_check a 97
cursor=$("${tm[@]}" display -p -t check '#{cursor_x},#{cursor_y},#{cursor_flag}')
[[ $cursor == 9,16,1 ]] && pass "cursor behind the key line" || fail "cursor at $cursor, not 9,16,1"
key_check Up "0 72"
key_check F1 "0 59"
key_check Escape 27
key_check C-a 1
key_check BSpace 8
key_check Enter 13
key_check PageDown "0 81"
"${tm[@]}" send-keys -t check -l 'é'
expect "Key: 130" "é gives its code page 437 code 130"

# One keystroke sends only what changed.
"${tm[@]}" pipe-pane -t check -o "cat > $work/bytes"
sleep 0.2
key_check z 122
sleep 0.2
"${tm[@]}" pipe-pane -t check
bytes=$(stat -c %s "$work/bytes")
echo "bytes sent for one keystroke: $bytes"
((bytes > 0 && bytes < 200)) && pass "a keystroke redraws only what changed" ||
  fail "a keystroke sent $bytes bytes"

# CPU while waiting for a key: the demo sleeps in the kernel.
cpu_ns=$(cpu_ns_while "$(demo_pid)" "$cpu_seconds")
echo "CPU used while waiting ${cpu_seconds} s: ${cpu_ns} ns"
((cpu_ns * 100 < cpu_seconds * 1000000000)) && pass "waiting uses under 1 % CPU" ||
  fail "waiting used $cpu_ns ns in $cpu_seconds s"

# 40-column mode: one terminal column a cell, the screen in the middle, the border colour
# (green) on either side.
"${tm[@]}" send-keys -t check F2
expect "                    ╔═ All 256 glyphs ═══" "40-column mode: one column a cell, centred"
screen | grep -qF "A l l" && fail "40-column mode: letters spaced out"
screen -e | head -1 | grep -qE $'^(\e\\[[0-9;]*m)*\e\\[42m {20}\e' &&
  pass "40-column mode: the border colour around the screen" ||
  fail "40-column mode: no green border: $(screen -e | head -1 | cat -v)"
"${tm[@]}" send-keys -t check F2
expect "╔═ All 256 glyphs" "back to 80 columns"

# A terminal too small shows a notice until it is large enough again.
"${tm[@]}" resize-window -t check -x 60 -y 20
expect "needs a terminal of 80 by 25" "too small a terminal shows the notice"
"${tm[@]}" resize-window -t check -x 80 -y 25
expect "╔═ All 256 glyphs" "enlarged again, the screen is redrawn"

# A tune, then a normal end: the WAV file holds it. Without a sound output the tune rings the
# terminal bell, once.
output=$(screen | sed -n 's/^ *Sound output: //p')
"${tm[@]}" pipe-pane -t check -o "cat > $work/tune_bytes"
"${tm[@]}" send-keys -t check F4
expect "Key: 0 62" "F4 played the tune"
"${tm[@]}" pipe-pane -t check
bells=$(tr -cd '\a' < "$work/tune_bytes" | wc -c)
wanted=0
[[ $output == none* ]] && wanted=1
[[ -n $output ]] && ((bells == wanted)) &&
  pass "the tune rang the bell $bells time(s) (sound output: $output)" ||
  fail "the tune rang the bell $bells time(s), not $wanted (sound output: '$output')"
"${tm[@]}" send-keys -t check F10
expect "EXIT=0" "F10 ends the demo with status 0"
if [[ $(head -c 4 "$work/tune.wav" 2>/dev/null) == RIFF ]] &&
  (($(stat -c %s "$work/tune.wav") > 44 + 2 * 44100 / 2)); then
  pass "KEYWISE_WAV file written"
else
  fail "no KEYWISE_WAV file with the tune"
fi
expect_terminal_restored "normal end"

# The monochrome adapter: inverse and underlined text, no colours.
start_demo KEYWISE_MACHINE=display=mono
looks=$(screen -e)
grep -qF $'\e[7m' <<<"$looks" && pass "monochrome inverse drawn" || fail "no monochrome inverse"
grep -qF $'\e[4m' <<<"$looks" && pass "monochrome underline drawn" || fail "no monochrome underline"
grep -qE $'\e\\[(3[1-6]|4[1-7])m' <<<"$looks" && fail "colours on the monochrome adapter" ||
  pass "no colours on the monochrome adapter"

# NO_COLOR: the monochrome looks (bright is bold), no colour at all.
start_demo NO_COLOR=1
looks=$(screen -e)
grep -qE $'\e\\[[0-9;]*1m' <<<"$looks" && pass "NO_COLOR: bright text in bold" || fail "NO_COLOR: no bold"
grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|10[0-7])m' <<<"$looks" &&
  fail "NO_COLOR: colours drawn" || pass "NO_COLOR: no colours"
"${tm[@]}" send-keys -t check F10

# The C locale: not one byte above 127 reaches the terminal; lines come from its line-drawing set.
"${tm[@]}" respawn-pane -k -t check -e LANG=C -e LC_ALL=C "sh $work/run.sh"
wait_for "All 256 glyphs" || fail "LANG=C: the demo did not start"
"${tm[@]}" pipe-pane -t check -o "cat > $work/c_bytes"
"${tm[@]}" send-keys -t check F2
expect "All 256 glyphs" "LANG=C: 40 columns drawn"
"${tm[@]}" send-keys -t check F2
expect "Key: 0 60" "LANG=C: 80 columns drawn again"
"${tm[@]}" pipe-pane -t check
high=$(LC_ALL=C tr -d '\000-\177' < "$work/c_bytes" | wc -c)
echo "LANG=C: $(stat -c %s "$work/c_bytes") bytes drawn, $high of them above 127"
(($(stat -c %s "$work/c_bytes") > 1000 && high == 0)) && pass "LANG=C: only ASCII sent" ||
  fail "LANG=C: $high bytes above 127"
# tmux keeps a line-drawing cell as its letter (l for a corner, q for a line) beside the set.
LC_ALL=C grep -qaP '\x0e(\e\[[0-9;]*[A-Za-z])*lq' "$work/c_bytes" && screen | grep -qF "lq All 256 glyphs qqq" &&
  pass "LANG=C: boxes drawn with the terminal's line-drawing set" || fail "LANG=C: no line drawing"
screen | grep -qF "C u e a a a a c e e e i i i A A" && pass "LANG=C: letters without accents" ||
  fail "LANG=C: no accented letters in ASCII"
"${tm[@]}" send-keys -t check F10

# A terminal that cannot place the cursor: one line, status 1, nothing drawn.
"${tm[@]}" respawn-pane -k -t check -e TERM=dumb "sh $work/run.sh"
expect "EXIT=1" "TERM=dumb: status 1"
error_lines=$(screen | grep -c "kw_screen_demo:")
screen | grep -qx "kw_screen_demo: the terminal (TERM=dumb) cannot place the cursor" &&
  ((error_lines == 1)) && pass "TERM=dumb: one line says why" || fail "TERM=dumb: $(screen)"
[[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] && ! screen | grep -q "All 256" &&
  pass "TERM=dumb: nothing drawn" || fail "TERM=dumb: the screen was drawn"

# Ctrl+C ends like a break, with status 130.
start_demo
"${tm[@]}" send-keys -t check C-c
expect "EXIT=130" "Ctrl+C ends the demo with status 130"
expect_terminal_restored "Ctrl+C"

# SIGTERM: the terminal is given back and the signal still ends the program (128 + 15).
start_demo
kill -TERM "$(demo_pid)"
expect "EXIT=143" "SIGTERM ends the demo"
expect_terminal_restored "SIGTERM"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all terminal checks passed"
