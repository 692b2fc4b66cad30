#!/usr/bin/env bash
# A terminal of 80 by 24, as most open: `practice` asks it to grow to 25 rows (the xterm window
# operation, which tmux does not answer), shows the notice that names the way out, and Ctrl+C
# leaves; `keywise progress` needs no 25th row and shows its pages there. In a window too narrow
# the notice of `keywise` is in the learner's language, that of `practice` in English still.
#   usage: short_terminal_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$(realpath "$1")
source_dir=$(realpath "$2")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" short

copy_course "$build/courses/everyday"
home="$work/home"
mkdir -p "$home/.local/state/keywise"
cp "$source_dir/tests/fixtures/journal/journal.csv" "$home/.local/state/keywise/"
run() {  # run COMMAND...: in the pane, its terminal output kept in $work/raw
  cat > "$work/run.sh" <<RUN
$wait_for_pipe
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_USER_DIR KEYWISE_GUIDE
cd "$course"
$*
$after_program
RUN
  respawn_piped "$work/run.sh"
}

"${tm[@]}" new-session -d -s check -x 80 -y 24 "sleep 600"
"${tm[@]}" set -t check status off

run "KEYWISE_SHARED='$shared' '$build/bin/practice'"
expect "Ctrl+C to leave." "80x24: the notice names the way out"
screen | grep -qF "make this window one row taller, or press" && pass "80x24: it says how to grow" ||
  fail "80x24: the notice does not say one row taller"
grep -qF $'\e[8;25;80t' "$work/raw" && pass "80x24: the terminal is asked for 25 rows" ||
  fail "80x24: no request to grow"
"${tm[@]}" send-keys -t check C-c
expect "EXIT=130" "80x24: Ctrl+C leaves"

run "'$build/bin/keywise' progress"
expect "Your progress: speed and accuracy" "80x24: keywise progress shows its first page"
screen | grep -qF "needs a terminal" && fail "80x24: the progress page asks for a larger window" ||
  pass "80x24: the progress page needs no 25th row"
[[ $(screen | sed -n 24p) == *"All courses"* ]] && pass "80x24: its last line on the 24th row" ||
  { fail "80x24: the page's last line is not on row 24"; screen; }
grep -qE $'\e\\[8;[0-9]+;[0-9]+t' "$work/raw" && fail "80x24: the hub asked the terminal to grow" ||
  pass "80x24: the hub does not ask the terminal to grow"
"${tm[@]}" send-keys -t check q
expect "EXIT=0" "80x24: the progress pages end"

"${tm[@]}" resize-window -t check -x 70 -y 24
french="LANG=fr_FR.UTF-8 LC_CTYPE=C.UTF-8"
run "$french '$build/bin/keywise' progress"
expect "Keywise a besoin d'un terminal de 80 sur 24" "70x24: keywise's notice in French, for 24 rows"
"${tm[@]}" send-keys -t check C-c
expect "EXIT=130" "70x24: Ctrl+C leaves keywise"
run "$french KEYWISE_SHARED='$shared' '$build/bin/practice'"
expect "Keywise needs a terminal of 80 by 25: make this window 10 columns" \
  "70x24: practice's notice in English"
"${tm[@]}" send-keys -t check C-c
expect "EXIT=130" "70x24: Ctrl+C leaves practice"
((failures == 0))
