#!/usr/bin/env bash
# Cross-builds libdmtx for 64-bit Windows, once, into a cache folder outside
# the checkout, from the sources (and patches) of the Debian package that the
# Linux build uses: a static library, its header and a pkg-config file, since
# the library is one C file with no dependency and its own build installs
# nothing. Prints the folder it is installed in, named like Qt's after the
# version and a digest of everything that shapes the build.
#
#   tools/windows/libdmtx.sh [--check]   --check: only print the folder, or fail when it is not built
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
package=libdmtx
version=$(dpkg-query -W -f='${source:Version}' libdmtx-dev 2>/dev/null || true)
version=${version:-0.7.7-1}
upstream=${version%-*}
options=(-O2 -DNDEBUG)
. "$here/cache.sh"
cached_prefix libdmtx "$upstream" "${1:-}" "$version"
key=${prefix##*-}

work=$cache/work-libdmtx-$upstream-$key
unpack_debian_source "$package" "$version" "$work"

rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
# dmtx.c takes in every other source file of the library.
x86_64-w64-mingw32-gcc-posix "${options[@]}" -I"$source_dir" -c "$source_dir/dmtx.c" -o "$work/dmtx.o"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libdmtx.a" "$work/dmtx.o"
cp "$source_dir/dmtx.h" "$prefix/include/"
cp "$source_dir/LICENSE" "$prefix/LICENSE"
cat >"$prefix/lib/pkgconfig/libdmtx.pc" <<PC
prefix=$prefix
Name: libdmtx
Description: Data Matrix encoding and decoding (static, for Windows)
Version: $upstream
Libs: -L\${prefix}/lib -ldmtx
Cflags: -I\${prefix}/include
PC
touch "$stamp"
rm -rf "$work"
echo "$prefix"
