# Sourced by scripts/cups.sh and scripts/postgres.sh: a test server that several callers share.
# Each start names its owner, a process id, in $state/owners; the server is taken down when the
# last live owner has stopped. The caller sets state (its state folder) and defines say.

# The owners that are still alive; dead ones (a run that crashed) are dropped.
live_owners() {
    [[ -f $state/owners ]] || return 0
    local pid
    while read -r pid; do
        if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then echo "$pid"; fi
    done <"$state/owners" | sort -u
}

add_owner() {
    mkdir -p "$state"
    echo "$1" >>"$state/owners"
}

# Takes OWNER off the list; succeeds when no live owner is left, so the server may go.
release_owner() {
    local owner=$1 others
    if [[ -f $state/owners ]]; then
        grep -vx "$owner" "$state/owners" >"$state/owners.new" || true
        mv "$state/owners.new" "$state/owners"
    fi
    others=$(live_owners | tr '\n' ' ')
    if [[ -n $others ]]; then
        say "still in use by $others; left running"
        return 1
    fi
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 5))
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.2
    done
}

# Runs the command that follows while holding the state folder's lock: one start or stop at a
# time. (Servers started under it must not inherit descriptor 9: close it with 9>&-.)
locked() {
    mkdir -p "$(dirname "$state")"
    exec 9>"$state.lock"
    flock 9
    "$@"
}
