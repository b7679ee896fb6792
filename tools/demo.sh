#!/usr/bin/env bash
# Builds tarvoxel-cli and runs the main jobs on the built-in INVOIC sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh >/dev/null
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOXEL_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target tarvoxel-cli >/dev/null
cli=build/demo/bin/tarvoxel-cli
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cli" preset invoic_d96a -o "$out/invoic.edi"
echo "-- validate";      "$cli" validate "$out/invoic.edi"
echo "-- parse-edifact"; "$cli" parse-edifact "$out/invoic.edi"
echo "-- gen-contrl";    "$cli" gen-contrl "$out/invoic.edi"
echo "-- to-lumabrisk";  "$cli" to-lumabrisk "$out/invoic.edi"; echo
