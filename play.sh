#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to the game (e.g. "sim --matches 5").
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec build/release/app/pitchside "$@"
