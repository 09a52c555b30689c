#!/usr/bin/env bash
# Prepares a Debian 12 machine, builds Vardelio and then either starts it
# on the demo data (run), runs every test, plain and sanitized (test), or
# cross-builds it for Windows and runs its tests under Wine (windows).
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libshp-dev libsqlite3-dev libzip-dev libfreexl-dev libxcb-damage0-dev libxcb-xtest0-dev
  python3 python3-dbf python3-dbfread python3-xlrd libreoffice-calc-nogui
  iso-codes
  xvfb xauth fonts-dejavu-core
  poppler-utils fonts-crosextra-carlito fonts-liberation2
  libdmtx-dev python3-pdfminer python3-pylibdmtx
)
# The test command also builds the engine's fuzz targets, with clang and its runtime.
if [ "$mode" = test ]; then packages+=(clang-14 libclang-rt-14-dev); fi
if [ "$mode" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 googletest patch xz-utils libz-mingw-w64-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere with its own npm; Debian's npm would conflict with it.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ -f tools/data/package-lock.json ]; then
  (cd tools/data && npm ci --no-audit --no-fund --loglevel=error)
fi

jobs=${VARDELIO_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "$mode" in
  run)
    # The program and its tools only: the tests and benchmarks are built by "test".
    cmake --build build -j "$jobs" --target Strimola vardelio_tools
    if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Nessuno schermo su cui avviare Vardelio (DISPLAY e WAYLAND_DISPLAY vuote): il programma è in build/app/Strimola." >&2
      exit 1
    fi
    exec build/app/Strimola
    ;;
  test)
    cmake --build build -j "$jobs"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDELIO_SANITIZE=ON -DVARDELIO_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    tools/fuzz/smoke.sh build-fuzz 60
    ;;
  windows)
    # The native tools the cross build runs, then Qt (once), Vardelio and its tests.
    cmake --build build -j "$jobs" --target builddata splashlogos
    VARDELIO_JOBS=$jobs tools/windows/build.sh
    VARDELIO_JOBS=$jobs tools/windows/test.sh
    ;;
  *)
    echo "uso: $0 run|test|windows" >&2
    exit 2
    ;;
esac
