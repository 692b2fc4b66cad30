# shellcheck shell=bash
# Shared by the tmux checks (sourced): a tmux server of its own, a work directory (both go away
# when the check ends), reports of passed and failed checks, reading the pane and waiting for a
# text on it.
#   source tmux_rig.sh NAME
#   KW_TMUX_SOCKET: the tmux socket (default one unique to this run, from NAME)

work=$(mktemp -d)
tm=(tmux -L "${KW_TMUX_SOCKET:-kw_$1_$$}" -f /dev/null)
failures=0
trap '"${tm[@]}" kill-server 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
screen() { "${tm[@]}" capture-pane -p -t check "$@"; }

# Waits up to 5 s until the pane shows `text`; false when it never does.
wait_for() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
expect() {  # expect TEXT WHAT
  if wait_for "$1"; then pass "$2"; else fail "$2: no \"$1\" on the screen"; screen; fi
}

# Waits for TEXT on the pane, then presses the keys; false, and the check failed, when TEXT
# never comes.
step() {  # step TEXT KEY...
  local text=$1
  shift
  wait_for "$text" || { fail "no \"$text\" on the screen"; screen; return 1; }
  sleep 0.3  # the page's last lines and its wait for a key
  (($#)) && "${tm[@]}" send-keys -t check "$@"
  return 0
}

# Starts SCRIPT (a file of sh commands) in the pane with the pane's output kept in $work/raw from
# its first byte: SCRIPT begins with "$wait_for_pipe", which waits until the pipe is open. The
# pipe of the run before is closed first.
# shellcheck disable=SC2034 # used by the scripts that source this one
wait_for_pipe="while [ ! -e '$work/piped' ]; do sleep 0.05; done"
respawn_piped() {  # respawn_piped SCRIPT
  : > "$work/raw"
  rm -f "$work/piped"
  "${tm[@]}" pipe-pane -t check
  "${tm[@]}" respawn-pane -k -t check "sh $1"
  "${tm[@]}" pipe-pane -t check -o "cat >> $work/raw"
  touch "$work/piped"
}

# A fresh home in the work directory, as `home`, whose settings file `settings` holds the
# shipped settings of the build BUILD_DIR with value 2 (show the logo) turned off.
# shellcheck disable=SC2034 # used by the scripts that source this one
home_without_logo() {  # home_without_logo BUILD_DIR
  home="$work/home"
  settings="$home/.config/keywise/LOGO1.DAT"
  mkdir -p "$(dirname "$settings")"
  sed '1s/^ \([0-9]\)  1 / \1  0 /' "$1/courses/everyday/LOGO1.DAT" > "$settings"
}

# What a pane's plain shell runs after the program: it shows the exit status and the two modes
# that a program in raw mode turns off, and, unlike an interactive shell, leaves the terminal
# as the program left it.
# shellcheck disable=SC2034 # used by the scripts that source this one
after_program=$(
  cat <<'END'
echo EXIT=$?
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo | tr '\n' ' '
echo
exec sleep 600
END
)

# The CPU time in ns that process PID uses in SECONDS seconds.
cpu_ns_while() {  # cpu_ns_while PID SECONDS
  local before after
  before=$(cut -d' ' -f1 "/proc/$1/schedstat")
  sleep "$2"
  after=$(cut -d' ' -f1 "/proc/$1/schedstat")
  echo $((after - before))
}

# A copy of the built course in the work directory, as `course`, which a program may write; and
# `shared`, the hub's block for the lessons on machine type 2, colour display.
# shellcheck disable=SC2034 # used by the scripts that source this one
copy_course() {  # copy_course COURSE_DIR
  course="$work/course"
  mkdir "$course"
  for file in "$1"/*; do
    [[ -f $file ]] && cp "$file" "$course"/
  done
  shared="7,4,0,0,1,1,0,2,CTABLE1.DAT,TIME1C.DAT,0,1,0,14,0"
}

# Starts the 80x25 session "check" without a status line; its pane waits for a program.
start_session() {  # start_session [new-session options...]
  "${tm[@]}" new-session -d -s check -x 80 -y 25 "$@" "sleep 600"
  "${tm[@]}" set -t check status off
}
