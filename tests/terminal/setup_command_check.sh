#!/usr/bin/env bash
# `keywise setup` starts setup on the course, even where the settings name a machine type that
# keywise refuses to start with (and then names that command): in an 80x25 tmux pane, on the
# courses of a build tree, with a fresh home.
#   usage: setup_command_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=tmux_rig.sh
source "$(dirname "$0")/tmux_rig.sh" setup_command

home="$work/home"
mkdir -p "$home/.config/keywise"
# The shipped settings with machine type 9 on line 2.
sed '2s/^ [0-9] / 9 /' "$build/courses/everyday/LOGO1.DAT" > "$home/.config/keywise/LOGO1.DAT"
run() {  # run ARGUMENTS...: keywise with them in the pane
  cat > "$work/run.sh" <<RUN
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME KEYWISE_SHARED KEYWISE_USER_DIR
cd "\$HOME"
'$build/bin/keywise' $*
$after_program
RUN
  "${tm[@]}" respawn-pane -k -t check "sh $work/run.sh"
}

start_session
run
expect 'setup` to choose the machine' "a bad machine type names keywise setup"
expect "EXIT=1" "and keywise does not start"
run setup
expect "WELCOME TO KEYWISE SETUP" "keywise setup starts setup"
"${tm[@]}" send-keys -t check C-c
expect "EXIT=" "setup ends on Ctrl+C"
((failures == 0))
