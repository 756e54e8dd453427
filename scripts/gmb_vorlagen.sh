#!/usr/bin/env bash
# Makes the market report's Word templates (.docx and .doc) from their RTF
# sources in marketreport/output/vorlagen through LibreOffice Writer; run it
# after changing a source and commit the results.
set -euo pipefail
cd "$(dirname "$0")/../marketreport/output/vorlagen"
profil=$(mktemp -d)
trap 'rm -rf "$profil"' EXIT
for format in docx "doc:MS Word 97"; do
  soffice -env:UserInstallation=file://"$profil" --headless --convert-to "$format" --outdir . ./*.rtf >/dev/null
done
