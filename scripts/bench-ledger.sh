#!/usr/bin/env bash
# Builds the optimised preset and measures the print ledger: reserving a run's values and marking
# it printed (3,000 and 30,000 values: 100 and 1,000 pages of the default job), a shared series'
# reservation, and the refusal of a run whose values were printed before, on an SQLite file and
# on a throw-away PostgreSQL server (scripts/postgres.sh). Arguments go to the benchmark program,
# e.g. --benchmark_filter=Sqlite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test >&2
cmake --preset default >&2
cmake --build --preset default -j "${QUBRIN_JOBS:-2}" --target qubrin-ledger-bench >&2

trap 'bash scripts/postgres.sh stop $$' EXIT
if bash scripts/postgres.sh start $$; then
    QUBRIN_TEST_POSTGRES_URL=$(bash scripts/postgres.sh url)
    export QUBRIN_TEST_POSTGRES_URL
else
    echo "bench-ledger: no PostgreSQL server; its benchmarks are skipped" >&2
fi
build/default/bench/qubrin-ledger-bench "$@"
