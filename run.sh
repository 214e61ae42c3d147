#!/usr/bin/env bash
# Set-up, the release build, then the game: a window where a display exists, otherwise ten
# minutes of game time headless with a summary of what happened. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release
game=build/release/kestrel-factory
data="${KESTREL_DATA_DIR:-$PWD/build/release/save}"
mkdir -p "$data"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" --data-dir "$data" "$@"
fi
exec "$game" --headless --accept-privacy --autoplay --seconds 600 --data-dir "$data" "$@"
