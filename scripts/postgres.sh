#!/usr/bin/env bash
# A throw-away PostgreSQL server for the ledger tests and benchmarks.
#
#   postgres.sh start [OWNER_PID]  creates a cluster in the state folder when there is none and
#                                  starts its server when it is not running (on 127.0.0.1 and a
#                                  Unix socket in the state folder, on a free port), then waits
#                                  until it accepts connections
#   postgres.sh stop [OWNER_PID]   once no owner is left: stops the server and removes the cluster
#   postgres.sh halt               stops the server and keeps the cluster; start brings it back
#                                  on the same port (tests of an outage)
#   postgres.sh url                the URL of the server's database "postgres" as its superuser
#
# The cluster belongs to a user that is not root (postgres, else nobody; the caller when it is
# not root), authenticates local connections without a password (but for members of the role
# qubrin_password, which the tests of password files make) and lives only in the state
# folder: ${QUBRIN_POSTGRES_STATE:-${TMPDIR:-/tmp}/qubrin-postgres-$UID}. A server of the system
# is never touched. Several callers may share one server: each start names its owner, a process
# id (the caller's by default), and stop takes the server down when the last live owner has
# stopped. Running start twice is harmless.
set -euo pipefail

state=${QUBRIN_POSTGRES_STATE:-${TMPDIR:-/tmp}/qubrin-postgres-$UID}
data=$state/data
bin=${QUBRIN_POSTGRES_BIN:-}
if [[ -z $bin ]]; then
    for candidate in /usr/lib/postgresql/*/bin; do
        [[ -x $candidate/pg_ctl ]] && bin=$candidate
    done
fi

# shellcheck source=lib/server-owners.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/server-owners.sh"

say() { echo "postgres: $*" >&2; }

# The server's own user: never root, which initdb and postgres refuse.
if ((EUID == 0)); then
    if id postgres >/dev/null 2>&1; then owner_user=postgres; else owner_user=nobody; fi
    as_owner() { runuser -u "$owner_user" -- "$@"; }
else
    owner_user=$(id -un)
    as_owner() { "$@"; }
fi

port() { cat "$state/port" 2>/dev/null; }
running() { [[ -f $data/postmaster.pid ]] && as_owner "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; }
accepting() { "$bin/pg_isready" -q -h 127.0.0.1 -p "$(port)" -U postgres; }

# A TCP port on 127.0.0.1 that nothing listens on at the moment.
free_port() {
    local p
    for ((try = 0; try < 200; try++)); do
        p=$((20000 + RANDOM % 30000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
            echo "$p"
            return 0
        fi
    done
    return 1
}

create_cluster() {
    mkdir -p "$data"
    chown -R "$owner_user" "$state" 2>/dev/null || true
    chmod 700 "$data"
    free_port >"$state/port"
    say "creating a cluster in $data (user $owner_user, port $(port))"
    as_owner "$bin/initdb" -D "$data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
        >"$state/initdb.log" 2>&1 || { say "initdb failed (log: $state/initdb.log)"; return 1; }
    cat >>"$data/postgresql.conf" <<EOF
# Written by Qubrin's scripts/postgres.sh: a throw-away server for the tests.
listen_addresses = '127.0.0.1'
port = $(port)
unix_socket_directories = '$state'
max_connections = 200
fsync = off
full_page_writes = off
EOF
    # Members of qubrin_password log in with a password (tests of ~/.pgpass); everyone else is
    # trusted.
    { echo "host all +qubrin_password 127.0.0.1/32 scram-sha-256"; cat "$data/pg_hba.conf"; } \
        >"$data/pg_hba.conf.new"
    mv "$data/pg_hba.conf.new" "$data/pg_hba.conf"
    chown "$owner_user" "$data/pg_hba.conf" 2>/dev/null || true
}

do_start() {
    local owner=${1:-$PPID}
    if [[ -z $bin ]]; then
        say "PostgreSQL is not installed (package postgresql)"
        return 1
    fi
    add_owner "$owner"
    [[ -f $data/PG_VERSION ]] || create_cluster
    if running; then
        say "the server runs on port $(port)"
    else
        say "starting the server on port $(port)"
        # (The lock's descriptor is not handed on: the server would hold the lock for its lifetime.)
        as_owner "$bin/pg_ctl" -D "$data" -l "$state/server.log" -w -t 30 start >/dev/null 9>&- ||
            { say "the server did not start (log: $state/server.log)"; return 1; }
    fi
    wait_for 30 accepting || { say "the server does not accept connections"; return 1; }
}

do_halt() {
    if running; then
        as_owner "$bin/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null
        say "halted the server (the cluster stays)"
    fi
}

do_stop() {
    local owner=${1:-$PPID}
    [[ -d $state ]] || { say "nothing to stop"; return 0; }
    release_owner "$owner" || return 0
    if [[ -f $data/PG_VERSION ]] && running; then
        as_owner "$bin/pg_ctl" -D "$data" -m immediate -w -t 30 stop >/dev/null || true
        say "stopped the server"
    fi
    rm -rf "$state"
}

case "${1:-}" in
    start) locked do_start "${2:-}" ;;
    stop) locked do_stop "${2:-}" ;;
    halt) locked do_halt ;;
    url)
        [[ -f $state/port ]] || { say "no server (run start first)"; exit 1; }
        echo "postgresql://postgres@127.0.0.1:$(port)/postgres"
        ;;
    *)
        echo "usage: $0 start|stop [OWNER_PID] | halt | url" >&2
        exit 2
        ;;
esac
