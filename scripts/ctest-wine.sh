#!/usr/bin/env bash
# Runs ctest with the test prefixes' wineservers and background services already up, so that
# no test process leaves them behind holding its output open. The prefixes of the tests run
# again in other languages (BUILD_DIR/wineprefix-LANGUAGE) start under their language.
# Usage: ctest-wine.sh BUILD_DIR [ctest arguments]
set -euo pipefail
build=$1; shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
prefixes=("$(realpath "$build/wineprefix")")
for prefix in "$build"/wineprefix-*; do
  [ -d "$prefix" ] && prefixes+=("$(realpath "$prefix")")
done
start_prefix() {
  local language=${1##*/wineprefix}
  language=${language#-}
  if [ -n "$language" ]; then
    export LANG=$language.UTF-8 LC_ALL=$language.UTF-8
  fi
  export WINEPREFIX=$1
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
for prefix in "${prefixes[@]}"; do (start_prefix "$prefix"); done
rc=0
WINEPREFIX=${prefixes[0]} ctest --test-dir "$build" "$@" || rc=$?
for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; done
exit $rc
