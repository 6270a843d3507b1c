#!/usr/bin/env bash
# Installs, builds and runs every test: each database test once on SQLite and once on a
# PostgreSQL 15 server of its own (scripts/with-pg.sh), stopped even when tests fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The benchmarks are built too (not run), so that a change of the code they call cannot
# leave them broken unnoticed.
"$root/scripts/build.sh" -DQUINTOR_BUILD_BENCH=ON
"$root/scripts/with-pg.sh" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
