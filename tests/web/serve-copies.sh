#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Teploměry developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's lines for nginx and Apache, on the real servers: each sends a
# file's brotli copy to a browser that takes brotli, its gzip copy to one that
# takes gzip only, and the file itself otherwise, always with the file's own
# type and the security headers. nginx comes from Debian's packages unpacked
# here when it is not installed, since installing it starts a server on port 80.
#
#   bash serve-copies.sh README WORK_FOLDER
# Exits 77 (a skip) when a server cannot be had.
set -euo pipefail
readme=$1
work=$2
rm -rf "$work"
mkdir -p "$work/www/teplomery" "$work/logs"
chmod 755 "$work" "$work/www" "$work/www/teplomery"
site=$work/www/teplomery
skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in curl brotli gzip; do
    command -v "$tool" > /dev/null || skip "$tool is not installed"
done

# A site of each kind of file the page has, with their copies.
for line in $(seq 400); do echo "<p>line $line of the page</p>"; done > "$site/index.html"
for line in $(seq 400); do echo "const line$line = $line;"; done > "$site/page.js"
for line in $(seq 400); do echo "#line$line { top: ${line}px; }"; done > "$site/page.css"
head -c 200000 /dev/urandom | base64 > "$site/teplomery.wasm"
for file in "$site"/*; do
    gzip -9 -k -n "$file"
    brotli -q 11 -k "$file"
done
chmod -R a+rX "$work/www"

# The indented block of the README from the line that starts with $1 to the
# first line, at the same indentation, that is $2; the site's folder here.
block() {
    awk -v first="$1" -v last="$2" '
        index($0, first) == 1 { on = 1 }
        on { print }
        on && $0 == last { exit }' "$readme" | sed "s|/var/www/html|$work/www|"
}
nginx_lines=$(block "    location /teplomery/ {" "    }")
apache_lines=$(block "    <Directory /var/www/html/teplomery>" "    </Directory>")
# The security policy that both send, as the nginx lines give it.
policy=$(sed -n 's/^ *add_header Content-Security-Policy "\(.*\)" always;$/\1/p' <<< "$nginx_lines")
if [ -z "$nginx_lines" ] || [ -z "$apache_lines" ] || [ -z "$policy" ]; then
    echo "FAIL: the README's server lines are not where expected"
    exit 1
fi

free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 20000))
        (echo > "/dev/tcp/127.0.0.1/$port") 2> /dev/null || { echo "$port"; return; }
    done
}

# An installed nginx comes with its mime.types (nginx-common); an unpacked
# one takes it from the same package.
nginx=$(command -v nginx || true)
modules=/usr/lib/nginx/modules
mime_types=/etc/nginx/mime.types
if [ -z "$nginx" ] || [ ! -e "$modules/ngx_http_brotli_static_module.so" ] || [ ! -e "$mime_types" ]; then
    download_log=$work/logs/download.log
    (cd "$work" && apt-get download -qq nginx nginx-common libnginx-mod-http-brotli-static) > "$download_log" 2>&1 ||
        skip "nginx could not be downloaded: $(grep -v '^W: Download is performed unsandboxed' "$download_log")"
    for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$work/nginx"; done
    nginx=$work/nginx/usr/sbin/nginx
    modules=$work/nginx/usr/lib/nginx/modules
    mime_types=$work/nginx/etc/nginx/mime.types
fi
for file in "$nginx" "$modules/ngx_http_brotli_static_module.so" "$mime_types"; do
    [ -e "$file" ] || { echo "FAIL: no $file in nginx's packages"; exit 1; }
done
[ -e /usr/lib/apache2/modules/mod_rewrite.so ] || skip "Apache is not installed (Debian package apache2-bin)"

nginx_port=$(free_port)
cat > "$work/nginx.conf" << EOF
load_module $modules/ngx_http_brotli_static_module.so;
daemon off;
pid $work/nginx.pid;
error_log $work/logs/nginx-error.log;
events {}
http {
    include $mime_types;
    access_log off;
    client_body_temp_path $work; proxy_temp_path $work; fastcgi_temp_path $work;
    uwsgi_temp_path $work; scgi_temp_path $work;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/www;
$nginx_lines
    }
}
EOF

apache_port=$(free_port)
cat > "$work/apache.conf" << EOF
ServerRoot $work
PidFile $work/apache.pid
ErrorLog $work/logs/apache-error.log
Listen 127.0.0.1:$apache_port
ServerName localhost
$([ "$(id -u)" = 0 ] && printf 'User www-data\nGroup www-data\n')
LoadModule mpm_event_module /usr/lib/apache2/modules/mod_mpm_event.so
LoadModule authz_core_module /usr/lib/apache2/modules/mod_authz_core.so
LoadModule mime_module /usr/lib/apache2/modules/mod_mime.so
LoadModule dir_module /usr/lib/apache2/modules/mod_dir.so
LoadModule rewrite_module /usr/lib/apache2/modules/mod_rewrite.so
LoadModule headers_module /usr/lib/apache2/modules/mod_headers.so
TypesConfig /etc/mime.types
DirectoryIndex index.html
DocumentRoot $work/www
<Directory $work/www>
    Require all granted
</Directory>
$apache_lines
EOF

"$nginx" -c "$work/nginx.conf" -p "$work" 2> "$work/logs/nginx-start.log" &
nginx_pid=$!
/usr/sbin/apache2 -f "$work/apache.conf" -DFOREGROUND 2> "$work/logs/apache-start.log" &
apache_pid=$!
# Either server may have ended already.
trap 'kill $nginx_pid $apache_pid 2> /dev/null || true; wait 2> /dev/null || true' EXIT

# Up within a minute, as a loaded machine starts them.
for server in "nginx $nginx_port $nginx_pid" "apache $apache_port $apache_pid"; do
    read -r name port pid <<< "$server"
    for try in $(seq 600); do
        curl -s -o /dev/null "http://127.0.0.1:$port/" && break
        if [ "$try" = 600 ] || ! kill -0 "$pid" 2> /dev/null; then
            echo "FAIL: $name is not answering on port $port:"
            cat "$work/logs/$name-start.log" "$work/logs/$name-error.log" 2> /dev/null
            exit 1
        fi
        sleep 0.1
    done
done

failures=0
check() { # SERVER PORT PATH FILE ACCEPT ENCODING TYPE
    local server=$1 port=$2 path=$3 file=$4 accept=$5 encoding=$6 type=$7 headers body sent
    headers=$work/headers
    body=$work/body
    if ! curl -sS -o "$body" -D "$headers" -H "Accept-Encoding: $accept" "http://127.0.0.1:$port/teplomery/$path"; then
        echo "FAIL: $server sent no answer for /teplomery/$path"
        failures=$((failures + 1))
        return
    fi
    sent=$(tr -d '\r' < "$headers" | awk -F': ' 'tolower($1) == "content-encoding" { print $2 }')
    local copy=$site/$file
    [ -z "$encoding" ] || copy=$copy.$([ "$encoding" = br ] && echo br || echo gz)
    if [ "$sent" != "$encoding" ] || ! cmp -s "$body" "$copy" ||
        ! tr -d '\r' < "$headers" | grep -qiEx "content-type: $type"; then
        echo "FAIL: $server, /teplomery/$path taking '$accept': encoding '$sent', expected '$encoding'," \
            "type $(tr -d '\r' < "$headers" | grep -i '^content-type' || echo none), expected $type"
        failures=$((failures + 1))
    fi
    if ! tr -d '\r' < "$headers" | grep -qixF "content-security-policy: $policy" ||
        ! tr -d '\r' < "$headers" | grep -qix "x-content-type-options: nosniff"; then
        echo "FAIL: $server, /teplomery/$path: not the README's security headers:"
        tr -d '\r' < "$headers" | grep -iE '^(content-security-policy|x-content-type-options):' || echo "(none)"
        failures=$((failures + 1))
    fi
}
for server in "nginx $nginx_port" "Apache $apache_port"; do
    read -r name port <<< "$server"
    for accept in "gzip, deflate, br" "gzip, deflate" "identity"; do
        case $accept in
            *br*) encoding=br ;;
            *gzip*) encoding=gzip ;;
            *) encoding= ;;
        esac
        check "$name" "$port" teplomery.wasm teplomery.wasm "$accept" "$encoding" "application/wasm"
        check "$name" "$port" page.js page.js "$accept" "$encoding" "(text|application)/javascript"
        check "$name" "$port" page.css page.css "$accept" "$encoding" "text/css(; ?charset=utf-8)?"
        check "$name" "$port" "" index.html "$accept" "$encoding" "text/html(; ?charset=utf-8)?"
    done
done
[ "$failures" = 0 ] || exit 1
echo "PASS: nginx and Apache send the copies and the security headers as the README sets them up"
