#!/usr/bin/env bash
# Installs what is missing (Debian packages), then configures and builds the
# native and win32 builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libpng-dev pkg-config
          clang libclang-rt-14-dev
          g++-mingw-w64-i686 binutils-mingw-w64-i686 ffmpeg imagemagick assimp-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset native
cmake --build --preset native
cmake --preset win32
cmake --build --preset win32
