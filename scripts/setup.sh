#!/usr/bin/env bash
# Installs the Debian packages Vantrel needs (only those missing), then
# configures and builds it into build/: everything, or only the targets named
# in VANTREL_BUILD_TARGETS. Usage: scripts/setup.sh [extra packages...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libqcustomplot-dev libvips-dev libjpeg-dev libpng-dev libgif-dev qt6-pdf-dev libfontconfig-dev
  fonts-liberation2 libgtest-dev qt6-translations-l10n
  "$@"
)

scripts/install_missing.sh "${packages[@]}"

build_dir=${VANTREL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${VANTREL_BUILD_TYPE:-RelWithDebInfo} ${VANTREL_CMAKE_ARGS:-}
targets=()
for target in ${VANTREL_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
