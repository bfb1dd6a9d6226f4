#!/usr/bin/env bash
# make-packages.sh ENGINE GAME_DIR NAME VERSION OUT_DIR
# Writes OUT_DIR/NAME_VERSION_amd64.deb and OUT_DIR/NAME-VERSION-linux-x86_64.tar.gz: the engine
# binary ENGINE and the game's assets, each with a launcher that passes its arguments to the
# engine. Both trees carry the "installed-game" marker, so the engine treats them as read-only
# and writes under the player's data folder. NAME and VERSION are checked by the caller.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
engine="$1" game="$2" name="$3" version="$4" out="$5"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

maintainer="${DEBFULLNAME:-$name developers} <${DEBEMAIL:-$name@games.invalid}>"

# The game as players get it: its assets (links resolved, hidden files such as version-control
# folders left out), no bin/ (an installed game works in the data folder), and the marker.
stage_game() {
  local dest="$1"
  mkdir -p "$dest"
  cp -RL "$game/assets" "$dest/assets"
  find "$dest/assets" -mindepth 1 -name '.*' -prune -exec rm -rf {} +
  printf '%s\n' "$name" > "$dest/installed-game"
  find "$dest" -type d -exec chmod 0755 {} +
  find "$dest" -type f -exec chmod 0644 {} +
}

stage_engine() {
  install -D -m 0755 "$engine" "$1"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$1"
}

# PNG width and height from the IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

icon="$here/nimbic-icon.png"
if [ -f "$game/assets/icon.png" ]; then
  icon="$game/assets/icon.png"
  if [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "nimbic: $icon is no PNG picture; the menu entry's icon must be one" >&2
    exit 2
  fi
fi
read -r icon_width icon_height < <(png_size "$icon")
if [ "$icon_width" = "$icon_height" ] && [ "$icon_width" -gt 0 ]; then
  icon_path="usr/share/icons/hicolor/${icon_width}x${icon_height}/apps/$name.png"
else
  icon_path="usr/share/pixmaps/$name.png"
fi

# ---- the Debian package
deb="$work/deb"
stage_engine "$deb/usr/lib/games/$name/nimbic"
stage_game "$deb/usr/share/games/$name"
install -d "$deb/usr/games" "$deb/usr/share/applications" "$deb/usr/share/doc/$name" "$deb/usr/share/man/man6" "$deb/DEBIAN"
sed -e "s|@NAME@|$name|g" "$here/launcher-deb.sh" > "$deb/usr/games/$name"
chmod 0755 "$deb/usr/games/$name"
sed -e "s|@NAME@|$name|g" "$here/game.desktop" > "$deb/usr/share/applications/$name.desktop"
install -D -m 0644 "$icon" "$deb/$icon_path"
sed -e "s|@NAME@|$name|g" -e "s|@VERSION@|$version|g" "$here/game.6" | gzip -9n > "$deb/usr/share/man/man6/$name.6.gz"
if [ -f "$game/copyright" ]; then
  install -m 0644 "$game/copyright" "$deb/usr/share/doc/$name/copyright"
else
  sed -e "s|@NAME@|$name|g" -e "s|@YEAR@|$(date +%Y)|g" "$here/copyright" > "$deb/usr/share/doc/$name/copyright"
fi
printf '%s (%s) unstable; urgency=medium\n\n  * Packaged with Nimbic.\n\n -- %s  %s\n' \
  "$name" "$version" "$maintainer" "$(date -R)" | gzip -9n > "$deb/usr/share/doc/$name/changelog.gz"
chmod 0644 "$deb/usr/share/doc/$name/"* "$deb/usr/share/man/man6/$name.6.gz"

# dpkg-shlibdeps maps each shared library the engine loads to the package that ships it.
mkdir -p "$work/shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/shlibs/debian/control"
depends="$(cd "$work/shlibs" && dpkg-shlibdeps -O "$deb/usr/lib/games/$name/nimbic" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "nimbic: dpkg-shlibdeps found no libraries for the engine" >&2; exit 1; }

# What the engine opens at run time without linking it: OpenGL and EGL (loaded by SDL and
# libepoxy) and the fonts behind the default face "Arial".
runtime_depends="libgl1, libegl1, fonts-liberation"

cat > "$deb/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$deb" | cut -f1)
Depends: $depends, $runtime_depends
Recommends: libgl1-mesa-dri
Section: games
Priority: optional
Description: game made with the Nimbic engine
 This package holds the game $name and the Nimbic engine that runs it.
 Start it from the desktop menu or with the command $name. What the game
 writes (screenshots, logs, saves) goes to ~/.local/share/$name.
CONTROL
(cd "$deb" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$deb/DEBIAN/md5sums"
chmod 0644 "$deb/DEBIAN/control" "$deb/DEBIAN/md5sums"
deb_file="$out/${name}_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz -z1 --build "$deb" "$deb_file" > /dev/null
echo "nimbic: wrote $deb_file"

# ---- the portable archive
top="$name-$version"
tree="$work/tar/$top"
stage_engine "$tree/engine/nimbic"
stage_game "$tree/game"
install -m 0755 "$here/launcher-archive.sh" "$tree/$name"
archive="$out/$top-linux-x86_64.tar.gz"
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$work/tar" -czf "$archive" "$top"
echo "nimbic: wrote $archive"

# Refuses a package lintian finds errors in (warnings are shown).
if ! lintian --fail-on error --tag-display-limit 0 "$deb_file"; then
  echo "nimbic: lintian found errors in $deb_file" >&2
  exit 1
fi
