#!/usr/bin/env bash
# Puts Strimola.exe of build-windows into the portable folder
# build-windows/Vardelio, with the Qt and MinGW libraries and the Qt plugins
# it loads and nothing else, and zips it as
# build-windows/Vardelio-<version>-windows-x64.zip.
#
#   tools/windows/package.sh QT_PREFIX LIBZIP_PREFIX FREEXL_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
qt=$1
libzip=$2
freexl=$3
out=build-windows/Vardelio
version=$(sed -n 's/^project(Vardelio VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")

rm -rf "$out"
mkdir -p "$out/platforms" "$out/imageformats" "$out/styles" "$out/tls"
cp build-windows/app/Strimola.exe "$out/"
# The plugins beside the executable are where Qt looks first.
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt"/plugins/imageformats/*.dll "$out/imageformats/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"
# The update check reads the site over HTTPS through the system's TLS.
cp "$qt/plugins/tls/qschannelbackend.dll" "$out/tls/"

# Every library the executable and its plugins name, found in Qt, libzip, FreeXL or
# the MinGW runtime; the system's own are left to Windows.
needed() { x86_64-w64-mingw32-objdump -p "$@" | sed -n 's/^\s*DLL Name: //p' | sort -u; }
while :; do
  added=0
  for dll in $(needed $(find "$out" -name '*.exe' -o -name '*.dll')); do
    [ -f "$out/$dll" ] && continue
    for folder in "$qt/bin" "$libzip/bin" "$freexl/bin" "$runtime" /usr/x86_64-w64-mingw32/lib; do
      if [ -f "$folder/$dll" ]; then
        cp "$folder/$dll" "$out/"
        added=1
        break
      fi
    done
  done
  [ "$added" = 1 ] || break
done

# Debugging symbols are of no use to a user and are half of the size.
find "$out" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

zip=build-windows/Vardelio-$version-windows-x64.zip
rm -f "$zip"
(cd build-windows && cmake -E tar cf "$(basename "$zip")" --format=zip Vardelio)
echo "$out ($(du -sh "$out" | cut -f1)), $zip ($(du -h "$zip" | cut -f1))"
