#!/usr/bin/env bash
# Set-up, the release build, then the game: a window where a display exists, otherwise ten
# minutes of game time headless with the built-in player and a summary of what happened. The log
# is quieted to warnings; arguments go to the game and win over these defaults
# (./run.sh --seconds 30, ./run.sh --log-level info). ./run.sh --new starts a fresh game in a new
# folder and leaves the earlier save alone.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release
game=build/release/kestrel-factory
data="${KESTREL_DATA_DIR:-$PWD/build/release/save}"
args=()
for arg in "$@"; do
  if [ "$arg" = "--new" ]; then
    data="$PWD/build/release/save-$(date -u +%Y%m%d-%H%M%S)"
  else
    args+=("$arg")
  fi
done
set -- ${args[@]+"${args[@]}"}
for ((i = 1; i <= $#; i++)); do
  if [ "${!i}" = "--data-dir" ] && [ "$i" -lt "$#" ]; then
    next=$((i + 1))
    data="${!next}"
  fi
done
mkdir -p "$data"
if [ -f "$data/settings.db" ]; then
  echo "Continuing the earlier save in $data (./run.sh --new starts a fresh game beside it)."
else
  echo "Starting a new game; it is saved in $data."
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" --log-level warn --data-dir "$data" "$@"
fi
exec "$game" --headless --accept-privacy --autoplay --seconds 600 --log-level warn --data-dir "$data" "$@"
