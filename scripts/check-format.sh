#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format (with the committed
# .clang-format) makes of it. Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: every file matches .clang-format"
