#!/usr/bin/env bash
# Formats the C++ files that git tracks with the repository's .clang-format, in place.
#
#   format.sh [FILE...]          formats the files (all tracked C++ files when none are named)
#   format.sh --check [FILE...]  changes nothing: prints each file whose formatting differs and
#                                fails when there is one (CI runs this over the whole tree)
#
# The formatting depends on clang-format's version: CLANG_FORMAT names the binary (default
# clang-format, Debian 12's is version 14, installed by scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [[ ${1:-} == --check ]]; then
    check=true
    shift
fi
if [[ ${1:-} == -* ]]; then
    echo "usage: format.sh [--check] [FILE...]" >&2
    exit 2
fi

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
    echo "format: $clang_format is not installed (scripts/install-deps.sh test)" >&2
    exit 1
fi

files=("$@")
if ((${#files[@]} == 0)); then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
((${#files[@]} > 0)) || exit 0

if ! $check; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "${QUBRIN_JOBS:-2}" "$clang_format" -i
    exit 0
fi

# One file a line for each that differs; clang-format's own report of where would be one line
# for every difference.
differs() {
    local file
    for file in "$@"; do
        "$clang_format" "$file" | cmp -s - "$file" || echo "$file"
    done
}
export -f differs
export clang_format
mapfile -t different < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 20 -P "${QUBRIN_JOBS:-2}" bash -c 'differs "$@"' differs | sort)
if ((${#different[@]} > 0)); then
    printf '%s\n' "${different[@]}"
    echo "format: ${#different[@]} of ${#files[@]} files differ from .clang-format" \
        "($("$clang_format" --version | sed 's/.*version //')); scripts/format.sh formats them" >&2
    exit 1
fi
echo "format: ${#files[@]} of ${#files[@]} files match .clang-format"
