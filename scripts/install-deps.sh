#!/usr/bin/env bash
# Installs the Debian packages that Qubrin needs, on a bare machine too. Packages that are
# already installed are skipped; nothing is asked (works without a terminal).
#
#   install-deps.sh             what building and running need (scripts/run.sh)
#   install-deps.sh test        and what the tests, fuzzing, screenshots and the format check add
#   install-deps.sh packaging   and what building and checking the Debian package adds
set -euo pipefail

# One package a line; later features add theirs to the list they belong to.
# Building and running: the compiler and build tools, the libraries, the fonts of the label
# texts, the print server and the label products. Configuring the default preset also finds the
# test and benchmark libraries, so their headers are here too.
run_packages=(
    g++
    make
    cmake
    ninja-build
    pkg-config
    git
    qt6-base-dev
    qt6-svg-dev
    libqt6sql6-sqlite
    libqt6sql6-psql
    libcups2-dev
    fonts-liberation
    cups
    glabels-data
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libzxing-dev
)

# The test suites (the ledger's PostgreSQL server, the PDF printer and the PDF rasteriser, the
# window under Xvfb, the German locale), the fuzz targets (clang and its libFuzzer), the
# screenshots, and the format check.
test_packages=(
    postgresql
    printer-driver-cups-pdf
    poppler-utils
    locales
    xvfb
    x11-utils
    xdotool
    imagemagick
    clang
    libclang-rt-14-dev
    clang-format
)

# scripts/package.sh and scripts/package-test.sh: the package's library dependencies
# (dpkg-shlibdeps, which finds the programs with file), its checkers, and what the installed
# package is tried with.
packaging_packages=(
    dpkg-dev
    file
    lintian
    desktop-file-utils
    appstream
    man-db
    bash-completion
)

packages=("${run_packages[@]}")
case "${1:-}" in
    "") ;;
    test) packages+=("${test_packages[@]}") ;;
    packaging) packages+=("${packaging_packages[@]}") ;;
    *)
        echo "usage: install-deps.sh [test|packaging]" >&2
        exit 2
        ;;
esac

installed() {
    [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

# Root runs apt-get and localedef directly; anyone else goes through sudo when it is there.
as_root=()
need_root() {
    ((EUID == 0)) && return 0
    if command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "install-deps: $1; run as root or install sudo" >&2
        exit 1
    fi
}

if ((${#missing[@]} == 0)); then
    echo "install-deps: all ${#packages[@]} packages are installed"
else
    need_root "missing ${missing[*]}"
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
fi

# The tests read and write numbers under a locale whose decimal separator is a comma.
if [[ ${1:-} == test ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    need_root "the locale de_DE.UTF-8 is missing"
    echo "install-deps: generating the locale de_DE.UTF-8"
    "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
