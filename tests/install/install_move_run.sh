#!/usr/bin/env bash
# The installed game stands alone: installed from a build folder into a temporary prefix and
# that prefix moved elsewhere, it starts headless from there and reaches the main menu, and its
# binary names neither the source tree's assets nor the build folder's. The Debian package of the same
# build lists the binary, the assets, the desktop entry and the icons.
#   install_move_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
name=horse-riding
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" --strip >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}
mkdir "$work/elsewhere"
mv "$work/first" "$work/elsewhere/moved"
prefix=$work/elsewhere/moved
[[ -x $prefix/bin/$name ]] || fail "no $prefix/bin/$name"
[[ -f $prefix/share/$name/assets/scenes/build.json ]] || fail "no assets under share/$name"
[[ ! -L $prefix/share/$name/assets ]] || fail "the installed assets are a link into the build"
for path in "$source/assets" "$build/share"; do
  if grep -qaF "$path" "$prefix/bin/$name"; then fail "the binary names $path"; fi
done

# Started from elsewhere, with no variable pointing at assets.
cd "$work"
env -u HORSE_RIDING_ASSETS -u HR_ASSET_ROOT "$prefix/bin/$name" --headless --ads off \
  --frames 150 --store "$work/store" --dump "$work/dump.json" >"$work/run.log" 2>&1 || {
  cat "$work/run.log"
  fail "the moved game did not run"
}
grep -q '"scene": *"MainMenuScene"' "$work/dump.json" || {
  cat "$work/run.log"
  fail "the moved game did not reach the main menu"
}

# The package, made in a copy of the build's packaging state so the build folder stays as it was.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >cpack.log 2>&1) || {
  cat "$work/cpack.log"
  fail "cpack -G DEB"
}
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" >"$work/files.txt"
for wanted in "./usr/bin/$name" "./usr/share/$name/assets/scenes/build.json" \
  "./usr/share/applications/$name.desktop" "./usr/share/icons/hicolor/192x192/apps/$name.png" \
  "./usr/share/icons/hicolor/512x512/apps/$name.png"; do
  grep -qF " $wanted" "$work/files.txt" || fail "the package lacks $wanted"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libglfw3 libopenal1 libgles2 libegl1; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "installed, moved and ran; package holds $(wc -l <"$work/files.txt") entries"
