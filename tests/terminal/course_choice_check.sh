#!/usr/bin/env bash
# Chooses a course in the Keywise menu, races on it (the journal records the race under the
# course's name, and the progress pages show it), quits, starts again and finds the same
# course and the same settings: in an 80x25 tmux pane, on the courses of a build tree, with a
# fresh home whose settings say not to show the logo. KEYWISE_WAV records the whole chain of
# programs of the first run, in one file with the right sizes.
#   usage: course_choice_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" choice

home_without_logo "$build"
cp "$settings" "$work/settings.kept"
cat > "$work/run.sh" <<RUN
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8 KEYWISE_WAV='$work/run.wav'
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR
cd "\$HOME"
'$build/bin/keywise'
$after_program
RUN
# Waits for the chooser's line of the course titled TITLE and presses the number it gives it
# (read from the screen only once the line is there: before, there is no number to press).
pick_course() {  # pick_course TITLE
  step "$1" || return 1
  local number
  number=$(screen | grep -F -- "$1" | head -1 | awk '{print $1}')
  [[ $number == [1-9] ]] || { fail "no number before \"$1\" in the chooser"; screen; return 1; }
  "${tm[@]}" send-keys -t check "$number"
}

title=$(sed -n 's/^title=//p' "$build/courses/home-row/course.txt")
start_session
began=$(date +%s%N)
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
step "Press Enter or the space bar to begin" C-d && step "Your choice >" c &&
  pick_course "$title" &&
  step "THE HOME ROW" && step "Press Enter or the space bar to begin" Enter && pass "the course chosen in the menu starts, without the logo"
step "Type 1, 2 or 3" 1 && step "Press a letter from A to L" a &&
  step "Press Enter or the space bar:" Enter && step "Press Enter when you are ready to race" Enter &&
  step "Type the first letter to start"
# The race's first line: the first row of text beside the wall.
line=$(screen | sed -n '2,20p' | sed 's/^[ █]*//' | grep -m1 '[a-z]')
"${tm[@]}" send-keys -t check -l "$line"
"${tm[@]}" send-keys -t check Enter
# The results, then the Keywise menu's progress pages, of every course and of this one.
step "score" C-d && step "Your choice >" p && step "All courses" c &&
  expect "Course: home-row" "the progress pages switch to the course's races"
step "Course: home-row" x && step "Your choice >" q && expect "EXIT=0" "a race on it, then quit"
ended=$(date +%s%N)
# The sound file of the whole run: its sizes those of the file, as long as the run (each program
# records from its start to its end, in machine time, which keeps to real time).
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
size=$(stat -c %s "$work/run.wav" 2>/dev/null || echo 0)
run_ms=$(((ended - began) / 1000000))
sound_ms=$(((size - 44) / 88))
if ((size > 44)) && [[ $(le32 "$work/run.wav" 4) == $((size - 8)) &&
  $(le32 "$work/run.wav" 40) == $((size - 44)) ]] && ((sound_ms * 10 >= run_ms * 8)); then
  pass "KEYWISE_WAV: $sound_ms ms of sound from a run of $run_ms ms, its sizes right"
else
  fail "KEYWISE_WAV: $size bytes ($sound_ms ms) from a run of $run_ms ms"
fi
# The race left with Ctrl+E is in the journal, under the course's name.
journal="$home/.local/state/keywise/journal.csv"
course=$(sed -n '2p' "$journal" 2>/dev/null | cut -d, -f2)
[[ $course == home-row ]] && pass "the journal records the race as of home-row" ||
  fail "the journal's race is of '$course'"

"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
step "THE HOME ROW" C-c && pass "started again: the same course"
expect "EXIT=130" "Ctrl+C ends it"
cmp -s "$settings" "$work/settings.kept" && pass "the same settings, byte for byte" ||
  fail "the settings changed"
[[ $(cat "$home/.config/keywise/course") == home-row ]] && pass "the choice is kept by name" ||
  fail "the kept choice is '$(cat "$home/.config/keywise/course")'"
# The French course in the C locale, which can neither show nor type its accented letters: the
# start says which and what would serve, in the course's language as the learner has chosen
# none (its accented letters drawn as the locale can); Esc goes back to the Keywise menu;
# Enter goes on.
sed -i "s/LANG=C.UTF-8/LANG=C/; s|/bin/keywise'\$|/bin/keywise' --course francais|" "$work/run.sh"
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
if step "que ce terminal ne peut ni montrer ni taper"; then
  screen | grep -q "e U+00E8" && screen | grep -q "LANG=C.UTF-8 keywise" &&
    pass "LANG=C: the French course names è and a locale that serves" ||
    fail "LANG=C: the page lacks è or the locale: $(screen)"
fi
"${tm[@]}" send-keys -t check Escape
step "Votre choix >" q && expect "EXIT=0" "Esc goes back to the Keywise menu, in French"
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
step "que ce terminal ne peut ni montrer ni taper" Enter &&
  step "pour commencer" C-c && pass "Enter goes on with the course"
((failures == 0)) && echo "course choice check passed" || echo "course choice check: $failures failed"
exit $((failures > 0))
