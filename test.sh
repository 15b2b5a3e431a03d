#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
# The libraries form no cycle and link only what they use.
python3 scripts/capas.py
scripts/compilar.sh
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
