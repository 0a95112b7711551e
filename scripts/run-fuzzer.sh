#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from the seed
# directories given and from the target's regression inputs. An input that
# makes it fail (a crash, a hang of more than 10 s, a sanitizer finding, an
# output the target's check refuses) is copied to
# tests/data/fuzz-regressions/NAME, which the test suite reads: commit it
# with the fix. Exits non-zero then. Inputs are cut to MAX_LEN bytes: small
# inputs run thousands of times a second, and the reader's paths all show
# in a few hundred bytes; large drawings are the regression tests' part.
#   run-fuzzer.sh TARGET NAME SECONDS MAX_LEN [SEED_DIR...]
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
name=$2
seconds=$3
max_len=$4
shift 4
regressions=tests/data/fuzz-regressions/$name
work=build/fuzz/run/$name
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
  -print_final_stats=1 -artifact_prefix="$work/artifacts/")
[ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")

if "$target" "${options[@]}" "$work/corpus" "$regressions" "$@" > "$work/log" 2>&1; then
  units=$(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}')
  echo "fuzz $name: $units inputs in ${seconds} s ($((units / seconds)) a second), no failure"
  exit 0
fi
tail -n 60 "$work/log"
for input in "$work"/artifacts/*; do
  [ -e "$input" ] || continue
  case "$(basename "$input")" in slow-unit-*) continue ;; esac
  cp "$input" "$regressions/"
  echo "fuzz $name: failing input kept as $regressions/$(basename "$input")"
done
echo "fuzz $name: FAILED (log: $work/log)"
exit 1
