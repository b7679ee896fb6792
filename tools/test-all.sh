#!/usr/bin/env bash
# Builds and runs every test: release and sanitizer builds, cross builds, fuzz replay and
# short fuzzing runs. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/install-deps.sh

echo "== release build and tests"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

corpora=../shared/corpora
if [ -d "$corpora" ]; then
  echo "== real-world documents through every command"
  bash fuzz/try_corpora.sh build/release/bin/tarvoxel-cli "$corpora"
fi

echo "== address and undefined-behaviour sanitizers"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== thread sanitizer: the library called from many threads at once"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target tarvoxel_ffi_thread_test
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/bin/tarvoxel_ffi_thread_test
echo "thread sanitizer: no race reported"

echo "== cross builds (Linux i386, Windows x86-64)"
bash .ci/cross.sh

echo "== fuzzing"
bash fuzz/run.sh "${TARVOXEL_FUZZ_SECONDS:-60}"
echo "== all tests passed"
