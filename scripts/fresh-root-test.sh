#!/usr/bin/env bash
# Installs the package that scripts/package.sh built into a fresh Debian 12 root (debootstrap,
# minbase variant), runs `hollowtail --headless --seconds 5`, `hollowtail --version` and
# `man hollowtail` there, removes the package again and checks that nothing of it stays.
# Prints the time and size of each step. Needs root and the Debian mirror; it downloads about
# 100 MB and takes minutes, so CI does not run it.
#   scripts/fresh-root-test.sh [DEB] [ROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls -t hollowtail_*_amd64.deb | head -1)}")
root=${2:-/tmp/hollowtail-fresh-root}
mirror=${HT_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root-test.sh needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

step() { awk -v a="$2" -v b="$3" -v what="$1" 'BEGIN { printf "%-36s %6.1f s\n", what, b - a }'; }
now() { date +%s.%N; }

cleanup() {
  umount -l "$root/proc" 2>/dev/null || true
  umount -l "$root/dev/pts" 2>/dev/null || true
  umount -l "$root/dev" 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$root"
t0=$(now)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
t1=$(now)
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root \
  DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)

in_root apt-get update -q >/dev/null
t2=$(now)
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$root.install.log" 2>&1 ||
  { tail -20 "$root.install.log"; exit 1; }
t3=$(now)
in_root hollowtail --version
in_root hollowtail --headless --seconds 5 2>&1 | tail -1
t4=$(now)
added=$(in_root dpkg-query -W -f='${Package}\n' | sort | comm -13 <(echo "$before") - | wc -l)
size=$(in_root dpkg-query -W -f='${Installed-Size}' hollowtail)
# A minimal root has no man; a person's system has.
in_root apt-get install -y -q --no-install-recommends man-db >/dev/null 2>&1
in_root man -w hollowtail
in_root man -w hollowtail-save
in_root sh -c 'man hollowtail 2>/dev/null | grep -q -- "--headless"'

in_root apt-get remove -y -q hollowtail >/dev/null
t5=$(now)
left=$(in_root sh -c 'ls -d /usr/games/hollowtail /usr/share/games/hollowtail /usr/lib/*/hollowtail \
  /usr/share/applications/*hollowtail* 2>/dev/null' || true)
if [ -n "$left" ]; then
  echo "left behind after removal: $left" >&2
  exit 1
fi

echo
step "debootstrap (minbase bookworm)" "$t0" "$t1"
step "apt-get install ./$(basename "$deb")" "$t2" "$t3"
step "hollowtail --headless --seconds 5" "$t3" "$t4"
step "apt-get remove hollowtail" "$t4" "$t5"
echo "packages the install added: $added (hollowtail and its dependencies)"
echo "hollowtail installed size: ${size} KiB"
echo "the package installs, runs headless and removes cleanly in a fresh Debian 12 root"
