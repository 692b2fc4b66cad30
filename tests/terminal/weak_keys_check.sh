#!/usr/bin/env bash
# A race typed with deliberate misses on two keys, then "Practise my weak keys" in the Keywise
# menu: its welcome page names those two keys, and the lines of its race carry them; the race
# on it is recorded under the course's own name. In an 80x25 tmux pane, on the courses of a
# build tree, with a fresh home whose settings say not to show the logo.
#   usage: weak_keys_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" weak

home_without_logo "$build"
cat > "$work/run.sh" <<RUN
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR
cd "\$HOME"
'$build/bin/keywise' --course everyday
$after_program
RUN
# The six lines of the race on the screen, one a line.
race_lines() { screen | sed -n '2,20p' | sed 's/^[ █]*//' | grep '[a-z]'; }
# Level 1 at 10 words a minute, Enter ending a line, up to the race's first key.
to_the_race() {
  step "Press Enter or the space bar to begin" Enter && step "Type 1, 2 or 3" 1 &&
    step "Press a letter from A to L" a && step "Press Enter or the space bar:" Enter &&
    step "Press Enter when you are ready to race" Enter && step "Type the first letter to start"
}

# The score, which practice shows again once it has judged a wrong key and thrown away the
# keys typed while its error tune played.
score() { screen | sed -n 23p | cut -c11-16; }
# A wrong key, then a wait until the score shows it, so that no key that follows is typed into
# the error tune and thrown away, however slow the machine is.
wrong_key() {
  local before now
  before=$(score)
  # the word before's score may still be on its way
  for _ in $(seq 20); do
    sleep 0.2
    now=$(score)
    [[ $now == "$before" ]] && break
    before=$now
  done
  "${tm[@]}" send-keys -t check -l "$wrong"
  for _ in $(seq 50); do
    [[ $(score) != "$before" ]] && return 0
    sleep 0.1
  done
  fail "the score did not change after a wrong key"
  screen
  return 1
}

start_session
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
to_the_race || exit 1
# Two letters of one line that stand there only at the start of words (not the race's first
# word) and in no line typed before: each such word is begun with a wrong key twice, a while
# apart, then typed, so that the letter is missed two times in three and its right keys come
# late; every other key comes at once. The lines before are typed without a miss, and the race
# is left after that line, so that no quick right key of the two letters follows.
letters=""
typed=""
wrong=9
mapfile -t lines < <(race_lines)
race_first=${lines[0]:0:1}  # typed before the race starts, where a wrong key is no miss
for line in "${lines[@]}"; do
  read -r -a words <<< "$line"
  mine=""
  for ((i = 0; i < ${#words[@]} && ${#mine} < 2; i++)); do
    letter=${words[i]:0:1}
    [[ $letter == "$race_first" || $letter != [a-z] || $mine == *$letter* ||
      $typed == *$letter* ]] && continue
    starts=$(printf '%s\n' "${words[@]}" | grep -c "^$letter")
    [[ $(grep -o "$letter" <<< "$line" | wc -l) == "$starts" ]] && mine+=$letter
  done
  ((${#mine} == 2)) || mine=""
  for ((i = 0; i < ${#words[@]}; i++)); do
    word=${words[i]}
    ((i > 0)) && "${tm[@]}" send-keys -t check -l " "
    if [[ -n $mine && $mine == *${word:0:1}* ]]; then
      for _ in 1 2; do
        sleep 0.6
        wrong_key || exit 1
      done
      sleep 0.6
    fi
    "${tm[@]}" send-keys -t check -l "$word"
  done
  sleep 0.3
  "${tm[@]}" send-keys -t check Enter
  sleep 0.5
  typed+=" $line"
  letters=$mine
  ((${#letters} == 2)) && break
done
((${#letters} == 2)) || { fail "no two letters only at word starts in the race"; exit 1; }
first=${letters:0:1}
second=${letters:1:1}
# Left for the Keywise menu: the race is recorded, its keys too.
"${tm[@]}" send-keys -t check C-d
if step "Practise my weak keys:" w; then
  pass "the menu offers the weak keys: $(screen | grep -o 'Practise my weak keys: [^ ]* keys\? due')"
fi
if step "YOUR WEAK KEYS" && step "Press Enter or the space bar to begin"; then
  for letter in "$first" "$second"; do
    screen | grep -qE "^ +$letter   (slow|missed)" && pass "the welcome page names \"$letter\"" ||
      { fail "the welcome page does not name \"$letter\""; screen; }
  done
fi
to_the_race
weak_lines=$(race_lines)
for letter in "$first" "$second"; do
  count=$(grep -o "$letter" <<< "$weak_lines" | wc -l)
  ((count >= 6)) && pass "the race lines carry \"$letter\" $count times" ||
    { fail "the race lines carry \"$letter\" $count times"; echo "$weak_lines"; }
done
# The race's first key, then Ctrl+D: the race is recorded as of everyday-weak.
"${tm[@]}" send-keys -t check -l "$(head -c1 <<< "$weak_lines")"
sleep 0.5
"${tm[@]}" send-keys -t check C-d
step "Your choice >" q && expect "EXIT=0" "back in the Keywise menu, then quit"
journal="$home/.local/state/keywise/journal.csv"
[[ $(tail -1 "$journal" | cut -d, -f2) == everyday-weak ]] &&
  pass "the journal records the race as of everyday-weak" ||
  fail "the journal's last race is of '$(tail -1 "$journal" | cut -d, -f2)'"
((failures == 0)) && echo "weak keys check passed" || echo "weak keys check: $failures failed"
exit $((failures > 0))
