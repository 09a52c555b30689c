# Sourced by the scripts that cross-build a library once into the cache of
# the Windows build. cached_prefix sets prefix (and stamp) to the folder the
# library is installed in, named after its version and a digest of everything
# that shapes the build (the given text, the options array, the toolchain
# file, the compiler), so that a change of any builds a new one beside the
# old. When it is built already it prints the folder and ends the script;
# when only a check was asked (--check) and it is not, the script fails.
#
#   cached_prefix NAME UPSTREAM "$1" DIGEST_TEXT
cached_prefix() {
  local name=$1 upstream=$2 check=$3 text=$4 key
  key=$( { printf '%s\n' "$text"; printf '%s\n' "${options[@]}"; cat "$here/mingw-w64.cmake";
           x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12)
  prefix=$cache/$name-$upstream-$key
  stamp=$prefix/.complete
  if [ -f "$stamp" ]; then
    echo "$prefix"
    exit 0
  fi
  if [ "$check" = --check ]; then
    exit 1
  fi
}

# Configures the sources with the MinGW toolchain, the options array and any
# further arguments, builds and installs them into prefix, marks it complete,
# removes the work folder and prints prefix.
#
#   install_into_prefix SOURCE_DIR WORK_DIR [CMAKE ARGUMENTS...]
install_into_prefix() {
  local source_dir=$1 work=$2
  shift 2
  rm -rf "$prefix"
  cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" "$@" >&2
  cmake --build "$work/build" -j "$jobs" >&2
  cmake --install "$work/build" >&2
  touch "$stamp"
  rm -rf "$work"
  echo "$prefix"
}

# Unpacks the Debian source of a package (its upstream tarball and its debian
# folder) into a new work folder, applies the package's patches and sets
# source_dir.
#
#   unpack_debian_source PACKAGE VERSION WORK_DIR
unpack_debian_source() {
  local package=$1 version=$2 work=$3 upstream=${2%-*} src tarball kind
  src=$("$here/debian-source.sh" "$package" "$version")
  rm -rf "$work"
  mkdir -p "$work"
  for kind in xz gz bz2; do
    [ -f "$src/${package}_${upstream}.orig.tar.$kind" ] && tarball=$src/${package}_${upstream}.orig.tar.$kind
  done
  tar -xf "$tarball" -C "$work"
  tar -xf "$src/${package}_${version}.debian.tar.xz" -C "$work"
  source_dir=$work/$package-$upstream
  if [ -f "$work/debian/patches/series" ]; then
    while read -r patch; do
      [ -n "$patch" ] && patch -d "$source_dir" -p1 --quiet <"$work/debian/patches/$patch" >&2
    done <"$work/debian/patches/series"
  fi
}
