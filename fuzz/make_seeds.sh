#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into fuzz/corpus/ from a built course directory
# (the build's courses/everyday/, made by `kwcourse build`): each target gets a few inputs that walk the
# programs over the shipped files, on several machine types.
#   usage: fuzz/make_seeds.sh BUILD/courses/everyday
set -euo pipefail
course=$(realpath "$1")
corpus=$(dirname "$0")/corpus
# The seeds written here are written anew; inputs kept from findings (regressions) stay.
mkdir -p "$corpus"

# seed TARGET NAME: standard input becomes the seed.
seed() { mkdir -p "$corpus/$1"; cat > "$corpus/$1/$2"; }
# program_input MACHINE-BYTE KEYS FILE...: the input of a whole-program target (fuzz/program_rig.h):
# the key count, the machine byte, the keys, then the files joined by byte 1Eh.
program_input() {
  local machine=$1 keys=$2
  shift 2
  printf "\\x$(printf %02x ${#keys})\\x$(printf %02x "$machine")%s" "$keys"
  local first=1
  for file in "$@"; do
    [[ $first == 1 ]] || printf '\x1e'
    first=0
    cat "$course/$file"
  done
}

# Key walks. Lessons: step 1, level 1, speed E, Enter ends a line, the wall page, a race typed
# badly, Ctrl+N, the results, then the panels, the tutorial and the lessons once more.
lessons=$'\r1e\r\rthe quick brown fox jumps\x0eE\x01x\x125T++-c#3\r\x05L\x02\x04'
tutorial=$'++++++++++++++++++++++++-c#12\r#99\r3\r\x0e\x01x\x05T+\x02\x04'
setup_walk='aa1xxx1xx'

for machine in 1 3 6 12; do
  program_input $machine "$lessons" CTABLE1.DAT | seed colour_scheme "lessons_$machine"
  program_input $machine "$lessons" TIME1C.DAT | seed test_table "lessons_$machine"
  program_input $machine "$lessons" RAND1 | seed race_text "lessons_$machine"
  program_input $machine "$tutorial" SRTKW.DAT ENDKW.DAT | seed title_file "tutorial_$machine"
done
for machine in 1 6; do
  program_input $machine "$tutorial" PWORDSTJ.DAT TTEXT.DAT LTTEXT.DAT |
    seed tutorial_files "tutorial_$machine"
done
for machine in 0 1 2 3 4 6; do
  program_input $machine "$setup_walk" MACHINE.DAT | seed machine_list "setup_$machine"
  program_input $machine "$setup_walk" setup.dat | seed screen_text "setup_$machine"
  program_input $machine "$setup_walk" LOGO1.DAT | seed settings_file "setup_$machine"
done
printf '\x00\x01\x02\x2c' | seed machine_list "unknown_code_menu"

# The hub's reading: the settings file and the machine list.
{ cat "$course/LOGO1.DAT"; printf '\x1e'; cat "$course/MACHINE.DAT"; } | seed hub_settings shipped

# kwcourse check: each course file in turn, after its number in the target's list.
index=0
for file in CTABLE1.DAT CTABLE2.DAT CTABLE3.DAT ENDKW.DAT LOGO1.DAT LTTEXT.DAT MACHINE.DAT \
            PWORDSTJ.DAT RAND1 RAND2 RAND3 SRTKW.DAT TIME1.DAT TIME1B.DAT TIME1C.DAT TTEXT.DAT \
            lsnsec12.dat lsnsec13.dat lsnsec14.dat setup.dat; do
  { printf "\\x$(printf %02x ${#lessons})\\x01%s\\x$(printf %02x $index)" "$lessons"; cat "$course/$file"; } |
    seed kwcourse_check "$file"
  index=$((index + 1))
done

# The shared block as the hub hands it over, and a few others.
block() { printf "\\x$(printf %02x ${#2})\\x00%s%s" "$2" "$1"; }
block "7,4,0,0,1,1,0,2,CTABLE1.DAT,TIME1C.DAT,0,1,0,14,0" "$lessons" | seed shared_block lessons
block "8,7,1,1,0,1,0,5,,TIME1B.DAT,0,0,0,14,0" "$tutorial" | seed shared_block tutorial_mono
block "3,2,0,2,7,3,0,4,CTABLE2.DAT,TIME1.DAT,0,1,0,1,0" "$lessons" | seed shared_block ansi
block "" "" | seed shared_block empty

printf %s "dos=3.30,oem=0,model=FC,signature=,display=colour" | seed machine_settings ibm_at
printf %s "dos=1.1,display=mono" | seed machine_settings no_version_mono
printf %s "oem=255,signature=COMPAQ,model=FD" | seed machine_settings compaq
printf %s "dos=4,oem=3" | seed machine_settings type_5

# Sequential reading in the order text, number, line, end test; random access by 45.
for file in SRTKW.DAT MACHINE.DAT PWORDSTJ.DAT LOGO1.DAT RAND1; do
  { printf '\x00\x01\x02\x00\x03\x01\x04\x00'; cat "$course/$file"; printf '\x00\x2c'; } |
    seed field_reader "$file"
done

# Section pages: the keys, the file, then key count, background, display flag, machine type.
for section in 12 13 14; do
  { printf '\r\r1e\r\r'; cat "$course/lsnsec$section.dat"; printf '\x06\x01\x00\x02'; } |
    seed section_page "lsnsec$section"
done

printf '\x1b[2J\x1b[1;5;37;44mKeywise\x1b[10;20H\x1b[7mreverse\x1b[0m\r\n\x08\x07\x1b[5h\x1b[K' |
  seed console_driver ansi_screen
head -c 2000 "$course/setup.dat" | seed console_driver plain_text
printf 'ab\x1bOA\x1b[15~\xc3\xa9\r\x7f\x1b\x1b[Zx\x03' | seed key_decoder keys
seed journal fixture < "$(dirname "$0")/../tests/fixtures/journal/journal.csv"
