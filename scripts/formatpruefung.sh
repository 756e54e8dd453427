#!/usr/bin/env bash
# Checks the layout (.clang-format) of the C++ lines a change wrote: the lines
# changed since the base, and new files not yet in git as a whole. Lines the
# change did not touch are not checked, so older code never fails it.
#
# The base: QZ_FORMAT_BASE when set, else where the branch left main
# (origin/main or main), else the last commit (HEAD~1; on main itself).
# Prints what clang-format would change and fails when that is anything.
#   scripts/formatpruefung.sh        check
#   scripts/formatpruefung.sh -i     write the layout into the changed lines
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT_DIFF=$(command -v clang-format-diff || command -v clang-format-diff-14 || true)
if [ -z "$FORMAT_DIFF" ] || ! command -v clang-format >/dev/null; then
  echo "Formatprüfung: clang-format fehlt (scripts/deps.sh)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "Formatprüfung: kein git-Arbeitsbaum, nichts zu prüfen"
  exit 0
fi

base=${QZ_FORMAT_BASE:-}
if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      mb=$(git merge-base HEAD "$ref" || true)
      if [ -n "$mb" ] && [ "$mb" != "$head" ]; then
        base=$mb
        break
      fi
    fi
  done
  [ -n "$base" ] || base=$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)
fi

SOURCES=('*.cpp' '*.h')
ausgabe=$(mktemp)
trap 'rm -f "$ausgabe"' EXIT
if [ -n "$base" ]; then
  git diff -U0 --no-color --no-ext-diff "$base" -- "${SOURCES[@]}" \
    | "$FORMAT_DIFF" -p1 -regex '.*\.(cpp|h)' ${1:+"$1"} >>"$ausgabe"
fi
# new files git does not know yet count wholly as changed
while IFS= read -r datei; do
  [ -f "$datei" ] || continue
  if [ "${1:-}" = "-i" ]; then
    clang-format -i "$datei"
  else
    clang-format "$datei" | diff -u --label "a/$datei" --label "b/$datei" "$datei" - >>"$ausgabe" || true
  fi
done < <(git ls-files --others --exclude-standard -- "${SOURCES[@]}")

# A QLatin1String reads its bytes as Latin-1: a literal with umlauts (the
# sources are UTF-8) never equals the text it spells.
if git grep -nP 'QLatin1(String|StringView|Char)\("[^"]*[^\x00-\x7F]' -- "${SOURCES[@]}" >>"$ausgabe"; then
  echo "Formatprüfung: Umlaute gehören in QStringLiteral oder u\"…\", nicht in QLatin1String" >&2
  cat "$ausgabe"
  exit 1
fi

if [ -s "$ausgabe" ]; then
  cat "$ausgabe"
  echo "Formatprüfung: die geänderten Zeilen oben folgen nicht .clang-format" \
       "(scripts/formatpruefung.sh -i richtet sie aus)" >&2
  exit 1
fi
echo "Formatprüfung: die geänderten Zeilen folgen .clang-format${base:+ (seit ${base:0:12})}"
