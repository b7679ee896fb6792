#!/usr/bin/env bash
# Runs every file under a directory through every command of tarvoxel-cli and reports any
# answer that is not orderly: a signal, a status other than 0, 1 or 2, a time-out, or
# output that should be UTF-8 JSON and is not. Nothing is written to the directory.
#
#   fuzz/try_corpora.sh <path to tarvoxel-cli> <directory>
#
# A tarvoxel-cli built with sanitizers (for example in the fuzz build with
# -DTARVOXEL_BUILD_CLI=ON) also turns memory errors and undefined behaviour into reports.
#
# Exits 0 when every run was orderly, 1 otherwise, 2 on a usage error.
set -uo pipefail

if [[ $# -ne 2 || ! -x $1 || ! -d $2 ]]; then
  echo "usage: $0 <tarvoxel-cli> <directory>" >&2
  exit 2
fi
cli=$1
dir=$2
limit=${TRY_TIMEOUT_SECONDS:-120}
# A sanitizer build must not report its findings with status 1, which is orderly here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=99}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-exitcode=98:print_stacktrace=1}

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvoxel-try.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each command line, with FILE standing for the input.
commands=(
  "validate FILE"
  "validate-bdew FILE"
  "validate-bdew FILE --date 2024-06-30"
  "parse-edifact FILE"
  "gen-contrl FILE"
  "gen-aperak FILE"
  "to-lumabrisk FILE"
  "gen-contrl FILE -o $work/out.edi"
)

utf8_json_ok() {
  # One line of JSON, valid UTF-8: iconv refuses invalid bytes.
  [[ ! -s $1 ]] && return 0
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || return 1
  [[ $(head -c 1 "$1") == "{" ]]
}

runs=0
bad=0
declare -A statuses=()
while IFS= read -r -d '' file; do
  for line in "${commands[@]}"; do
    # The template is split at its spaces; the path is handed over whole.
    args=()
    for w in $line; do
      if [[ $w == FILE ]]; then args+=("$file"); else args+=("$w"); fi
    done
    timeout --kill-after=5 "$limit" "$cli" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
    status=$?
    runs=$((runs + 1))
    statuses[$status]=$((${statuses[$status]:-0} + 1))
    problem=""
    if [[ $status -eq 124 || $status -eq 137 ]]; then
      problem="timed out after ${limit}s"
    elif [[ $status -gt 128 ]]; then
      problem="killed by signal $((status - 128))"
    elif [[ $status -gt 2 ]]; then
      problem="exit status $status"
    elif [[ $status -eq 2 && ! -s $work/stderr ]]; then
      problem="status 2 without an error line"
    elif [[ $status -eq 2 ]] && ! head -n 1 "$work/stderr" | grep -q '^error: '; then
      problem="status 2 with stderr: $(head -c 200 "$work/stderr")"
    elif [[ ${args[0]} =~ ^(validate|validate-bdew|parse-edifact|to-lumabrisk)$ && $status -ne 2 ]] &&
      ! utf8_json_ok "$work/stdout"; then
      problem="output is not UTF-8 JSON"
    fi
    if [[ -n $problem ]]; then
      bad=$((bad + 1))
      echo "NOT ORDERLY: ${args[*]}: $problem"
      head -c 300 "$work/stderr" | sed 's/^/    stderr: /'
    fi
  done
done < <(find "$dir" -type f -print0 | sort -z)

summary=""
for s in $(printf '%s\n' "${!statuses[@]}" | sort -n); do summary+=" status $s: ${statuses[$s]};"; done
echo "$runs runs,$summary not orderly: $bad"
[[ $bad -eq 0 ]]
