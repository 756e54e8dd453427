#!/usr/bin/env bash
# test.sh tells the machine's Firebird server from private ones: stand-in
# processes with the environment of another clone's private test server
# (FIREBIRD naming its own folder with its own firebird.conf), of a server
# without FIREBIRD (as systemd starts the machine's) and of one with the
# system's configuration folder; scripts/firebird_rechner.sh must list the
# last two only. The stand-ins are copies of sleep under another name, so
# that no other run on the machine takes them for a server.
#   firebird_rechner.sh <source folder>
set -euo pipefail
QUELLE=$1
ARBEIT=$(mktemp -d)
PIDS=()
aufraeumen() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$ARBEIT"
}
trap aufraeumen EXIT
cp "$(command -v sleep)" "$ARBEIT/qz_serverprobe"
KLON="$ARBEIT/anderer_klon/build/testserver"
mkdir -p "$KLON"
printf 'RemoteServicePort = 30999\nRemoteBindAddress = 127.0.0.1\n' > "$KLON/firebird.conf"

env FIREBIRD="$KLON" "$ARBEIT/qz_serverprobe" 60 &
PRIVAT=$!
PIDS+=("$PRIVAT")
env -u FIREBIRD "$ARBEIT/qz_serverprobe" 60 &
RECHNER=$!
PIDS+=("$RECHNER")
ERWARTET="$RECHNER"
if [ -f /etc/firebird/3.0/firebird.conf ]; then
  env FIREBIRD=/etc/firebird/3.0 "$ARBEIT/qz_serverprobe" 60 &
  SYSTEMORDNER=$!
  PIDS+=("$SYSTEMORDNER")
  ERWARTET="$ERWARTET $SYSTEMORDNER"
fi
# each process's environment is its own once it runs the stand-in
for p in "${PIDS[@]}"; do
  for _ in $(seq 50); do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$ARBEIT/qz_serverprobe" ] && break
    sleep 0.1
  done
done
GEFUNDEN=$("$QUELLE/scripts/firebird_rechner.sh" "${PIDS[@]}" | tr '\n' ' ')
if [ "${GEFUNDEN% }" != "$ERWARTET" ]; then
  echo "Als Server des Rechners gezählt: \"${GEFUNDEN% }\", erwartet: \"$ERWARTET\"" >&2
  exit 1
fi
