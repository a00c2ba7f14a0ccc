#!/usr/bin/env bash
# Formats our C++ sources with the repository's .clang-format.
# Usage: scripts/format.sh          rewrite the files in place
#        scripts/format.sh --check  list the files that differ and fail (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! clang-format --dry-run -Werror "${files[@]}" 2>"$log"; then
    grep -aoE '^[^ :]+:[0-9]+:[0-9]+: ' "$log" | cut -d: -f1 | sort -u | sed 's/^/needs formatting: /'
    echo "Some files are not formatted: run scripts/format.sh"
    exit 1
  fi
  echo "Formatting: ${#files[@]} files match .clang-format"
else
  clang-format -i "${files[@]}"
fi
