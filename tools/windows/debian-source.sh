#!/usr/bin/env bash
# Downloads the sources of a Debian package, once, into the cache folder of
# the Windows build, through apt with a list of our own: the system's lists
# and settings are left as they are. Prints the folder they are in.
#
#   tools/windows/debian-source.sh PACKAGE VERSION
set -euo pipefail
package=$1
version=$2
cache=${VARDELIO_WINDOWS_CACHE:-$HOME/.cache/vardelio-windows}
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
dsc=$cache/src/${package}_${version#*:}.dsc
if [ -f "$dsc" ] && grep -q '^Files:' "$dsc" &&
   awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files && NF == 3 { print $3 }' "$dsc" |
     (cd "$cache/src" && while read -r file; do [ -f "$file" ] || exit 1; done); then
  echo "$cache/src"
  exit 0
fi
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
apt-get "${apt_private[@]}" update >&2
(cd "$cache/src" && apt-get "${apt_private[@]}" source --download-only "$package=$version" >&2)
echo "$cache/src"
