#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says;
# exits non-zero and names the files on drift. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "no C++ files found" >&2
  exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" --dry-run -Werror --style=file
echo "${#files[@]} files formatted as .clang-format says"
