#!/usr/bin/env bash
# The Debian package as a user gets it. Builds it (scripts/package.sh), checks it with
# desktop-file-validate, appstreamcli and lintian, installs it with apt-get, and then runs the
# installed programs from empty folders with the repository out of reach (a mount namespace lays
# an empty file system over it): both programs' --version, a print into a PDF file read back with
# zxing-cpp, the manual pages, the bash completion, and the window under Xvfb, whose Help finds
# the installed help page and whose Exit leaves its 888-byte job file in the working directory.
# A package that was not installed before is purged again at the end.
#
# One line per check, then "package-test: N passed, N failed"; the status is 1 when a check
# failed. QUBRIN_JOBS: parallel build jobs (default 2).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$(pwd)
started=$SECONDS
passed=0
failed=0

pass() {
    echo "package-test: ok     $1"
    passed=$((passed + 1))
}
fail() {
    echo "package-test: FAILED $1${2:+ ($2)}" >&2
    failed=$((failed + 1))
}
check() { # check WHAT COMMAND...: passes when the command succeeds
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
    if declare -F cleanup >/dev/null; then
        cleanup
        trap - EXIT
    fi
    echo "package-test: took $((SECONDS - started)) s"
    echo "package-test: $passed passed, $failed failed"
    ((failed == 0))
    exit
}

as_root=()
if ((EUID != 0)); then as_root=(sudo); fi

# --- the package and its checkers ------------------------------------------------------------
# The window is tried under Xvfb with xdotool, tools of the tests.
bash scripts/install-deps.sh test || fail "scripts/install-deps.sh test installs the test tools"
if ! bash scripts/package.sh; then
    fail "scripts/package.sh builds the package"
    finish
fi
deb=$(ls build/qubrin_*.deb)
version=$(dpkg-deb -f "$deb" Version)
pass "scripts/package.sh builds $deb"

# The reader of printed symbols, a tool of the test suites.
reader=""
if cmake --preset default >/dev/null &&
    cmake --build --preset default -j "${QUBRIN_JOBS:-2}" --target qubrin-read-symbols >/dev/null; then
    reader=$root/build/default/tests/qubrin-read-symbols
else
    fail "the symbol reader qubrin-read-symbols builds"
fi

# Outside the repository, so that hiding it leaves these in reach.
scratch=$(mktemp -d /tmp/qubrin-package-test.XXXXXX)
chmod 755 "$scratch"
was_installed=no
if [[ "$(dpkg-query -W -f='${Status}' qubrin 2>/dev/null)" == "install ok installed" ]]; then
    was_installed=yes
fi
cleanup() {
    if [[ $was_installed == no ]] &&
        [[ "$(dpkg-query -W -f='${Status}' qubrin 2>/dev/null)" == "install ok installed" ]]; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q qubrin </dev/null \
            >"$scratch/purge.log" 2>&1 || cat "$scratch/purge.log" >&2
        echo "package-test: purged the package again"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
if [[ -n $reader ]]; then cp "$reader" "$scratch/"; fi
reader=${reader:+$scratch/qubrin-read-symbols}

# --- the package's files, checked by Debian's and freedesktop.org's validators -----------------
dpkg-deb -x "$deb" "$scratch/contents"
check "desktop-file-validate accepts the desktop entry" \
    desktop-file-validate "$scratch/contents/usr/share/applications/org.qubrin.Qubrin.desktop"
check "appstreamcli validate accepts the AppStream metadata" \
    appstreamcli validate --no-net "$scratch/contents/usr/share/metainfo/org.qubrin.Qubrin.metainfo.xml"
# Errors fail; the warnings that remain are explained in the README.
check "lintian finds no error" lintian --fail-on error "$deb"

# --- installed as a user installs it -----------------------------------------------------------
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" \
    </dev/null >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "apt-get install ./$deb"
    finish
fi
pass "apt-get install ./$deb"

# Runs a command in the current folder with the repository hidden under an empty file system and
# only the system's programs (and $scratch/bin) on the PATH. Where no mount namespace can be made
# (no root), the repository stays visible but is not the working directory.
path=$scratch/bin:/usr/local/bin:/usr/bin:/bin
# The user's data and settings are the test's own: the print ledger that records the test's print
# run and the printer remembered by name never reach the person's.
user_dirs=(XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config")
if "${as_root[@]}" unshare --mount -- mount -t tmpfs -o size=1m hidden "$root" 2>/dev/null; then
    isolated() {
        "${as_root[@]}" unshare --mount -- env PATH="$path" "${user_dirs[@]}" bash -c \
            'mount -t tmpfs -o size=1m,mode=755 hidden "$1" && cd "$2" && shift 2 && exec "$@"' \
            isolated "$root" "$PWD" "$@"
    }
else
    echo "package-test: no mount namespace; the repository stays in reach"
    isolated() { env PATH="$path" "${user_dirs[@]}" "$@"; }
fi
mkdir -p "$scratch/bin"

check "qubrin-cli on the PATH is /usr/bin/qubrin-cli" \
    test "$(isolated bash -c 'command -v qubrin-cli')" = /usr/bin/qubrin-cli
check "the repository is out of reach of the installed programs" \
    test "$(isolated bash -c 'ls -A "$1" | wc -l' hidden "$root")" = 0

for program in qubrin-cli qubrin; do
    out=$(cd "$scratch" && isolated "$program" --version)
    status=$?
    if [[ $status == 0 && $out == "$program $version" ]]; then
        pass "$program --version prints '$out'"
    else
        fail "$program --version prints '$program $version'" "status $status, printed '$out'"
    fi
done

# A print run of the default job from an empty folder: its job file stays there.
mkdir "$scratch/cli"
out=$(cd "$scratch/cli" && isolated qubrin-cli print --pdf x.pdf 2>&1)
status=$?
expected="printed 1 page, 30 labels, VORDA-0001 to VORDA-0030 into x.pdf"
if [[ $status == 0 && $out == "$expected" && -s $scratch/cli/x.pdf ]]; then
    pass "qubrin-cli print --pdf x.pdf: $out"
else
    fail "qubrin-cli print --pdf x.pdf" "status $status: $out"
fi
check "the print wrote its 888-byte job file into the working directory" \
    test "$(stat -c %s "$scratch/cli/Qubrin.cfg" 2>/dev/null)" = 888
if [[ -n $reader && -s $scratch/cli/x.pdf ]] &&
    pdftoppm -r 300 -gray "$scratch/cli/x.pdf" "$scratch/page"; then
    "$reader" "$scratch"/page-*.pgm | sort >"$scratch/read.txt"
    printf 'VORDA-%04d\n' {1..30} >"$scratch/expected.txt"
    if cmp -s "$scratch/read.txt" "$scratch/expected.txt"; then
        pass "zxing-cpp reads VORDA-0001 to VORDA-0030 from the printed page"
    else
        fail "zxing-cpp reads VORDA-0001 to VORDA-0030 from the printed page" \
            "read $(wc -l <"$scratch/read.txt"): $(tr '\n' ' ' <"$scratch/read.txt")"
    fi
else
    fail "the printed page can be read back"
fi

for page in qubrin-cli qubrin; do
    out=$(cd "$scratch" && isolated man -w "$page" 2>&1)
    if [[ $out == /usr/share/man/man1/$page.1.gz ]]; then
        pass "man -w $page: $out"
    else
        fail "man -w $page finds the manual page" "$out"
    fi
done

# The completion that bash loads on demand for qubrin-cli, asked for the types after --type.
out=$(cd "$scratch" && isolated bash -c '
    source /usr/share/bash-completion/bash_completion
    COMP_WORDS=(qubrin-cli encode --type bcCode128)
    COMP_CWORD=3
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _completion_loader qubrin-cli
    _qubrin_cli qubrin-cli bcCode128 --type
    echo "${COMPREPLY[*]}"' 2>&1)
if [[ $out == "bcCode128A bcCode128B bcCode128C" ]]; then
    pass "bash completes 'qubrin-cli encode --type bcCode128' to $out"
else
    fail "bash completes 'qubrin-cli encode --type bcCode128'" "$out"
fi
# The installed completion offers the sub-commands, their options and the printer's keys.
if out=$(bash scripts/completion-test.sh /usr/share/bash-completion/completions/qubrin-cli 2>&1); then
    pass "bash completes the sub-commands and options of qubrin-cli"
else
    fail "bash completes the sub-commands and options of qubrin-cli" "$(grep FAILED <<<"$out")"
fi

# The window on a virtual display: Help hands the installed help page to the desktop (a stand-in
# xdg-open notes what it was given), Exit (Alt+E) closes it and saves the job.
cat >"$scratch/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$@" >>"$scratch/opened"
EOF
chmod 755 "$scratch/bin/xdg-open"
cat >"$scratch/window.sh" <<'EOF'
unset QT_QPA_PLATFORM
qubrin 2>"$1/qubrin.log" &
pid=$!
title="Barcode Printing System"
for _ in $(seq 150); do
    xwininfo -name "$title" 2>/dev/null | grep -q "Map State: IsViewable" && break
    kill -0 "$pid" 2>/dev/null || { echo "the window program ended"; exit 1; }
    sleep 0.2
done
window=$(xdotool search --name "$title" | head -n 1)
[ -n "$window" ] || { echo "no window"; kill "$pid"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# Help is the first of the three buttons of 75 x 52 at the bottom right.
xdotool mousemove --sync $((X + WIDTH - 225 + 37)) $((Y + HEIGHT - 26)) click 1
for _ in $(seq 50); do [ -s "$1/opened" ] && break; sleep 0.1; done
xdotool windowfocus --sync "$window" key alt+e
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "Exit did not close the window"; kill "$pid"; exit 1; fi
wait "$pid"
EOF
mkdir "$scratch/window"
out=$(cd "$scratch/window" && isolated xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    sh "$scratch/window.sh" "$scratch" 2>&1)
status=$?
if [[ $status == 0 ]]; then
    pass "the installed window opens and closes through Exit"
else
    fail "the installed window opens and closes through Exit" \
        "status $status: $out $(cat "$scratch/qubrin.log" 2>/dev/null)"
fi
check "closing the window left its 888-byte job file in the working directory" \
    test "$(stat -c %s "$scratch/window/Qubrin.cfg" 2>/dev/null)" = 888
opened=$(cat "$scratch/opened" 2>/dev/null)
if [[ $opened == file:///usr/share/qubrin/Qubrin.htm ]]; then
    pass "Help opens the installed help page ($opened)"
else
    fail "Help opens file:///usr/share/qubrin/Qubrin.htm" "opened '$opened'"
fi

finish
