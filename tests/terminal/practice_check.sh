#!/usr/bin/env bash
# Runs `practice` in an 80x25 tmux pane on the fixture courses and checks what only a real
# terminal shows: the main menu in the colours of the colour scheme on a colour display, in the
# monochrome defaults on a monochrome one and with NO_COLOR, the goodbye line, the error report
# of a course without its title file with the terminal given back, the CPU used while the menu
# waits; in the C locale no byte beyond ASCII sent; on TERM=dumb a one-line refusal, nothing
# drawn.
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

start() {  # start MACHINE SHARED [VAR=VALUE...]: practice in a fresh pane under a plain shell
  local machine=$1 shared=$2
  shift 2
  cat > "$work/run.sh" <<RUN
cd "$course"
env $* KEYWISE_MACHINE='$machine' KEYWISE_SHARED='$shared' "$practice" 2> "$work/stderr"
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

# NO_COLOR on a colour display: the monochrome meanings, no colours.
start "display=colour" "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIMETEST.DAT,0,1,0,10,0" NO_COLOR=1
if to_menu "NO_COLOR"; then
  screen -e | grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38|48)[;m]' &&
    fail "NO_COLOR: colours on the screen" || pass "NO_COLOR: no colours on the screen"
  screen -e | grep -qE $'\e\\[[0-9;]*m' && pass "NO_COLOR: attributes still shown" ||
    fail "NO_COLOR: no attributes at all"
fi

# The C locale: the menu with its frame, and not one byte beyond ASCII sent to the terminal.
"${tm[@]}" pipe-pane -t check -o "cat > $work/bytes"
start "display=colour" "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIMETEST.DAT,0,1,0,10,0" LC_ALL=C LANG=C
if to_menu "LANG=C"; then
  "${tm[@]}" pipe-pane -t check
  sent=$(wc -c < "$work/bytes")
  high=$(LC_ALL=C tr -d '\000-\177' < "$work/bytes" | wc -c)
  ((sent > 1000 && high == 0)) && pass "LANG=C: $sent bytes sent, all ASCII" ||
    fail "LANG=C: $high of $sent bytes beyond ASCII"
fi

# A terminal that cannot place the cursor: one line, status 1, nothing drawn.
"${tm[@]}" pipe-pane -t check -o "cat > $work/bytes"
start "display=colour" "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIMETEST.DAT,0,1,0,10,0" TERM=dumb
expect "EXIT=1" "TERM=dumb: status 1"
"${tm[@]}" pipe-pane -t check
[[ $(cat "$work/stderr") == "practice: the terminal (TERM=dumb) cannot place the cursor" ]] &&
  pass "TERM=dumb: one line of refusal" || fail "TERM=dumb: report '$(cat "$work/stderr")'"
[[ $(head -c 6 "$work/bytes") == "EXIT=1" ]] && pass "TERM=dumb: nothing drawn before it" ||
  fail "TERM=dumb: sent '$(head -c 60 "$work/bytes" | od -c | head -3)'"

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
