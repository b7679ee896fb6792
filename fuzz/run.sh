#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them for a while.
#
#   fuzz/run.sh <seconds per target> [target ...]
#
# Every target starts from a copy of its seed corpus (fuzz/corpus/<target>/, so the
# repository is not written) plus the crashes kept in fuzz/regressions/<target>/. A crash,
# leak, time-out or out-of-memory stop fails the run, and the input that caused it is
# copied to fuzz/regressions/<target>/, where the replay test of the normal suite picks it
# up. Environment: FUZZ_BUILD_DIR (default build/fuzz), FUZZ_RSS_LIMIT_MB (default 2048).
set -uo pipefail

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 <seconds per target> [target ...]" >&2
  exit 2
fi
seconds=$1
shift

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
rss_limit=${FUZZ_RSS_LIMIT_MB:-2048}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVOXEL_BUILD_FUZZERS=ON -DTARVOXEL_BUILD_TESTS=OFF -DTARVOXEL_BUILD_CLI=OFF \
  -DTARVOXEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null || exit 1
cmake --build "$build" || exit 1

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for exe in "$build"/bin/fuzz_*; do
    [[ -x $exe ]] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvoxel-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
# libFuzzer takes one dictionary; the targets that see both formats get both.
cat "$here/edifact.dict" "$here/xml.dict" >"$work/both.dict"

failed=()
for target in "${targets[@]}"; do
  exe=$build/bin/fuzz_$target
  if [[ ! -x $exe ]]; then
    echo "no fuzz target '$target'" >&2
    failed+=("$target")
    continue
  fi
  case $target in
    parse_xml) max_len=8192 dict=$here/xml.dict ;;
    validate_document | ffi) max_len=8192 dict=$work/both.dict ;;
    *) max_len=4096 dict=$here/edifact.dict ;;
  esac
  corpus=$work/$target/corpus
  artifacts=$work/$target/artifacts/
  mkdir -p "$corpus" "$artifacts"
  cp -R "$here/corpus/$target/." "$corpus/" 2>/dev/null
  regressions=$here/regressions/$target
  mkdir -p "$regressions"

  echo "== $target: ${seconds}s, max_len $max_len"
  "$exe" -max_total_time="$seconds" -max_len="$max_len" -dict="$dict" -timeout=10 \
    -rss_limit_mb="$rss_limit" -artifact_prefix="$artifacts" -print_final_stats=1 \
    "$corpus" "$regressions" >"$work/$target/log" 2>&1
  status=$?
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target/log" || true
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "!! $target failed with status $status; last lines of its log:"
    tail -n 40 "$work/$target/log"
    for f in "$artifacts"*; do
      [[ -f $f ]] || continue
      cp "$f" "$regressions/"
      echo "!! kept $(basename "$f") in fuzz/regressions/$target/"
    done
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: ${targets[*]}"
