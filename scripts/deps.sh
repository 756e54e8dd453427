#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: only missing packages are installed, and only what is missing
# is changed. Works as root or through sudo; on a machine where nothing is
# missing it needs neither (a clerk's account runs it through run.sh).
set -euo pipefail

PACKAGES=(
  build-essential clang cmake ninja-build ccache lld pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev
  qt6-qpa-plugins qt6-translations-l10n
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libgtest-dev libgmock-dev libbenchmark-dev
  liblog4cxx-dev libsodium-dev qtkeychain-qt6-dev libminizip-dev libxlsxwriter-dev
  unixodbc unixodbc-dev odbc-mdbtools libsqliteodbc libfreexl-dev libsqlite3-dev
  liblapack-dev
  postgresql-15 postgresql-15-postgis-3 libqt6sql6-psql
  poppler-utils locales
  # the test that compares the field lists with what scripts/feldkatalog.py writes
  python3
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-dev
  # the statistics offices' connector library runs on Debian's Java runtime
  default-jre-headless
  # the documents name Arial and Times New Roman: without the Liberation fonts
  # the word processor falls back to the URW fonts, which set "Nr." as "№"
  fonts-liberation2
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere fehlende Pakete: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Several of our processes share one embedded database file: that needs the
# SuperClassic server mode (one lock folder shared by all processes).
CONF=/etc/firebird/3.0/firebird.conf
if [ -f "$CONF" ] && ! grep -Eq '^\s*ServerMode\s*=\s*SuperClassic' "$CONF"; then
  as_root sed -i -E 's/^\s*ServerMode\s*=.*$//' "$CONF"
  echo "ServerMode = SuperClassic" | as_root tee -a "$CONF" >/dev/null
fi
# A SuperClassic attachment caches 256 pages of a database by default (2 MB
# at our page size): a contract's save then reads most of its pages again
# from the system at every opening once the database is large. Each
# attachment gets the 2048 pages a SuperServer gives a database.
if [ -f "$CONF" ] && ! grep -Eq '^\s*DefaultDbCachePages\s*=' "$CONF"; then
  echo "DefaultDbCachePages = 2048" | as_root tee -a "$CONF" >/dev/null
fi
# The embedded engine keeps its lock files here; every local user of the
# programs must be able to write them.
if [ ! -d /tmp/firebird ] || [ "$(stat -c %a /tmp/firebird)" != 1777 ]; then
  as_root mkdir -p /tmp/firebird
  as_root chmod 1777 /tmp/firebird 2>/dev/null || true
fi

# The clerks work under de_DE.UTF-8; the tests run under it (and some also
# under en_US.UTF-8), so both locales must exist on the machine.
for loc in de_DE en_US; do
  if ! locale -a 2>/dev/null | grep -qix "${loc}.utf-\?8"; then
    as_root localedef -i "$loc" -c -f UTF-8 "${loc}.UTF-8"
  fi
done
