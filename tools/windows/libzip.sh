#!/usr/bin/env bash
# Cross-builds libzip for 64-bit Windows, once, into a cache folder outside
# the checkout, from the sources (and patches) of the Debian package that the
# Linux build uses, with the zlib of Debian's libz-mingw-w64-dev. Prints the
# folder it is installed in, named like Qt's after the version and a digest of
# everything that shapes the build.
#
#   tools/windows/libzip.sh [--check]   --check: only print the folder, or fail when it is not built
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
package=libzip
version=$(dpkg-query -W -f='${source:Version}' libzip-dev 2>/dev/null || true)
version=${version:-1.7.3-1}
upstream=${version%-*}
jobs=${VARDELIO_JOBS:-$(nproc)}

# Deflate only, which is what archives and workbooks use: no other compressor
# and no encryption, so that the library needs nothing but zlib.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
)
. "$here/cache.sh"
cached_prefix libzip "$upstream" "${1:-}" "$version
$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev 2>/dev/null)"
key=${prefix##*-}

work=$cache/work-libzip-$upstream-$key
unpack_debian_source "$package" "$version" "$work"

install_into_prefix "$source_dir" "$work"
