#!/usr/bin/env bash
# Cross builds: Linux i386 (g++-multilib, -m32) and Windows x86-64 (mingw-w64, tests under
# wine). Installs what they need, configures, builds and tests both, and checks that each
# build of tarvoxel_ffi exports exactly the names of ffi/exports.txt.
#
#   .ci/cross.sh [i386] [mingw64]       (both when no target is named)
#
# Build directories default to the presets' (build/i386, build/mingw64); set
# TARVOXEL_I386_BUILD_DIR / TARVOXEL_MINGW_BUILD_DIR to use others. Words in
# TARVOXEL_CMAKE_ARGS are added to both configure steps.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(i386 mingw64)
jobs=$(nproc 2>/dev/null || echo 4)
read -r -a extra_args <<<"${TARVOXEL_CMAKE_ARGS:-}"

# --- packages -----------------------------------------------------------------------
packages=(cmake ninja-build googletest binutils)
for t in "${targets[@]}"; do
  case "$t" in
    i386) packages+=(g++-multilib valgrind) ;;
    mingw64) packages+=(g++-mingw-w64-x86-64-posix wine wine64) ;;
    *) echo "cross.sh: unknown target '$t' (i386, mingw64)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "== installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=120 update
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends "${missing[@]}"
fi

i386_emulated=0
# Some kernels (VMs) have IA-32 emulation switched off: then the i386 tests run under
# qemu-i386, which the i386 toolchain file picks up by itself.
if [[ " ${targets[*]} " == *" i386 "* ]]; then
  probe_dir=$(mktemp -d)
  echo 'int main(void) { return 0; }' >"$probe_dir/probe.c"
  gcc -m32 "$probe_dir/probe.c" -o "$probe_dir/probe"
  if ! "$probe_dir/probe" 2>/dev/null; then
    i386_emulated=1
    if ! command -v qemu-i386 >/dev/null; then
      echo "== this host cannot run 32-bit programs: installing qemu-user"
      sudo=()
      [ "$(id -u)" -ne 0 ] && sudo=(sudo)
      "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=120 install -y --no-install-recommends qemu-user
    fi
  fi
  rm -rf "$probe_dir"
fi

check_exports() {  # mode tool library
  cmake -DMODE="$1" -DTOOL="$2" -DLIBRARY="$3" -DEXPECTED="$root/ffi/exports.txt" \
        -P "$root/ffi/check_exports.cmake"
}

# --- Linux i386 -----------------------------------------------------------------------
build_i386() {
  local dir=${TARVOXEL_I386_BUILD_DIR:-$root/build/i386}
  echo "== i386: $dir"
  cmake --preset i386 -B "$dir" "${extra_args[@]}"
  cmake --build "$dir" -j "$jobs"
  local lib="$dir/ffi/libtarvoxel_ffi.so"
  readelf -h "$lib" | grep -q "Class:[[:space:]]*ELF32" || { echo "cross.sh: $lib is not 32-bit" >&2; exit 1; }
  check_exports nm nm "$lib"
  # Under qemu-i386 the build leaves the command-line tests out by itself.
  if [ "$i386_emulated" = 1 ]; then echo "== i386 under qemu-i386: command-line tests left out"; fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# --- Windows x86-64 under wine ----------------------------------------------------------
build_mingw64() {
  local dir=${TARVOXEL_MINGW_BUILD_DIR:-$root/build/mingw64}
  echo "== mingw64: $dir"
  # A fresh, headless prefix with a persistent server, so each test costs milliseconds.
  # The build needs it too: test discovery runs the test programs.
  export WINEPREFIX="$dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  trap 'wineserver -k || true' EXIT
  wineboot -i >/dev/null 2>&1 || true
  cmake --preset mingw64 -B "$dir" "${extra_args[@]}"
  cmake --build "$dir" -j "$jobs"
  local dll="$dir/bin/tarvoxel_ffi.dll"
  check_exports objdump x86_64-w64-mingw32-objdump "$dll"
  # Only system DLLs may be imported: the C and C++ runtimes are linked in.
  local imports
  imports=$(x86_64-w64-mingw32-objdump -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  echo "tarvoxel_ffi.dll imports: $(echo $imports)"
  if echo "$imports" | grep -Eqv '^(kernel32|msvcrt|api-ms-win-.*)\.dll$'; then
    echo "cross.sh: tarvoxel_ffi.dll needs a DLL that Windows does not ship" >&2; exit 1
  fi

  ctest --test-dir "$dir" --output-on-failure -j 4
  wineserver -k || true
  trap - EXIT
}

for t in "${targets[@]}"; do
  "build_$t"
done
echo "== cross builds passed: ${targets[*]}"
