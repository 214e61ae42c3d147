#!/usr/bin/env bash
# Set-up, the dev build (warnings as errors), then every test through CTest: each test in a process of
# its own, and each test binary once whole in one process (the `whole` label), so a test that leaves
# state behind for the next one fails the suite.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
