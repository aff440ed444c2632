#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the MSI that school IT deploys from the folder package.sh staged:
#
#   bash tools/windows/msi.sh [BUILD-DIR]     # → BUILD-DIR/teplomery-<version>-x86_64.msi
#
# The version and publisher come from the Windows build's product.txt
# (cmake/windows.cmake), the UpgradeCode from teplomery.wxs. The ProductCode is
# a name-based UUID (version 5) of the UpgradeCode and the version: each version
# has its own, and rebuilding a version gives the same one, so that it is never
# installed twice side by side. A package with other contents or version, as
# the tests build, is made with --stage DIR, --version X.Y.Z and --output FILE.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$repo/build-windows
stage='' version='' output=
while [ $# -gt 0 ]; do
    case $1 in
        --stage) stage=$2; shift 2 ;;
        --version) version=$2; shift 2 ;;
        --output) output=$2; shift 2 ;;
        -*) echo "usage: msi.sh [--stage DIR] [--version X.Y.Z] [--output FILE] [BUILD-DIR]" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done

product=$build/product.txt
for tool in wixl msiinfo sha1sum; do
    command -v $tool > /dev/null || { echo "msi.sh: $tool is not installed (Debian packages wixl, msitools)" >&2; exit 1; }
done
[ -f "$product" ] || { echo "msi.sh: no $product; build the program first with bash tools/windows/package.sh" >&2; exit 1; }
field() { sed -n "s/^$1=//p" "$product"; }
stage=${stage:-$build/teplomery-windows-x86_64}
version=${version:-$(field VERSION)}
output=${output:-$build/teplomery-$version-x86_64.msi}
# Made under another name and renamed when whole and signed, so that a failed
# step leaves no package that looks right.
partial=$output.part
[ -f "$stage/teplomery.exe" ] || { echo "msi.sh: no teplomery.exe in $stage" >&2; exit 1; }
if ! [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "msi.sh: version '$version' is not major.minor.patch, which Windows Installer compares" >&2
    exit 1
fi

# uuid5 NAMESPACE NAME: the SHA-1 name-based UUID, in capitals as MSI writes GUIDs.
uuid5() {
    local hash
    # The namespace's bytes, from its hex digits as printf escapes.
    # shellcheck disable=SC2059 # the format is those escapes
    hash=$({ printf "$(tr -d - <<< "$1" | sed 's/../\\x&/g')"; printf '%s' "$2"; } | sha1sum)
    hash=${hash^^}
    printf '%s-%s-5%s-%X%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
        $(((0x${hash:16:1} & 3) | 8)) "${hash:17:3}" "${hash:20:12}"
}
upgrade_code=$(sed -n 's/^<?define UpgradeCode = "\([0-9A-F-]*\)"?>$/\1/p' "$here/teplomery.wxs")
[ -n "$upgrade_code" ] || { echo "msi.sh: no UpgradeCode in teplomery.wxs" >&2; exit 1; }
product_code=$(uuid5 "$upgrade_code" "$version")

# wixl finds files only by paths relative to its sources' folders.
work=$(mktemp -d)
trap 'rm -rf "$work" "$partial"' EXIT
ln -s "$(cd "$stage" && pwd)" "$work/stage"
ln -s "$repo/assets/desktop/icons/teplomery.ico" "$work/teplomery.ico"

# The staged folder as components, one per file, sorted by path;
# their Ids are hashes of the path, so that every build names them alike.
wix_id() { printf '%s%s' "$1" "$(printf '%s' "$2" | sha1sum | cut -c1-24)"; }
xml() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <<< "$1"; }
components=()
folder() { # RELATIVE-DIR (empty for the top)
    local dir=$1 entry name path
    while IFS= read -r entry; do
        name=${entry##*/}
        path=${dir:+$dir/}$name
        if [ -d "$stage/$path" ]; then
            echo "<Directory Id=\"$(wix_id d "$path")\" Name=\"$(xml "$name")\">"
            folder "$path"
            echo "</Directory>"
        else
            components+=("$(wix_id c "$path")")
            echo "<Component Id=\"$(wix_id c "$path")\" Guid=\"*\" Win64=\"yes\">"
            echo "<File Id=\"$(wix_id f "$path")\" Name=\"$(xml "$name")\" Source=\"$(xml "stage/$path")\" KeyPath=\"yes\"/>"
            echo "</Component>"
        fi
    done < <(find "$stage/$dir" -mindepth 1 -maxdepth 1 | LC_ALL=C sort)
}
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>'
    echo '<DirectoryRef Id="INSTALLDIR">'
    folder ""
    echo '</DirectoryRef>'
    echo '<ComponentGroup Id="StagedFiles">'
    printf '<ComponentRef Id="%s"/>\n' "${components[@]}"
    echo '</ComponentGroup>'
    echo '</Fragment></Wix>'
} > "$work/files.wxs"

# The values of this build; through a file, as wixl takes only ASCII on its command line.
cat > "$work/product.wxi" <<EOF
<?xml version="1.0" encoding="utf-8"?>
<Include>
  <?define Version = "$version"?>
  <?define ProductCode = "$product_code"?>
  <?define Publisher = "$(xml "$(field PUBLISHER)")"?>
  <?define Url = "$(xml "$(field URL)")"?>
  <?define Icon = "teplomery.ico"?>
</Include>
EOF

# libmsi 0.101 writes the tables' strings in the code page of WINDOWS_LANGUAGE
# (crashing on a character that page lacks) and records none, so that Windows
# would read them in the PC's own; Central European holds the ě, and is then
# recorded as the package's.
export WINDOWS_LANGUAGE=cs
printf '\n\n1250\t_ForceCodepage\n' > "$work/_ForceCodepage.idt"
printf '%s\t%s\t%s\n' Feature_ Level Condition s38 i2 S255 Condition Feature_ Level \
    DesktopShortcut 1 'DESKTOPSHORTCUT = 1' > "$work/Condition.idt"

# wixl drops what it does not understand with a warning and still succeeds,
# so any message from it fails the build.
rm -f "$output"
if ! wixl -a x64 -I "$work" -o "$partial" "$here/teplomery.wxs" "$work/files.wxs" > "$work/wixl.log" 2>&1 \
    || [ -s "$work/wixl.log" ]; then
    cat "$work/wixl.log" >&2
    echo "msi.sh: wixl failed or printed the above; the package is not made" >&2
    exit 1
fi
msibuild "$partial" -i "$work/_ForceCodepage.idt" -i "$work/Condition.idt"
bash "$here/sign.sh" "$partial"
mv -f "$partial" "$output"
echo "Built $output ($(du -h "$output" | cut -f1), version $version, ProductCode {$product_code})"
