#!/usr/bin/env bash
# Sets up and builds Vantrel, then starts it with data/ as its working directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd data
exec ../build/vantrel
