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
key=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$here/mingw-w64.cmake";
         x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$key
stamp=$prefix/.complete

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi
if [ "${1:-}" = --check ]; then
  exit 1
fi

# The sources come through apt with a list of our own: the system's lists and
# settings are left as they are.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
# The archives are the ones the system installs Debian from, as source entries.
apt-cache policy | awk '
  $2 ~ /^https?:/ && $4 != "" { uri = $2; split($3, at, "/"); suite = at[1]; component = at[2]; next }
  /release .*o=Debian,/ && uri != "" {
    print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " uri " " suite " " component }
  { uri = "" }' | sort -u >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "Nessun archivio Debian tra le fonti di apt: impossibile scaricare i sorgenti di $package." >&2
  exit 1
fi
apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o APT::Sandbox::User=root)
tarball=$cache/src/${package}_${version%-*}.orig.tar.xz
debian=$cache/src/${package}_${version}.debian.tar.xz
if [ ! -f "$tarball" ] || [ ! -f "$debian" ]; then
  apt-get "${apt_private[@]}" update >&2
  (cd "$cache/src" && apt-get "${apt_private[@]}" source --download-only "$package=$version" >&2)
fi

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

rm -rf "$prefix"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build "$work/build" -j "$jobs" >&2
cmake --install "$work/build" >&2
touch "$stamp"
rm -rf "$work"
echo "$prefix"
