#!/usr/bin/env bash
# Cross-builds Vardelio for 64-bit Windows into build-windows, with the Qt of
# tools/windows/qt.sh, the libzip, libdmtx and FreeXL of tools/windows/libzip.sh,
# libdmtx.sh and freexl.sh and GoogleTest built for MinGW in the same cache, and
# puts the portable folder and its zip beside it. Needs the native build in
# build/ for the two tools the build runs (the shipped tables, the logos).
#
#   tools/windows/build.sh          configure, build, make the folder and the zip
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tools/windows
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
jobs=${VARDELIO_JOBS:-$(nproc)}

qt=$("$here/qt.sh")
libzip=$("$here/libzip.sh")
libdmtx=$("$here/libdmtx.sh")
freexl=$("$here/freexl.sh")

# GoogleTest from Debian's own sources, once per version.
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest=$cache/googletest-$gtest_version-$( { cat "$here/mingw-w64.cmake"; x86_64-w64-mingw32-g++-posix --version | head -1; } \
                                          | sha256sum | cut -c1-12)
if [ ! -f "$gtest/.complete" ]; then
  rm -rf "$gtest" "$cache/googletest-build"
  cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/$here/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$gtest" \
        -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cache/googletest-build" -j "$jobs"
  cmake --install "$cache/googletest-build" >/dev/null
  rm -rf "$cache/googletest-build"
  touch "$gtest/.complete"
fi

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/$here/mingw-w64.cmake" -DVARDELIO_WINDOWS_PREFIXES="$qt;$gtest;$libzip;$libdmtx;$freexl" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DVARDELIO_HOST_BUILD="$PWD/build" -DVARDELIO_BENCH=OFF \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/$here/wine-run"
cmake --build build-windows -j "$jobs"
"$here/package.sh" "$qt" "$libzip" "$freexl"
