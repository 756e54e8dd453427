#!/bin/sh
# Fails when the main program holds an object of its chart module: a name
# both define, other than the functions the program links as stand-ins,
# would be a second copy with statics of its own.
#   doppelt.sh <nm> <program> <module>
set -eu
nm=$1 programm=$2 modul=$3
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$nm" --defined-only --extern-only "$programm" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u >"$ordner/programm"
"$nm" -D --defined-only "$modul" | awk '$2 ~ /^[TDBR]$/ {print $3}' \
  | grep -Ev '^(__bss_start|_edata|_end|_init|_fini)$|Diagrammteil_Anbinden|GMM_Diagramm_Erzeugen|Modul_Diagramm_Zeigen|Chartzeichner_Erzeugen' \
  | sort -u >"$ordner/modul"
anzahl=$(wc -l <"$ordner/modul")
if [ "$anzahl" -lt 100 ]; then
  echo "Das Diagrammmodul definiert nur $anzahl Namen: $modul"
  exit 1
fi
comm -12 "$ordner/programm" "$ordner/modul" >"$ordner/doppelt"
if [ -s "$ordner/doppelt" ]; then
  echo "Das Programm enthält Teile des Diagrammmoduls:"
  c++filt <"$ordner/doppelt" | head -20
  exit 1
fi
echo "$anzahl Namen nur im Diagrammmodul"
