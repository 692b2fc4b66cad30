#!/usr/bin/env bash
# Ends `practice` with SIGINT, SIGTERM and SIGHUP at random moments of a race in an 80x25 tmux
# pane, and checks that the terminal is given back each time: the shell after it finds the
# terminal in its usual mode (icanon and echo on), the normal screen back, and the exit status
# of the signal (128 + its number).
#   usage: signal_check.sh PATH/TO/practice COURSE_DIR [ROUNDS]
#   KW_SEED: the seed of the random moments (default: from the clock; printed)
#   KW_SIGNALS: the signals sent (default "INT TERM HUP"; KILL shows that the check can fail)
set -uo pipefail

practice=$(realpath "$1")
course_source=$(realpath "$2")
rounds=${3:-3}
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" signal

seed=${KW_SEED:-$(date +%s)}
RANDOM=$seed
echo "seed $seed (KW_SEED=$seed repeats these moments)"

copy_course "$course_source"
cat > "$work/run.sh" <<RUN
cd "$course"
KEYWISE_SHARED='$shared' "$practice" 2> "$work/stderr"
$after_program
RUN

practice_pid() {
  pgrep -P "$("${tm[@]}" display -p -t check '#{pane_pid}')" -f "$practice"
}
# A pause of 0 to 1.5 s.
random_pause() { sleep "$((RANDOM % 16 / 10)).$((RANDOM % 10))"; }

# Starts practice and walks into the race: the first page, level 1, speed A, Enter ends a
# line, the wall page; then types into the race for a random while.
into_race() {  # into_race WHAT
  "${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
  wait_for "Press Enter or the space bar to begin" || { fail "$1: the lessons did not start"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Type 1, 2 or 3" || { fail "$1: no level question"; return 1; }
  "${tm[@]}" send-keys -t check 1
  wait_for "Press a letter from A to L" || { fail "$1: no speed question"; return 1; }
  "${tm[@]}" send-keys -t check a
  wait_for "Press Enter or the space bar:" || { fail "$1: no line-end question"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Press Enter when you are ready to race" || { fail "$1: no wall page"; return 1; }
  "${tm[@]}" send-keys -t check Enter
  wait_for "Type the first letter to start" || { fail "$1: the race did not start"; return 1; }
  local letters=$((RANDOM % 12))
  for _ in $(seq "$letters"); do
    "${tm[@]}" send-keys -t check -l "$(printf "\\x$(printf %x $((97 + RANDOM % 26)))")"
    sleep 0.0$((RANDOM % 10))
  done
  random_pause
}

start_session -e LANG=C.UTF-8
for signal in ${KW_SIGNALS:-INT TERM HUP}; do
  number=$(kill -l "$signal")
  for round in $(seq "$rounds"); do
    what="SIG$signal, round $round"
    into_race "$what" || { screen; continue; }
    pid=$(practice_pid)
    [[ -n $pid ]] || { fail "$what: practice is not running"; continue; }
    kill -s "$signal" "$pid"
    expect "EXIT=$((128 + number))" "$what: ended by the signal"
    expect "icanon echo" "$what: the terminal is back in its usual mode"
    [[ $("${tm[@]}" display -p -t check '#{alternate_on}') == 0 ]] &&
      pass "$what: the normal screen is back" || fail "$what: still on the alternate screen"
  done
done

echo "$failures failure(s)"
((failures == 0))
