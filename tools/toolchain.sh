# Sourced by the toolchain scripts of tools/windows and tools/web: the steps
# that build a toolchain from Debian's source packages, each done once.
# The script sets work (the folder of sources, build trees and stamps),
# patches (the folder of its patches, one folder per source package) and
# host_packages before it calls these.

apt() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # One installer at a time, however many set-ups run at once.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" flock /tmp/teplomery-apt.lock apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# step NAME COMMAND...: runs the command unless NAME has already finished.
step() {
    local name=$1
    shift
    if [ -e "$work/stamps/$name" ]; then
        echo "== $name: done before"
        return 0
    fi
    echo "== $name: $(date -u +%H:%M:%S)"
    local start=$SECONDS
    "$@"
    local took=$((SECONDS - start))
    printf '%-24s %5d s  (%s)\n' "$name" "$took" "$(date -u +%FT%TZ)" >> "$work/steps.log"
    touch "$work/stamps/$name"
    echo "== $name: finished in $took s"
}

install_packages() {
    local missing=()
    for package in "${host_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local start=$SECONDS
        apt update -qq
        apt install -y -qq --no-install-recommends "${missing[@]}"
        printf '%-24s %5d s  (%s)\n' packages $((SECONDS - start)) "$(date -u +%FT%TZ)" >> "$work/steps.log"
    fi
}

# apt-get source needs deb-src entries for the archive the machine already uses.
enable_sources() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${sudo[@]}" tee /etc/apt/sources.list.d/teplomery-deb-src.sources > /dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/teplomery-deb-src.list > /dev/null
    fi
    apt update -qq
}

# fetch_sources PACKAGE...: the same upstream versions as the host's.
fetch_sources() {
    enable_sources
    cd "$work/src"
    apt-get source -qq "$@"
}

source_dir() { # the unpacked directory of a Debian source package
    find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# Applies $patches/NAME/*.patch to the unpacked source of NAME.
apply_patches() {
    local name=$1 dir
    dir=$(source_dir "$name")
    for patch_file in "$patches/$name"/*.patch; do
        [ -e "$patch_file" ] || continue
        # One that went in before a broken run is not applied twice.
        if patch -d "$dir" -p1 --reverse --dry-run --force --silent < "$patch_file" > /dev/null 2>&1; then
            echo "   $(basename "$patch_file"): applied before"
            continue
        fi
        echo "   $(basename "$patch_file")"
        patch -d "$dir" -p1 --forward --batch < "$patch_file"
    done
}
