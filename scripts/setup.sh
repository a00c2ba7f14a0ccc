#!/usr/bin/env bash
# Installs the Debian packages Hollowtail needs to build, test and play.
# Idempotent: prints nothing and installs nothing when everything is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 python3-matplotlib
  clang libclang-rt-14-dev clang-format
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libcli11-dev libtsl-ordered-map-dev
  libssl-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libtinygltf-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "Hollowtail needs these Debian packages: ${missing[*]}" >&2
    echo "This user cannot install them (not root, and there is no sudo). Install them as root with:" >&2
    echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
    echo "and run this command again." >&2
    exit 1
  fi
fi
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
echo "Updating the package lists..."
"${sudo[@]}" apt-get update -q
echo "Installing..."
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "Installed: ${missing[*]}"
