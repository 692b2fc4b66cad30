#!/usr/bin/env bash
# Runs `practice` in an 80x25 tmux pane on the fixture courses and checks what only a real
# terminal shows: the main menu in the colours of the colour scheme on a colour display, in the
# monochrome defaults on a monochrome one, the goodbye line, the error report of a course
# without its title file with the terminal given back, and the CPU used while the menu waits.
#   usage: practice_check.sh PATH/TO/practice SOURCE_DIR
set -uo pipefail

practice=$(realpath "$1")
source_dir=$(realpath "$2")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" practice

# The lessons of the lesson fixture lead to the menu (Ctrl-E), drawn from the core fixture.
course="$work/course"
mkdir "$course"
cp "$source_dir"/tests/fixtures/lessons/course/* "$course"/
cp "$source_dir"/tests/fixtures/core/* "$course"/

start() {  # start MACHINE SHARED: practice in a fresh pane under a plain shell
  cat > "$work/run.sh" <<RUN
cd "$course"
KEYWISE_MACHINE='$1' KEYWISE_SHARED='$2' "$practice" 2> "$work/stderr"
$after_program
RUN
  "${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
}
to_menu() {
  wait_for "Press Enter to begin" || { fail "$1: the lessons did not start"; screen; return 1; }
  "${tm[@]}" send-keys -t check C-e
  expect "Alphabet keys" "$1: Ctrl-E shows the main menu"
}
# The SGR codes sent before TEXT on the row of item 1 (capture with escapes).
codes_before() {
  screen -e | grep -F -- "Alphabet keys" | head -1 | sed "s/\x1b\[\([0-9;]*\)m/<\1>/g" |
    sed "s/$1.*//" | grep -o '<[0-9;]*>' | tr -d '<>' | tr '\n' ' '
}

start_session

# Colour display, machine type 2, the lessons' blue background.
start "display=colour" "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIMETEST.DAT,0,1,0,10,0"
if to_menu "colour"; then
  label=$(codes_before " 1 ")
  [[ " $label" == *" 93 41 "* ]] && pass "colour: key label bright yellow on red" ||
    fail "colour: key label codes '$label'"
  name=$(codes_before "Alphabet keys")
  [[ "$name" == *"37 44 "* ]] && pass "colour: item name white on blue" ||
    fail "colour: item name codes '$name'"
  # CPU while the menu waits for a key: the program sleeps in the kernel.
  pid=$(pgrep -P "$("${tm[@]}" display -p -t check '#{pane_pid}')" -f "$practice")
  cpu_ns=$(cpu_ns_while "$pid" 2)
  ((cpu_ns * 100 < 2000000000)) && pass "colour: the waiting menu uses under 1 % CPU" ||
    fail "colour: waiting used $cpu_ns ns in 2 s"
  "${tm[@]}" send-keys -t check E
  expect "BYE .... I enjoyed it." "colour: the last item says goodbye"
  expect "EXIT=0" "colour: the goodbye ends with status 0"
fi

# Monochrome adapter: the monochrome defaults, reverse video for labels and prompt.
start "display=mono" "7,4,0,1,0,1,0,2,,TIMETEST.DAT,0,1,0,10,0"
if to_menu "monochrome"; then
  label=$(codes_before " 1 ")
  [[ "$label" == *"7 " ]] && pass "monochrome: key label in reverse video" ||
    fail "monochrome: key label codes '$label'"
  screen -e | grep -qE $'\e\\[(4[1-7]|3[1-6]|9[0-7])m' &&
    fail "monochrome: colours on the screen" || pass "monochrome: no colours on the screen"
fi

# A course without its title file: the error report, status 1, the terminal given back.
rm "$course/SRTKW.DAT"
start "display=colour" "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIMETEST.DAT,0,1,0,10,0"
expect "EXIT=1" "missing title file: status 1"
expect "icanon echo" "missing title file: the terminal is back in its usual mode"
grep -q "^practice: error 53 .*SRTKW.DAT" "$work/stderr" && [[ $(wc -l < "$work/stderr") == 1 ]] &&
  pass "missing title file: one line naming the file" ||
  fail "missing title file: report '$(cat "$work/stderr")'"

echo "$failures failure(s)"
((failures == 0))
