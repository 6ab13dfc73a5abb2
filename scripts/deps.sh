#!/usr/bin/env bash
# Installs what the build, the program and the tests need, when it is missing, and makes the
# locales the tests run the program in besides the default one.
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# fonts-wine holds Wine's Tahoma, the windows' face; fonts-wqy-microhei the CJK letters.
for p in g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb xauth \
         cmake ninja-build googletest perl fonts-wine fonts-wqy-microhei locales; do
  have "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${need[@]}"
fi
# Greek, Traditional Chinese and Korean: Wine takes its ANSI code page and its date and time
# formats from LANG.
missing=()
for l in el_GR zh_TW ko_KR; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || missing+=("$l")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Making locales: ${missing[*]}"
  for l in "${missing[@]}"; do
    grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" >> /etc/locale.gen
  done
  locale-gen >/dev/null
fi
