#!/usr/bin/env bash
# The processes of the machine's own Firebird server, one process id a line:
# every firebird and fbguard process (or those given) but the private
# servers. A private server (scripts/fbserver.sh: this clone's test server,
# another clone's on the same machine, a test's own) runs with FIREBIRD
# naming a folder of its own that holds its own firebird.conf; the
# machine's server runs with the system's configuration (systemd sets no
# FIREBIRD). A process whose environment cannot be read (another user's,
# without root) counts as the machine's.
#   firebird_rechner.sh [pid...]
set -euo pipefail
SYSTEM_CONF=$(readlink -f /etc/firebird/3.0/firebird.conf 2>/dev/null || echo /etc/firebird/3.0/firebird.conf)

privat() {
  local p=$1 umgebung wurzel
  umgebung=$(tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null) || return 1
  wurzel=$(printf '%s\n' "$umgebung" | sed -n 's/^FIREBIRD=//p' | head -1)
  [ -n "$wurzel" ] && [ -f "$wurzel/firebird.conf" ] && [ "$(readlink -f "$wurzel/firebird.conf")" != "$SYSTEM_CONF" ]
}

if [ $# -gt 0 ]; then
  kandidaten=("$@")
else
  mapfile -t kandidaten < <({ pgrep -x firebird || true; pgrep -x fbguard || true; })
fi
for p in "${kandidaten[@]}"; do
  [ -n "$p" ] && [ -d "/proc/$p" ] || continue
  privat "$p" && continue
  echo "$p"
done
