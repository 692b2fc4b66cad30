#!/usr/bin/env bash
# The start-up lists of cmake/start_order/ still name functions of the programs they order: a
# list whose functions were renamed or removed orders nothing, and a program's first screen
# holds its code spread over all its pages again. Fails where a program has fewer than 90 % of
# the functions its list names.
#   usage: start_order_check.sh SOURCE_DIR PROGRAM...   (the list of PROGRAM is
#          SOURCE_DIR/cmake/start_order/NAME.txt, NAME the program's file name)
set -euo pipefail

source_dir=$1
shift
failures=0
for program in "$@"; do
  name=$(basename "$program")
  list="$source_dir/cmake/start_order/$name.txt"
  listed=$(grep -vc '^#' "$list")
  have=$(comm -12 <(nm "$program" | awk '{print $NF}' | sort -u) <(grep -v '^#' "$list" | sort -u) |
    wc -l)
  if ((have * 10 < listed * 9)); then
    echo "FAIL: $name has $have of the $listed functions of $list:" \
      "run bench/start_order.py on a Release build"
    failures=$((failures + 1))
  else
    echo "ok: $name has $have of the $listed functions of its start-up list"
  fi
done
exit $((failures > 0))
