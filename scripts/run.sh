#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests and benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target pemrin
exec build/bin/pemrin "$@"
