#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database on first run and opens the
# program on it as the demo user.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
scripts/compilar.sh

export COBRANZAS_HOME="${COBRANZAS_HOME:-$HOME/.local/share/CobranzasReparto}"
mkdir -p "$COBRANZAS_HOME/datos"
# The databases hold every user's password: the folder and its files are the owner's alone.
chmod 700 "$COBRANZAS_HOME/datos"
if [ ! -f "$COBRANZAS_HOME/datos/REPARTO.db" ]; then
    build/bin/crear_bd --demo "$COBRANZAS_HOME/datos/REPARTO.db" db
fi
if [ ! -f "$COBRANZAS_HOME/datos/XR_PLUMBOTEJIRA.db" ]; then
    build/bin/crear_bd "$COBRANZAS_HOME/datos/XR_PLUMBOTEJIRA.db" db
fi

chmod 600 "$COBRANZAS_HOME"/datos/*.db 2>/dev/null || true

exec build/bin/CobranzasReparto "@Server=; @DbName=REPARTO; @Usuario=DEMO; @Password=demo; @Caja=1;" "$@"
