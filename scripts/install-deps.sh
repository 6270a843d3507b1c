#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Idempotent and quiet:
# packages already present are not fetched again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev qt6-translations-l10n
  libxlsxwriter-dev libcurl4-openssl-dev
  postgresql fonts-liberation poppler-utils python3-aiosmtpd python3-openpyxl python3-stdnum openssl
  xvfb xauth imagemagick libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
