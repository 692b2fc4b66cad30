#!/usr/bin/env bash
# What keywise writes on standard output reaches it, or the command fails: each command that
# writes there, sent to a full device (/dev/full), ends with status 1 and says so, never 0.
#   usage: full_output_check.sh KEYWISE
set -uo pipefail

keywise=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failures=0
for command in "courses" "layouts" "--help" "--version" "progress --csv"; do
  # shellcheck disable=SC2086 # the command's words
  env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u LANGUAGE HOME="$home" LC_ALL=C \
    "$keywise" $command > /dev/full 2> "$home/said"
  status=$?
  if [[ $status == 1 ]] && grep -qF "keywise: cannot write the standard output" "$home/said"; then
    echo "ok: keywise $command > /dev/full: status 1, said so"
  else
    echo "FAIL: keywise $command > /dev/full: status $status, said: $(cat "$home/said")"
    failures=$((failures + 1))
  fi
done
((failures == 0))
