#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the tree's scripts as check-format.sh checks its C++: every shell
# script with shellcheck (the settings in .shellcheckrc), and the page's, the
# tests' and the benchmark's JavaScript with ESLint (tools/lint, pinned in its
# lock file, installed at the first run). Exits non-zero and lists what they
# find.
#
# Needs Debian's shellcheck, and node with npm.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
for tool in shellcheck npm; do
    if ! command -v "$tool" > /dev/null; then
        echo "check-scripts: $tool not found (Debian package ${tool/npm/npm and nodejs})" >&2
        exit 2
    fi
done

# Shell scripts: those named .sh, and the others that a bash line opens (the
# test stubs, .ci/run).
mapfile -t scripts < <(git ls-files | while read -r file; do
    case $file in
        *.sh) echo "$file" ;;
        *.*) ;;
        *) [ "$(head -c 20 "$file")" != "#!/usr/bin/env bash" ] || echo "$file" ;;
    esac
done)
status=0
shellcheck "${scripts[@]}" || status=1

lint=tools/lint
if [ ! -d "$lint/node_modules" ] || [ "$lint/package-lock.json" -nt "$lint/node_modules/.package-lock.json" ]; then
    (cd "$lint" && npm ci --no-audit --no-fund --silent)
fi
mapfile -t javascript < <(git ls-files 'app/web/*.js' 'tests/web/*.mjs' 'bench/web/*.mjs')
"$lint/node_modules/.bin/eslint" --config "$lint/eslint.config.mjs" --max-warnings 0 "${javascript[@]}" || status=1
[ $status -eq 0 ] && echo "check-scripts: ${#scripts[@]} shell scripts and ${#javascript[@]} JavaScript files clean"
exit $status
