#!/usr/bin/env bash
# The language keywise and kwcourse speak, as the programs of a build choose it from the
# environment and the course: each case runs a program with a clean locale environment and
# looks for a line of its output.
#   usage: language_check.sh BUILD_DIR
set -uo pipefail

build=$(realpath "$1")
failures=0
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# check NAME EXPECTED ENV... -- PROGRAM ARGS...: the output (standard output and error) holds
# EXPECTED.
check() {
  local name=$1 expected=$2
  shift 2
  local env=()
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  shift
  local out
  out=$(env -i HOME="$home" PATH=/usr/bin:/bin "${env[@]}" "$@" 2>&1 < /dev/null)
  if grep -qF -- "$expected" <<< "$out"; then
    echo "ok: $name"
  else
    echo "FAIL: $name: no \"$expected\" in:"
    echo "$out" | head -5
    failures=$((failures + 1))
  fi
}

kw=$build/bin/keywise
check "LANG=fr_FR.UTF-8, a locale the system may lack" "Lance le cours de frappe" \
  LANG=fr_FR.UTF-8 -- "$kw" --help
check "LC_ALL above LANG" "Starts the Keywise typing course" \
  LC_ALL=C LANG=fr_FR.UTF-8 -- "$kw" --help
check "LC_MESSAGES" "Lance le cours de frappe" LC_MESSAGES=fr_CA.UTF-8 LANG=C -- "$kw" --help
check "LANGUAGE first where a language is set" "Lance le cours de frappe" \
  LANGUAGE=eo:fr LANG=de_DE.UTF-8 -- "$kw" --help
check "LANGUAGE ignored in the C locale" "Starts the Keywise typing course" \
  LANGUAGE=fr LANG=C -- "$kw" --help
check "LANGUAGE taken in the C locale of UTF-8" "Lance le cours de frappe" \
  LANGUAGE=fr LANG=C.UTF-8 -- "$kw" --help
check "a language of no catalogue: English" "Starts the Keywise typing course" \
  LANG=de_DE.UTF-8 -- "$kw" --help
check "no locale at all: English" "Starts the Keywise typing course" -- "$kw" --help
check "an error of the command line, in French" "commande inconnue 'nowhere'" \
  LANG=fr_FR.UTF-8 -- "$kw" nowhere
check "kwcourse in French" "vérifie un cours construit" LANG=fr_FR.UTF-8 -- "$build/bin/kwcourse" --help
check "kwcourse's fault in French" "n'est pas un répertoire" \
  LANG=fr_FR.UTF-8 -- "$build/bin/kwcourse" check "$home/none"
# A course started from the built one: what new writes, then a fault of a data file it checks
# and one of a source it builds.
check "kwcourse new in French" "Écrivez le titre du cours" \
  LANG=fr_FR.UTF-8 -- "$build/bin/kwcourse" new "$home/mine" --extends everyday
rm "$home/mine/CTABLE1.DAT"
check "kwcourse's check of a data file in French" "nomme le jeu de couleurs CTABLE1.DAT, qui manque" \
  LANG=fr_FR.UTF-8 -- "$build/bin/kwcourse" check "$home/mine"
echo "line: $(printf '%050d' 0)" >> "$home/mine/race1.txt"
check "kwcourse's build of a source in French" "la ligne a 50 caractères, au plus 45 pour le niveau 1" \
  LANG=fr_FR.UTF-8 -- "$build/bin/kwcourse" build "$home/mine" "$home/built"
# A fault that the reader of a course file finds, in French: the field of its record and the
# range it breaks.
broken=$home/broken
cp -r "$build/courses/everyday" "$broken"
sed -i '1s/^0,/300,/' "$broken/MACHINE.DAT"
check "a course file's fault in French" "MACHINE.DAT:1: le code de la machine 1 : 300 est hors de 0..255" \
  LANGUAGE=fr LANG=C.UTF-8 -- "$build/bin/kwcourse" check "$broken"
# Where the learner chose none, the course's language: settings naming no machine stop the
# start with a message, in French on the French course and in English on another.
mkdir -p "$home/.config/keywise"
printf ' 2  1  0  7  0  1  0 \r\n 9 CTABLE1.DATTIME1C.DAT 0 \r\n' > "$home/.config/keywise/LOGO1.DAT"
check "the French course's language where the learner has none" "le type de machine 9" \
  LANG=C -- "$kw" --course francais
check "the English course's" "machine type 9 is not 1 to 5" LANG=C -- "$kw" --course everyday
check "the learner's language above the course's" "machine type 9 is not 1 to 5" \
  LANG=en_GB.UTF-8 -- "$kw" --course francais
((failures == 0)) && echo "language check passed" || echo "language check: $failures failed"
exit $((failures > 0))
