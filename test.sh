#!/usr/bin/env bash
# Set-up, the dev build (warnings as errors), then every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
