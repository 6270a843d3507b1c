#!/usr/bin/env bash
# Configures and builds into build/ (or $QUINTOR_BUILD_DIR); prints the compiler's output
# only when the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTOR_BUILD_DIR:-$root/build}
# ccache: paths inside the tree count relative to it, so other clones and work trees share hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
log=$(mktemp)
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" && cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
  grep -E -B2 -A8 'error|Error' "$log" | head -150
  rm -f "$log"
  exit 1
fi
rm -f "$log"
