#!/usr/bin/env bash
# The keyboard guide in a real terminal: `keywise --layout fr` in an 80x33 tmux pane starts the
# lessons with the guide below the screen; in the race it lights the key of the character under
# the cursor (with AZERTY, "a" where US has "q"), after a right key the next one, the space bar
# between words; a correct key costs under 40 bytes with it (the keys a chaser step fell in left
# out); shrinking the pane to 80x25 takes it away with no leftover, growing it brings it back.
# With "guide off" there is none; with NO_COLOR the lit key is inverse, in the C locale the
# keycaps are ASCII.
#   usage: keyboard_guide_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" guide

home_without_logo "$build"
run() {  # run KEYWISE-ARGUMENTS: keywise in the pane, its terminal output kept in $work/raw
  # (LOOKS, when set, is put into its environment last: NO_COLOR=1, LANG=C)
  cat > "$work/run.sh" <<RUN
$wait_for_pipe
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8 ${LOOKS:-}
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR KEYWISE_GUIDE
cd "\$HOME"
'$build/bin/keywise' $*
$after_program
RUN
  respawn_piped "$work/run.sh"
}
into_race() {
  step "Press Enter or the space bar to begin" Enter && step "Type 1, 2 or 3" 1 &&
    step "Press a letter from A to L" a && step "Press Enter or the space bar:" Enter &&
    step "Press Enter when you are ready to race" Enter && step "Type the first letter to start"
}
# The labels of the keys lit (cells on a coloured background) on the guide's rows, sorted.
lit_keys() {
  screen -e | tail -8 | grep -o $'\e\\[4[1-6]m[^\e▏]*' | sed $'s/\e\\[4[1-6]m//' | sort | tr '\n' ' '
}
# The labels that the guide lights for CHAR on AZERTY, sorted; empty for one this check does
# not know (neither a small letter nor a blank).
labels_for() {  # labels_for CHAR
  case $1 in
    " ") echo "                          " ;;
    [a-z]) echo "$(tr '[:lower:]' '[:upper:]' <<< "$1") " ;;
  esac
}
# Waits up to 3 s until the keys lit are those of CHAR (any, for a character it does not know).
lit_for() {  # lit_for CHAR
  local want
  want=$(labels_for "$1")
  [[ -z $want ]] && { sleep 0.3; return 0; }
  for _ in $(seq 150); do [[ $(lit_keys) == "$want" ]] && return 0; sleep 0.02; done
  return 1
}

"${tm[@]}" new-session -d -s check -x 80 -y 33 "sleep 600"
"${tm[@]}" set -t check status off
run --layout fr
if into_race; then
  screen | grep -qF "▕Bksp▏" && pass "80x33: the guide stands below the screen" ||
    fail "80x33: no guide"
  line=$(screen | sed -n '2,20p' | sed 's/^[ █]*//' | grep -m1 '[a-z]')
  lit_for "${line:0:1}" && pass "the key of '${line:0:1}', under the cursor, is lit" ||
    fail "lit for '${line:0:1}': '$(lit_keys)'"
  # AZERTY: A stands where US has Q, first after Tab, and Q where US has A.
  screen | grep -qF "▕Tab▏ ▕A▏ ▕Z▏" && screen | grep -qF "▕Caps▏ ▕Q▏ ▕S▏" &&
    pass "AZERTY: A stands where US has Q" || { fail "AZERTY: the rows are not AZERTY's"; screen; }
  # The line's keys one by one: each time the next character's key lights, and the bytes the
  # key cost are counted as soon as it has (a chaser step, once a second, may fall in a count:
  # the median is read).
  # A key whose count a chaser step fell in (the rows of the race above the score changed while
  # it was counted: a right key changes none of them) is left out: the chaser's steps are
  # measured on their own, and on a loaded machine many keys would hold one.
  sizes=()
  stepped=0
  ok=1
  for ((i = 0; i < ${#line}; i++)); do
    race_before=$(screen | head -20)
    before=$(stat -c %s "$work/raw")
    "${tm[@]}" send-keys -t check -l "${line:i:1}"
    lit_for "${line:i+1:1}" || { ok=0; echo "after '${line:0:i+1}': lit '$(lit_keys)'"; }
    sleep 0.03
    bytes=$(($(stat -c %s "$work/raw") - before))
    if [[ $(screen | head -20) == "$race_before" ]]; then sizes+=("$bytes"); else ((stepped += 1)); fi
  done
  ((ok)) && pass "after each right key the next one lights, the space bar between words" ||
    fail "the lit key did not follow the line \"$line\""
  median=$(printf '%s\n' "${sizes[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "bytes a correct key with the guide: ${sizes[*]} (median $median; $stepped keys left out, a chaser step among them)"
  ((${#sizes[@]} >= 8 && median < 40)) && pass "a correct key costs $median bytes (median) with the guide" ||
    fail "a correct key costs $median bytes (median)"
  "${tm[@]}" resize-window -t check -x 80 -y 25
  sleep 1
  ! screen | grep -qF "▏" && screen | grep -qF "score" &&
    pass "80x25: the guide is gone, the race still shows" || { fail "80x25: a leftover"; screen; }
  "${tm[@]}" resize-window -t check -x 80 -y 33
  sleep 1
  screen | grep -qF "▕Bksp▏" && pass "80x33 again: the guide is back" || fail "no guide after growing"
fi

# The guide turned off is kept for the next start: no guide then.
printf 'layout fr\nguide off\n' > "$home/.config/keywise/keyboard"
run
if step "Press Enter or the space bar to begin"; then
  ! screen | grep -qF "▕Bksp▏" && pass "guide off: no guide below the screen" ||
    fail "guide off: the guide shows"
fi
# Without colours the lit key is inverse; in the C locale the keycaps are ASCII brackets.
printf 'layout us\nguide on\n' > "$home/.config/keywise/keyboard"
LOOKS="NO_COLOR=1 LANG=C" run
if into_race; then
  screen | grep -qF "[Tab] [Q] [W]" && ! grep -qF $'\xe2' "$work/raw" &&
    pass "LANG=C: ASCII keycaps, no UTF-8 byte" || { fail "LANG=C: the keycaps are not ASCII"; screen; }
  screen -e | tail -8 | grep -qE $'\e\\[7m[A-Z]' && ! screen -e | tail -8 | grep -qE $'\e\\[4[0-7]m' &&
    pass "NO_COLOR: the key due is lit in inverse, no colour" ||
    { fail "NO_COLOR: no inverse key"; screen -e | tail -8 | cat -v; }
fi
((failures == 0))
