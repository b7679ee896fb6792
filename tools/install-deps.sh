#!/usr/bin/env bash
# Installs what building and testing Tarvoxel needs on a Debian machine (run as root).
set -euo pipefail
pkgs=(cmake ninja-build g++ libgtest-dev googletest libbenchmark-dev valgrind clang libclang-rt-14-dev time)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get -o DPkg::Lock::Timeout=120 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends "${missing[@]}"
fi
