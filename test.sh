#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: headless, save the window tests that
# take pictures, which run on a private X server (Xvfb, 1280×720) as a desk shows them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
# The libraries form no cycle and link only what they use.
python3 scripts/capas.py
scripts/compilar.sh
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

# The private display: a free number chosen by the server, a cookie only this run knows,
# the server stopped when the run ends.
privado=$(mktemp -d)
xvfb_pid=
terminar() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$privado"
}
trap terminar EXIT
export XAUTHORITY="$privado/Xauthority"
: >"$XAUTHORITY"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$privado/pantalla"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$privado/pantalla" 2>"$privado/xvfb.log" &
xvfb_pid=$!
numero=
read -r numero <"$privado/pantalla" || true
if [ -z "$numero" ]; then
    echo "No se pudo iniciar Xvfb:" >&2
    cat "$privado/xvfb.log" >&2
    exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$numero" MIT-MAGIC-COOKIE-1 "$cookie"
export DISPLAY=":$numero"
# A picture test that finds no display fails instead of being skipped.
export QV_EXIGIR_PANTALLA=1

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
