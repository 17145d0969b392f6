#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; changes nothing.
# Exits non-zero and lists the offending places when one is not. Needs clang-format 14 (Debian's
# clang-format-14 package, which scripts/deps.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-}
if [ -z "$CLANG_FORMAT" ]; then
  for c in clang-format-14 clang-format; do
    if command -v "$c" >/dev/null; then CLANG_FORMAT=$c; break; fi
  done
fi
if [ -z "$CLANG_FORMAT" ] || ! "$CLANG_FORMAT" --version | grep -q "version 14\."; then
  echo "check-format: clang-format 14 is needed (apt-get install clang-format-14)" >&2
  exit 2
fi
mapfile -d '' files < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ files tracked"
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" --dry-run -Werror --style=file; then
  echo "check-format: the files above are not formatted; run $CLANG_FORMAT -i on them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
