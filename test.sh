#!/usr/bin/env bash
# Builds Pellmaris and its tests and runs the whole suite under Wine with Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
# A test prefix and its scratch folder. D: and E: are scratch drives whose roots tests may use;
# N: is a drive whose folder a test removes, so that it is not ready; R: is a small drive for
# the real program at a drive root, its file search, and a home drive holding programs named
# like the system's. W:, X: and V: are other names for the prefix's Windows folder, Program
# Files and profile, as subst or a mapped drive makes them. \\pmshare\scratch is the scratch
# folder S: as a share. K: is the skin folder of a program in S:\mapped-program, a folder inside
# a protected one under a drive letter of its own.
make_test_prefix() {
  local prefix=$1 scratch=$2 drive_c=$1/drive_c
  rm -rf "$scratch"
  scripts/wineprefix.sh "$prefix" p="$build" s="$scratch" \
    d="$scratch/drive-d" e="$scratch/drive-e" n="$scratch/drive-n" \
    r="$scratch/drive-r" \
    w="$drive_c/windows" x="$drive_c/Program Files" v="$drive_c/users/$(id -un)" \
    k="$scratch/mapped-program/pellmarisgui" unc/pmshare/scratch="$scratch"
}
make_test_prefix "$build/wineprefix" "$build/scratch"
# The tests run again in other languages (tests/CMakeLists.txt) have a prefix and a scratch
# folder per language, made under its LANG, side by side.
made=()
for language in $(cat "$build/test-languages"); do
  LANG=$language.UTF-8 LC_ALL=$language.UTF-8 \
    make_test_prefix "$build/wineprefix-$language" "$build/scratch-$language" &
  made+=($!)
done
for job in "${made[@]}"; do wait "$job"; done
scripts/xvfb.sh scripts/ctest-wine.sh "$build" --output-on-failure -j "$(nproc)" "$@"
