#!/usr/bin/env bash
# Sets up and builds Vantrel, then runs the whole test suite: core tests,
# widget tests on the offscreen platform, and the real-process and real X
# server (Xvfb) tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xauth x11-utils imagemagick xdotool
ctest --test-dir build --output-on-failure -j2 --timeout 900
