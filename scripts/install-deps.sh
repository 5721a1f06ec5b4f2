#!/usr/bin/env bash
# Installs the Debian packages that building and testing Qubrin need, on a bare machine too.
# Packages that are already installed are skipped; nothing is asked (works without a terminal).
#
#   install-deps.sh             what building, running and testing need
#   install-deps.sh packaging   what building and checking the Debian package needs besides
set -euo pipefail

# One package a line; later features add theirs here.
packages=(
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
    postgresql
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libzxing-dev
    fonts-liberation
    cups
    printer-driver-cups-pdf
    libcups2-dev
    poppler-utils
    clang
    libclang-rt-14-dev
    xvfb
    x11-utils
    xdotool
    imagemagick
    glabels-data
    locales
)

# scripts/package.sh and scripts/package-test.sh only: the package's library dependencies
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

case "${1:-}" in
    "") ;;
    packaging) packages=("${packaging_packages[@]}") ;;
    *)
        echo "usage: install-deps.sh [packaging]" >&2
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
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    need_root "the locale de_DE.UTF-8 is missing"
    echo "install-deps: generating the locale de_DE.UTF-8"
    "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
