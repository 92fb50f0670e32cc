#!/usr/bin/env bash
# The tree follows .clang-format: every C++ file git tracks is already formatted.
# Fix a failure with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
# (key-row and layout tables stay between "clang-format off/on", one row per key).
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian package clang-format)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
out=$(printf '%s\0' "${files[@]}" | xargs -0 -P8 -n16 clang-format --style=file --dry-run -Werror 2>&1) || {
    echo "not formatted by .clang-format (run clang-format -i on them):"
    grep -o '^[^:]*:[0-9]*' <<<"$out" | sort -u -t: -k1,1 | sed 's/^/  /'
    exit 1
}
echo "${#files[@]} files follow .clang-format"
