#!/usr/bin/env bash
# Runs `practice` and `setup` on the built course in an 80x25 tmux pane and checks what only a
# real terminal shows of the way users type: two race lines sent as one write (a paste, a slow
# link) are taken key by key with no key lost; Ctrl+Z in an interactive shell gives the terminal
# back (the shell's prompt, cooked mode, the normal screen) and `fg` draws the race again with the
# chaser where it stood, and SIGTSTP from outside does the same; and setup's 40-column page
# reads as text, one column a cell, centred.
#   usage: course_terminal_check.sh PATH/TO/practice PATH/TO/setup COURSE_DIR
set -uo pipefail

practice=$(realpath "$1")
setup=$(realpath "$2")
course_source=$(realpath "$3")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" course

copy_course "$course_source"

# The race, from the first page: level 1, speed SPEED (a letter), Enter ends a line.
into_race() {  # into_race WHAT SPEED
  wait_for "Press Enter or the space bar to begin" || { fail "$1: the lessons did not start"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Type 1, 2 or 3" || { fail "$1: no level question"; return 1; }
  "${tm[@]}" send-keys -t check 1
  wait_for "Press a letter from A to L" || { fail "$1: no speed question"; return 1; }
  "${tm[@]}" send-keys -t check "$2"
  wait_for "Press Enter or the space bar:" || { fail "$1: no line-end question"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Press Enter when you are ready to race" || { fail "$1: no wall page"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Type the first letter to start" || { fail "$1: the race did not start"; return 1; }
}
race_line() {  # race_line N: the text of race line N (1..6) as the screen shows it
  screen | sed -n "$((3 * $1))p" | sed -E "s/^.*   +//"
}
# The column of the chaser's head on the first race line.
chaser_col() { screen | sed -n 3p | grep -bo 'O:' | head -1 | cut -d: -f1; }

start_session

# A burst: the first two lines and their Enter keys in one write. Every key is judged as typed:
# both lines are taken whole, without an error, and the second shows on the echo row.
cat > "$work/race.sh" <<RUN
cd "$course"
KEYWISE_SHARED='$shared' "$practice"
$after_program
RUN
"${tm[@]}" respawn-pane -k -t check "sh $work/race.sh"
if into_race "burst" a; then
  first=$(race_line 1)
  second=$(race_line 2)
  "${tm[@]}" send-keys -t check -l "$first"$'\r'"$second"$'\r'
  # Each key takes the race some machine time: the burst is worked through in a second or two.
  # A line's words leave its row as they are typed (the chaser may stand there).
  taken() {
    [[ $(race_line 1) != *"${first##* }"* && $(race_line 2) != *"${second##* }"* ]] &&
      screen | tail -3 | grep -qF -- "$second"
  }
  for _ in $(seq 50); do taken && break; sleep 0.1; done
  if taken && ! screen | grep -q "err"; then
    pass "burst: $((${#first} + ${#second} + 2)) keys in one write all taken, without an error"
  else
    fail "burst: keys lost or misjudged (lines \"$first\", \"$second\"; rows left \"$(race_line 1)\", \"$(race_line 2)\")"
    screen
  fi
fi

# Ctrl+Z in an interactive shell, then fg: the chaser goes on from where it stood.
"${tm[@]}" respawn-pane -k -t check "env -i PATH=$PATH TERM=\$TERM LANG=C.UTF-8 PS1='kw-shell>' bash --norc --noprofile -i"
wait_for "kw-shell>" || fail "suspend: no shell"
"${tm[@]}" send-keys -t check "cd $course && KEYWISE_SHARED='$shared' $practice" Enter
if into_race "suspend" d; then
  "${tm[@]}" send-keys -t check -l "$(race_line 1 | cut -c1)"
  sleep 2
  before=$(chaser_col)
  "${tm[@]}" send-keys -t check C-z
  expect "Stopped" "suspend: the shell reports the program stopped"
  [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] &&
    pass "suspend: the normal screen is back" || fail "suspend: still on the alternate screen"
  "${tm[@]}" send-keys -t check "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo" Enter
  expect "icanon echo" "suspend: the terminal is in its usual mode"
  sleep 3  # at speed D the chaser would have gone on by some 7 steps
  "${tm[@]}" send-keys -t check "fg" Enter
  expect "score" "suspend: fg draws the race again"
  after=$(chaser_col)
  [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 1 ]] &&
    pass "suspend: the program's screen is back" || fail "suspend: not on the alternate screen"
  echo "chaser's head at column $before before Ctrl+Z, $after after fg"
  [[ -n $before && -n $after ]] && ((after - before <= 2 && after >= before)) &&
    pass "suspend: the chaser stood still while stopped" ||
    fail "suspend: the chaser went from column $before to $after"
  # SIGTSTP sent from outside does as Ctrl+Z does.
  pid=$(pgrep -P "$("${tm[@]}" display -p -t check '#{pane_pid}')" -f "$practice")
  kill -TSTP "$pid"
  for _ in $(seq 50); do
    [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] && break
    sleep 0.1
  done
  [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] &&
    pass "SIGTSTP from outside: the normal screen is back" ||
    fail "SIGTSTP from outside: still on the alternate screen"
  "${tm[@]}" send-keys -t check "fg" Enter
  expect "score" "SIGTSTP from outside: fg draws the race again"
  "${tm[@]}" send-keys -t check C-c
  "${tm[@]}" send-keys -t check 'echo "STATUS=$?"' Enter
  expect "STATUS=130" "suspend: Ctrl+C ends the continued program"
fi

# Setup's first page is a 40-column screen: it reads as text, centred in 80 columns.
cat > "$work/setup.sh" <<RUN
cd "$course"
"$setup"
$after_program
RUN
"${tm[@]}" respawn-pane -k -t check "sh $work/setup.sh"
expect "Setup gets the typing course ready" "40 columns: setup's text reads as text"
screen | grep -q "^                      Setup gets" &&
  pass "40 columns: the page stands in the middle" ||
  fail "40 columns: the page is not centred"

echo "$failures failure(s)"
((failures == 0))
