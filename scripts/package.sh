#!/usr/bin/env bash
# Builds the Debian package hollowtail_VERSION_amd64.deb in the checkout's root, from a
# release build in build-package installed under /usr, and checks it with lintian.
#   scripts/package.sh [BUILD_DIR]
# Install it with `sudo apt-get install ./hollowtail_*.deb`, remove it with
# `sudo apt-get remove hollowtail`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-package}

bash scripts/setup.sh
# Only the package needs these: dpkg-shlibdeps (the dependencies) and lintian.
packaging=(dpkg-dev lintian)
missing=()
for p in "${packaging[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing the packaging tools: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's hardening flags, as a package built by its tools would have them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Debian's layout for games: /usr/games, /usr/share/games/hollowtail.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DHT_CONTENT_INSTALL_DIR=share/games/hollowtail \
  -DHT_BUILD_TESTS=OFF -DHT_BUILD_BENCH=OFF -DHT_ALLOW_CHEATS=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j "${HT_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB)

version=$(sed -n 's/^project(Hollowtail VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="hollowtail_${version}_$(dpkg --print-architecture).deb"
cp "$build/$deb" "$root/$deb"
echo "Checking $deb with lintian..."
# Errors fail the package; the warnings kept are listed in the README.
lintian --fail-on error "$root/$deb"
echo "Built $root/$deb"
