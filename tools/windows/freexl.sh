#!/usr/bin/env bash
# Cross-builds FreeXL (the reader of old .xls workbooks) for 64-bit Windows,
# once, into a cache folder outside the checkout, from the sources (and
# patches) of the Debian package that the Linux build uses: a DLL, as on
# Linux, with the small iconv of tools/windows/iconv over the code pages of
# Windows inside it, since MinGW has none. Prints the folder it is installed in, named like Qt's
# after the version and a digest of everything that shapes the build.
#
#   tools/windows/freexl.sh [--check]   --check: only print the folder, or fail when it is not built
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
package=freexl
version=$(dpkg-query -W -f='${source:Version}' libfreexl-dev 2>/dev/null || true)
version=${version:-1.0.6-2}
upstream=${version%-*}
jobs=${VARDELIO_JOBS:-$(nproc)}
options=(--host=x86_64-w64-mingw32 --enable-shared --disable-static)
. "$here/cache.sh"
cached_prefix freexl "$upstream" "${1:-}" "$version
$(cat "$here"/iconv/*)"
key=${prefix##*-}

work=$cache/work-freexl-$upstream-$key
unpack_debian_source "$package" "$version" "$work"

rm -rf "$prefix"
mkdir -p "$prefix/bin" "$prefix/include" "$prefix/lib/pkgconfig"
# configure writes config.h; the library is its one C file, linked here into a
# DLL with the iconv beside it (libtool takes no object of ours into a DLL).
cc=x86_64-w64-mingw32-gcc-posix
mkdir -p "$work/iconv"
$cc -O2 -I"$here/iconv" -c "$here/iconv/iconv.c" -o "$work/iconv/iconv.o"
x86_64-w64-mingw32-ar rcs "$work/iconv/libiconv.a" "$work/iconv/iconv.o"
(cd "$source_dir" &&
   ./configure "${options[@]}" CC=$cc CPPFLAGS="-I$here/iconv" LDFLAGS="-L$work/iconv" >&2) ||
  { echo "FreeXL non si configura per Windows (vedi sopra)." >&2; exit 1; }
$cc -O2 -shared -DDLL_EXPORT -DHAVE_CONFIG_H -I"$source_dir" -I"$source_dir/headers" -I"$here/iconv" \
    "$source_dir/src/freexl.c" "$here/iconv/iconv.c" -lm \
    -o "$prefix/bin/libfreexl-1.dll" -Wl,--out-implib,"$prefix/lib/libfreexl.dll.a"
cp "$source_dir/headers/freexl.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/freexl.pc" <<PC
prefix=$prefix
Name: freexl
Description: a simple library extracting data from .xls (Excel BIFF) files
Version: $upstream
Libs: -L\${prefix}/lib -lfreexl
Cflags: -I\${prefix}/include
PC
cp "$source_dir/COPYING" "$prefix/COPYING"
touch "$stamp"
rm -rf "$work"
echo "$prefix"
