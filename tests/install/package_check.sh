#!/usr/bin/env bash
# Makes the Debian package of a build configured for /usr, checks its metadata and its files,
# unpacks it into a scratch root and starts the installed `keywise` there in tmux, as an
# unprivileged user with a fresh home: the logo, then the lessons. Nothing installed is written.
#   usage: package_check.sh BUILD_DIR   (configured with -DCMAKE_INSTALL_PREFIX=/usr)
set -uo pipefail

build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../terminal/tmux_rig.sh
source "$here/../terminal/tmux_rig.sh" package

(cd "$build" && cpack -G DEB > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$build"/keywise_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Section Priority Depends Description

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == keywise ]] && pass "Package: keywise" || fail "Package: $(field Package)"
[[ $(field Section) == education ]] && pass "Section: education" || fail "Section: $(field Section)"
[[ $(field Depends) == *libc6* ]] && pass "Depends from the shared libraries: $(field Depends)" ||
  fail "Depends lacks libc6: '$(field Depends)'"
[[ -n $(field Maintainer) && -n $(field Description) ]] && pass "Maintainer and Description" ||
  fail "Maintainer or Description missing"

# lintian, where the machine has it (.ci/run installs it where it can), finds no error and no
# warning; what it reports below them is shown.
if command -v lintian > /dev/null; then
  lintian --display-info --fail-on error,warning "$deb" > "$work/lintian" 2>&1 &&
    pass "lintian: no error or warning" || fail "lintian: $(cat "$work/lintian")"
  sed 's/^/  /' "$work/lintian"
else
  echo "package check: NOTICE: no lintian (apt-get install lintian): the package was not linted"
fi

# The files of the package are exactly the installed tree's list.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^/$' | LC_ALL=C sort > "$work/files"
echo "files:"
sed 's/^/  /' "$work/files"
if diff -u "$here/installed_files.txt" <(sed 's|^/usr/||; s|^/usr$||' "$work/files" | grep -v '^$') \
  > "$work/diff"; then
  pass "the package holds exactly the listed files"
else
  fail "the package's files differ from installed_files.txt:"
  cat "$work/diff"
fi

root="$work/root"
dpkg -x "$deb" "$root"
(cd "$root" && find . -type f -print0 | sort -z | xargs -0 sha256sum) > "$work/sums.before"

# An unprivileged user with a fresh home; the scratch directory lets them in.
chmod 755 "$work"
home="$work/home"
mkdir "$home"
as_user=()
if [[ $(id -u) == 0 ]]; then
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
fi
cat > "$work/run.sh" <<RUN
export HOME='$home' TERM=xterm-256color LANG=C.UTF-8
cd "\$HOME"
'$root/usr/bin/keywise'
$after_program
RUN
chmod 755 "$work/run.sh"
start_session
"${tm[@]}" respawn-pane -k -t check "${as_user[*]} sh $work/run.sh"
expect "Press any key to begin" "the installed keywise shows the logo"
"${tm[@]}" send-keys -t check Enter
expect "Press Enter or the space bar to begin" "then the lessons"
"${tm[@]}" send-keys -t check C-c
expect "EXIT=130" "Ctrl+C ends it"

(cd "$root" && find . -type f -print0 | sort -z | xargs -0 sha256sum) > "$work/sums.after"
cmp -s "$work/sums.before" "$work/sums.after" && pass "no installed file was written" ||
  fail "installed files changed: $(diff "$work/sums.before" "$work/sums.after")"
((failures == 0)) && echo "package check passed" || echo "package check: $failures failed"
exit $((failures > 0))
