#!/usr/bin/env bash
# Installs with apt-get the Debian packages that the build, the program and the tests need,
# skipping those already present. Used by run.sh and test.sh.
set -euo pipefail

PAQUETES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
    libqt6sql6-sqlite libqt6sql6-odbc unixodbc-dev
    unixodbc tdsodbc libsqliteodbc
    libgl-dev libsqlite3-dev sqlite3
    libgtest-dev googletest
    python3 python3-openpyxl libxlsxwriter-dev poppler-utils libqrencode-dev zbar-tools
    qt6-translations-l10n fonts-dejavu-core socat libcurl4-openssl-dev
    python3-aiosmtpd python3-pyftpdlib
    xvfb xauth libxcb1-dev
)

faltan=()
for p in "${PAQUETES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        faltan+=("$p")
    fi
done

if [ ${#faltan[@]} -gt 0 ]; then
    echo "Instalando: ${faltan[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
