#!/usr/bin/env bash
# The layer check on copies of the source tree: the copy as it is passes, and each include
# against the layers (or a README picture that differs from the table) fails with its report.
set -euo pipefail
src=${1:?usage: check_layers_test.sh SOURCE_DIR}
check=$src/.ci/check_layers
scratch=$(mktemp -d "${TMPDIR:-/tmp}/check_layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# A fresh copy of the tree's C++ files and README.md in $scratch/tree.
fresh() {
  rm -rf "$scratch/tree" && mkdir "$scratch/tree"
  (cd "$src" && find . \( -name '.?*' -o -name 'build*' \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' -o -name README.md \) -print0 |
    tar --null -T - -cf - | tar -C "$scratch/tree" -xf -)
}

# expect NAME STATUS REPORT: the check of the copy ends with STATUS and prints exactly REPORT.
expect() {
  local status=0 report
  report=$("$check" "$scratch/tree" 2>&1) || status=$?
  if [[ $status != "$2" || $report != "$3" ]]; then
    echo "FAIL $1: status $status (wanted $2), report:" >&2
    echo "$report" >&2
    echo "wanted:" >&2
    echo "$3" >&2
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

fresh
expect "the tree as it is" 0 ""

# FILE, a line added at its end, and the report wanted (the line number is the file's last).
while IFS='|' read -r name file line report; do
  fresh
  echo "$line" >> "$scratch/tree/$file"
  n=$(wc -l < "$scratch/tree/$file")
  expect "$name" 1 "check_layers: $file:$n: includes ${report}"
done <<'CASES'
a layer includes a layer above it|platform/pc.h|#include "screen/io.h"|screen/io.h: platform may not use screen
a folder includes one beside it|screen/io.h|#include "journal/journal_file.h"|journal/journal_file.h: screen may not use journal
lessons below race inside practice|practice/race/race.h|#include "practice/lessons/lesson_sequence.h"|practice/lessons/lesson_sequence.h: practice/race may not use practice/lessons
the program entry outside a main|hub/hub_menu.cpp|#include "runtime/entry/program_entry.h"|runtime/entry/program_entry.h: hub may not use runtime/entry
the test kit outside a test|runtime/runtime.cpp|#include "tests/testkit/rig.h"|tests/testkit/rig.h: runtime may not use tests/testkit
a test of a layer includes a helper beside the kit|journal/journal_test.cpp|#include "tests/soak/soak_keys.h"|tests/soak/soak_keys.h: journal may not use tests/soak
a header named test_NAME.h is no test|formats/test_table.h|#include "tests/testkit/rig.h"|tests/testkit/rig.h: formats may not use tests/testkit
CASES

# A file that uses the test kit takes the PC and the run-time from its rigs.
while IFS='|' read -r name file line what; do
  fresh
  echo "$line" >> "$scratch/tree/$file"
  n=$(wc -l < "$scratch/tree/$file")
  expect "$name" 1 \
    "check_layers: $file:$n: puts a $what together itself: take it from a rig of tests/testkit"
done <<'CASES'
a test builds its own PC|hub/hub_menu_test.cpp|  platform::Pc pc(settings, host);|PC
a test builds its own run-time|tests/race_test.cpp|  runtime::Runtime rt{rig.pc, dir};|run-time
a fuzz target builds its own PC|fuzz/console_driver_fuzz.cpp|  Pc pc(settings, host);|PC
CASES

# The course tool reads course files through formats/ alone.
while IFS='|' read -r name file line what; do
  fresh
  echo "$line" >> "$scratch/tree/$file"
  n=$(wc -l < "$scratch/tree/$file")
  expect "$name" 1 \
    "check_layers: $file:$n: takes a course file apart itself ($what): read it with formats/"
done <<'CASES'
a checker reads a field itself|tools/check_machine.cpp|  const i16 code = files.read_int(1);|read_int
a checker reads fields with the field reader|tools/course_check.cpp|  runtime::FieldReader in(*bytes);|FieldReader
a checker cuts a record apart|tools/check_tutorial.cpp|  const std::string row = record.substr(0, 2);|substr
a checker reads a record|tools/check_race.cpp|  const std::string record = files.get(1, 3);|get
a file of the tool reads a number|tools/course_dir.cpp|  const long n = std::stol(text);|stol
CASES

# The builders read the tool's readable sources, and tests make broken copies of course files.
for file in tools/build_race.cpp tools/course_check_test.cpp; do
  fresh
  echo '  std::istringstream tokens(text.substr(1));' >> "$scratch/tree/$file"
  expect "$file takes its own text apart" 0 ""
done

# A PC of its own is no rig where the test kit is not used (a benchmark's own typing host).
fresh
echo '  platform::Pc pc(settings, host);' >> "$scratch/tree/runtime/entry/program_entry.cpp"
expect "a program's own PC" 0 ""

fresh
echo '#include "tests/testkit/rig.h"' > "$scratch/tree/tests/race_rig.h"
expect "a rig beside the whole-program tests" 1 \
  "check_layers: tests/race_rig.h: a header beside the whole-program tests: what tests share belongs in tests/testkit"

# An include spelled with blanks is an include too.
fresh
echo '  #  include   "hub/hub_menu.h"' >> "$scratch/tree/tools/course_check.h"
n=$(wc -l < "$scratch/tree/tools/course_check.h")
expect "an include with blanks" 1 \
  "check_layers: tools/course_check.h:$n: includes hub/hub_menu.h: tools may not use hub"

fresh
mkdir "$scratch/tree/extras" && echo 'int x;' > "$scratch/tree/extras/x.cpp"
expect "a folder the table does not name" 1 \
  "check_layers: extras/: a folder of C++ files that the layer table does not name"

# A build tree is not read, whatever its name: CMake puts C++ files of its own there.
fresh
mkdir -p "$scratch/tree/out/CMakeFiles" && touch "$scratch/tree/out/CMakeCache.txt"
echo '#include "practice/core/practice_core.h"' > "$scratch/tree/out/CMakeFiles/id.cpp"
expect "a build tree of another name" 0 ""

fresh
sed -i 's/^    0  platform /    0  platfrm  /' "$scratch/tree/README.md"
expect "a README picture that is not the table's" 1 \
  "check_layers: README.md: the picture of the layers is not the table's (.ci/check_layers --picture prints it)"

exit $((failures > 0))
