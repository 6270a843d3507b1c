#!/usr/bin/env bash
# Installs, builds and starts the program on its embedded database with the demo office.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUINTOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
demo=${QUINTOR_DEMO_DIR:-$HOME/.quintor-demo}
mkdir -p "$demo"
ini="$demo/QUINTOR.INI"
if [ ! -f "$ini" ]; then
  printf '[Parametros]\r\nBackend=SQLite\r\nDataBase=%s\r\n' "$demo/quintor-demo.db" > "$ini"
fi
args=(--ini "$ini")
[ -f "$demo/quintor-demo.db" ] || args+=(--create-demo)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/quintor" "${args[@]}"
fi
exec "$build/quintor" "${args[@]}"
