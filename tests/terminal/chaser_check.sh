#!/usr/bin/env bash
# The painter's updates in a real terminal: a race at the top speed in an 80x25 tmux pane, the
# chaser crossing the wall band to the cursor of a typist who types three letters and stops,
# then the results drawn over the race. What the pane shows then, colours included, is what a
# full repaint (after a resize) shows: an update that left a cell other than the painter took
# it to be would stay on the screen.
#   usage: chaser_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" chaser

home_without_logo "$build"
cat > "$work/run.sh" <<RUN
$wait_for_pipe
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR KEYWISE_GUIDE
cd "\$HOME"
'$build/bin/keywise'
$after_program
RUN
# The pane's cells, one a line: the character, its colours and looks, a blank without its
# foreground (which does not show). The blanks at a row's end are left out: tmux leaves out
# those it cleared and gives those written.
cells() {
  python3 -c '
import re, sys
state = {"fg": "", "bg": "", "looks": set()}
for line in sys.stdin.read().split("\n"):
    row = []
    for part in re.split("(\x1b\\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            for code in (part[2:-1] or "0").split(";"):
                n = int(code or 0)
                if n == 0: state = {"fg": "", "bg": "", "looks": set()}
                elif 30 <= n <= 37 or 90 <= n <= 97: state["fg"] = n
                elif n == 39: state["fg"] = ""
                elif 40 <= n <= 47 or 100 <= n <= 107: state["bg"] = n
                elif n == 49: state["bg"] = ""
                elif n in (1, 4, 5, 7): state["looks"].add(n)
                elif n in (22, 24, 25, 27): state["looks"].discard(n - 20 if n != 22 else 1)
            continue
        for ch in part:
            fg = state["fg"] if ch != " " or 4 in state["looks"] or 7 in state["looks"] else ""
            row.append((ch, fg, state["bg"], sorted(state["looks"])))
    while row and row[-1][0] == " " and not row[-1][3]:
        row.pop()
    for cell in row:
        print(*cell)
    print("-- end of row")
'
}
# The pane's cells once they stay the same for a second (the results count up first).
settled() {
  local now before=""
  for _ in $(seq 20); do
    now=$(screen -e | cells)
    [[ $now == "$before" ]] && break
    before=$now
    sleep 1
  done
  echo "$now"
}

start_session
respawn_piped "$work/run.sh"
if step "Press Enter or the space bar to begin" Enter && step "Type 1, 2 or 3" 1 &&
  step "Press a letter from A to L" l && step "Press Enter or the space bar:" Enter &&
  step "Press Enter when you are ready to race" Enter && step "Type the first letter to start"; then
  line=$(screen | sed -n '2,20p' | sed 's/^[ █]*//' | grep -m1 '[a-z]')
  for ((i = 0; i < 3; i++)); do
    "${tm[@]}" send-keys -t check -l "${line:i:1}"
    sleep 0.15
  done
  wait_for "Caught!" || wait_for "YOUR RESULTS"
  expect "YOUR RESULTS" "the chaser caught the cursor and the results follow"
  expect "C = choose again" "the results are complete"
  drawn=$(settled)
  "${tm[@]}" resize-window -t check -x 80 -y 26
  sleep 0.5
  "${tm[@]}" resize-window -t check -x 80 -y 25
  repainted=$(settled)
  if [[ $drawn == "$repainted" ]]; then
    pass "the updates leave the pane as a full repaint draws it"
  else
    fail "the pane after the updates differs from a full repaint"
    diff <(echo "$repainted") <(echo "$drawn") | head -20
  fi
fi
((failures == 0))
