#!/usr/bin/env bash
# Cross-builds qtbase for 64-bit Windows, once, into a cache folder outside the
# checkout, from the sources of the Debian package that the Linux build uses
# (with its security patches). Prints the folder Qt is installed in. A folder
# is named after the version and a digest of everything that shapes the build,
# so that a change of either builds a new one beside the old.
#
#   tools/windows/qt.sh [--check]   --check: only print the folder, or fail when it is not built
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
package=qt6-base
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
version=${version:-6.4.2+dfsg-10}
upstream=${version%%+*}
jobs=${VARDELIO_QT_JOBS:-8}

options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # The Debian tarball leaves out the Wintab headers that tablet events need.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_openssl=OFF
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF
)
. "$here/cache.sh"
cached_prefix qt "$upstream" "${1:-}" "$version"
key=${prefix##*-}

src=$("$here/debian-source.sh" "$package" "$version")
tarball=$src/${package}_${version%-*}.orig.tar.xz
debian=$src/${package}_${version}.debian.tar.xz

work=$cache/work-$upstream-$key
rm -rf "$work"
mkdir -p "$work"
tar -xJf "$tarball" -C "$work"
tar -xJf "$debian" -C "$work"
source_dir=$work/qtbase-everywhere-src-$upstream
# Only the fixes of vulnerabilities: the other patches are about Debian's own builds.
grep -E '^cve-' "$work/debian/patches/series" | while read -r patch; do
  patch -d "$source_dir" -p1 --quiet <"$work/debian/patches/$patch" >&2
done

install_into_prefix "$source_dir" "$work" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
