# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: reading a Qt Linguist .ts file.

# The translation of a text of a context in a .ts file, past a translator's
# comment; empty where there is none.
translation() { # TS CONTEXT SOURCE
    awk -v context="$2" -v source="<source>$3</source>" '
        /<name>/ { inside = ($0 ~ "<name>" context "</name>") }
        inside && index($0, source) { take = 1; next }
        take && /<translation>/ { sub(/^ *<translation>/, ""); sub(/<\/translation>$/, ""); print; exit }
    ' "$1"
}

# Text from a .ts file without XML's escapes.
plain() {
    sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g'
}
