#!/usr/bin/env bash
# Sets up and builds Vantrel, then starts it with data/ as its working directory.
# Only the program and its decoder module are built, not the tests and the
# benchmarks (scripts/test.sh builds those).
set -euo pipefail
cd "$(dirname "$0")/.."
VANTREL_BUILD_TARGETS="vantrel vantrel_decoder vantrel_quick_decoder" scripts/setup.sh
cd data
exec ../build/vantrel
