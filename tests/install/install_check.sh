#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the installed tree: exactly the listed
# files; a run of `setup` through the installed `keywise` (by root, where this runs as root)
# keeps its answers in the user's configuration directory and leaves every installed file byte
# for byte as it was; and an upgraded course reaches the user, who keeps those settings.
#   usage: install_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../terminal/tmux_rig.sh
source "$here/../terminal/tmux_rig.sh" install

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
if diff -u "$here/installed_files.txt" <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) \
  > "$work/diff"; then
  pass "the installed tree holds exactly the listed files"
else
  fail "the installed files differ from installed_files.txt:"
  cat "$work/diff"
fi
for course in "$prefix"/share/keywise/courses/*/; do
  "$prefix/bin/kwcourse" check "$course" > "$work/check" 2>&1 &&
    pass "kwcourse check: the installed course $(basename "$course") is whole" ||
    fail "kwcourse check $(basename "$course"): $(cat "$work/check")"
done
# The licence file that `keywise --version` names is installed.
licence=$("$prefix/bin/keywise" --version | grep -o '/usr/share/doc/keywise/[A-Za-z.]*')
[[ -n $licence && -f $prefix/${licence#/usr/} ]] && pass "keywise --version names $licence" ||
  fail "keywise --version names '$licence', which is not installed"
# The example of kwcourse(1), as written, in a directory away from any sources.
mkdir "$work/author"
if (cd "$work/author" && "$prefix/bin/kwcourse" new mycourse --extends everyday &&
  "$prefix/bin/kwcourse" check mycourse && "$prefix/bin/kwcourse" build mycourse "$work/mycourse") \
  > "$work/author.log" 2>&1; then
  pass "kwcourse new mycourse --extends everyday starts a course that builds"
else
  fail "the example of kwcourse(1) fails: $(cat "$work/author.log")"
fi
sums() { (cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
sums > "$work/sums.before"

home="$work/home"
mkdir "$home"
settings="$home/.config/keywise/LOGO1.DAT"
cat > "$work/run.sh" <<RUN
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR
cd "\$HOME"
'$prefix/bin/keywise'
$after_program
RUN
# The pane's text without blanks, so that 40-column pages read the same however they are drawn.
squeezed() { screen | tr -d ' '; }
step() {  # step TEXT KEY: waits for TEXT (blanks ignored), then presses KEY
  for _ in $(seq 100); do
    squeezed | grep -qF -- "$1" && { [[ -n $2 ]] && "${tm[@]}" send-keys -t check "$2"; return 0; }
    sleep 0.1
  done
  fail "no \"$1\" on the screen"
  screen
  return 1
}

start_session
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
step "Pressanykeytobegin" Enter &&
  step "PressEnterorthespacebartobegin" C-d &&
  step "Yourchoice>" S &&
  step "WELCOMETOKEYWISESETUP" a &&
  step "HOWSETUPWORKS" a &&
  step "Press1ifyouseethecolours" 1 &&
  step "THEWELCOMEPICTURE" a &&  # no logo from now on
  step "SOUND" x &&
  step "PACEOFTHEPAGES" x &&
  step "WHERETOBEGIN" 1 &&
  step "ALLDONE" a &&
  step "READYTOTYPE" x &&
  step "PressEnterorthespacebartobegin" C-c &&
  pass "setup through the installed keywise, and keywise again without the logo"
expect "EXIT=130" "Ctrl+C ends it"
[[ -f $settings ]] && pass "the answers are kept in ~/.config/keywise" ||
  fail "no settings file in ~/.config/keywise"
sums > "$work/sums.after"
cmp -s "$work/sums.before" "$work/sums.after" && pass "no installed file was written" ||
  fail "installed files changed: $(diff "$work/sums.before" "$work/sums.after")"

# An upgrade of the course: its welcome page says so; the user's settings stay as they were.
cp "$settings" "$work/settings.kept"
page=$(grep -l "WELCOME TO THE KEYWISE TYPING LESSONS" "$prefix"/share/keywise/courses/everyday/*)
sed -i 's/WELCOME TO THE KEYWISE TYPING LESSONS/WELCOME TO THE UPGRADE TYPING LESSONS/' "$page"
"${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
step "WELCOMETOTHEUPGRADETYPINGLESSONS" C-c && pass "the upgraded course reaches the user, without the logo"
expect "EXIT=130" "Ctrl+C ends it"
cmp -s "$settings" "$work/settings.kept" && pass "the user's settings are kept" ||
  fail "the settings changed"
((failures == 0)) && echo "install check passed" || echo "install check: $failures failed"
exit $((failures > 0))
