#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the page's own texts in each language of languages/ as a JSON data
# block for index.html, which page.js reads: the Czech texts are page.js's
# own (marked for lupdate, context Page), the others their .ts files'
# translations. A data block runs no script, so the page's
# Content-Security-Policy has nothing to allow.
#
#   bash tools/web/page-texts.sh
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/tools/ts.sh"

die() { echo "page-texts: $*" >&2; exit 1; }

# Each text's name and Czech words, as page.js marks them:
#     name: QT_TRANSLATE_NOOP("Page", "words"),
mapfile -t marked < <(sed -n 's/^ *\([a-z]*\): QT_TRANSLATE_NOOP("Page", "\(.*\)"),$/\1\t\2/p' "$repo/app/web/page.js")
((${#marked[@]})) || die "app/web/page.js marks no texts of the page"

json() { sed -e 's/\\/\\\\/g' -e 's/"/\\"/g'; }
joined() { local all=$1; shift; for part; do all+=", $part"; done; printf '%s' "$all"; }

languages=()
for ts in "$repo"/languages/*/teplomery_*.ts; do
    code=$(basename "$(dirname "$ts")")
    texts=()
    for entry in "${marked[@]}"; do
        name=${entry%%$'\t'*}
        said=$(translation "$ts" Page "${entry#*$'\t'}" | plain)
        [ -n "$said" ] || die "$ts has no translation of the page's $name"
        texts+=("\"$name\": \"$(json <<< "$said")\"")
    done
    languages+=("\"$code\": {$(joined "${texts[@]}")}")
done
printf '<script type="application/json" id="page-texts">{%s}</script>\n' "$(joined "${languages[@]}")"
