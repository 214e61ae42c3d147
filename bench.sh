#!/usr/bin/env bash
# ./bench.sh [FIGURE...]: builds the release preset and runs the benchmarks producing the named
# figures (all when none is named). The output ends with one "name: value" line per figure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release --target kestrel-bench kestrel-factory >/dev/null
exec build/release/bench/kestrel-bench "$@"
