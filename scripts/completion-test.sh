#!/usr/bin/env bash
# Checks the bash completion of qubrin-cli: for each command line, the words it offers.
# usage: scripts/completion-test.sh [COMPLETION_FILE]   (default: the repository's own file)
# Prints one line per case and exits with 1 when one failed. scripts/package-test.sh runs it on
# the installed file.
set -uo pipefail
completion=${1:-$(cd "$(dirname "$0")/.." && pwd)/dist/bash-completion/qubrin-cli}

# complete WORD... : the words offered for the last WORD (which may be empty).
complete_line() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        shift
        compopt() { :; } # works only inside a completion that bash itself started
        COMP_WORDS=(qubrin-cli "$@")
        COMP_CWORD=$#
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        _qubrin_cli qubrin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " " | sed "s/ $//"' \
        completion-test "$completion" "$@" 2>&1
}

failed=0
# expect "OFFERED" WORD... : the words offered, sorted and separated by blanks.
expect() {
    local want=$1 got
    shift
    got=$(complete_line "$@")
    if [[ $got == "$want" ]]; then
        echo "completion-test: ok     qubrin-cli $* -> $got"
    else
        echo "completion-test: FAILED qubrin-cli $* -> '$got', expected '$want'" >&2
        failed=1
    fi
}

expect "preview print printer products" p
expect "calibrate" ca
expect "--config --help --printer" calibrate --
expect "--start" values --st
expect "--start" preview --out sheet.pdf --st
expect "--start" print --pages 2 --st
expect "" print --start ""
expect "--help set show" printer ""
expect "offsetX= offsetY=" printer set Labels off
expect "offsetY=" printer set Labels offsetX=1.5 offsetY
expect "" printer set Labels offsetX=
expect "--help" products --
expect "product=" job set prod
expect "A4" job set pageSize=A4
expect "history" hi
expect "reprint" rep
expect "--csv --help --last --ledger" history --
expect "" history --last ""
expect "--ledger --list" print --l
expect "--reprint" print --pdf labels.pdf --rep
expect "" reprint ""
expect "--dpi --from --help --ledger --pdf --printer --to" reprint 17 ""
expect "--to" reprint 17 --from VORDA-0012 --t
expect "" reprint 17 --from ""
expect "" history --ledger postgresql://qubrin@db/qubrin

exit $failed
