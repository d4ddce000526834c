#!/usr/bin/env bash
# Regenerates the font (assets/fonts/game.ttf), the interface sprites (assets/sprites/*.png,
# sprites.json), the sounds (assets/sounds/*.ogg) and the sprite contact sheet
# (tools/sprites/contact_sheet.png) from their generators. The results are committed; the
# normal build never runs this.
#
#   tools/generate-ui-assets.sh            # everything
#   tools/generate-ui-assets.sh fonts      # only the font
#   tools/generate-ui-assets.sh sprites    # only the sprites and the contact sheet
#   tools/generate-ui-assets.sh sounds     # only the sounds
#
# The font is Andika Bold from Debian's fonts-sil-andika, cut to Latin-1 and the characters of
# the strings tables, and renamed as its licence asks (tools/fonts/make_font.py). The sprites
# are drawn with it in full colour and packed for the web download by tools/textures/pack-png.sh.
#
# BUILD_DIR chooses where the generators are built (default build/ui-assets, optimised).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build/ui-assets}"
what="${1:-all}"
case "$what" in all | fonts | sprites | sounds) ;; *)
  echo "usage: $0 [all|fonts|sprites|sounds]" >&2
  exit 2
  ;;
esac

# Installs the Debian packages that provide the given commands, when any is missing.
need() {
  local missing=()
  while [ $# -gt 0 ]; do
    command -v "$1" >/dev/null 2>&1 || missing+=("$2")
    shift 2
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# Installs a Debian package when a file it provides is missing.
need_file() {
  [ -e "$1" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$2"
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if [ "$what" = all ] || [ "$what" = fonts ]; then
  andika=/usr/share/fonts/truetype/andika/Andika-Bold.ttf
  need_file "$andika" fonts-sil-andika
  # Debian's Python, which has Debian's fontTools (a pyenv or venv python3 may not).
  need_file /usr/lib/python3/dist-packages/fontTools python3-fonttools
  /usr/bin/python3 "$root/tools/fonts/make_font.py" "$andika" "$root/assets/fonts/game.ttf" \
    "$root/assets/strings"
fi
[ "$what" = fonts ] && exit 0

need cmake cmake ninja ninja-build g++ g++
[ "$what" = sprites ] || need oggenc vorbis-tools

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
[ "$what" = sounds ] || targets+=(gen_sprites)
[ "$what" = sprites ] || targets+=(gen_sounds)
ninja -C "$build" "${targets[@]}"

if [ "$what" != sounds ]; then
  drawn="$scratch/sprites"
  mkdir -p "$drawn"
  "$build/tools/gen_sprites" --font "$root/assets/fonts/game.ttf" --out "$drawn"
  "$root/tools/textures/pack-png.sh" "$drawn" "$root/assets/sprites"
  cp "$drawn/sprites.json" "$root/assets/sprites/sprites.json"
  "$build/tools/gen_sprites" --contact-sheet "$root/tools/sprites/contact_sheet.png" \
    --font "$root/assets/fonts/game.ttf" --sprites "$root/assets/sprites"
  echo "sprites: $(du -cb "$root"/assets/sprites/*.png | tail -1 | cut -f1) bytes"
fi

if [ "$what" != sprites ]; then
  wavs="$scratch/sounds"
  mkdir -p "$wavs"
  "$build/tools/gen_sounds" --out "$wavs"
  for wav in "$wavs"/*.wav; do
    name="$(basename "$wav" .wav)"
    # Quality 2, about 35 kbit/s a channel at 22050 Hz: on a phone it sounds as 4 did. The
    # music is mixed in stereo, but its sides are 18 dB under its middle and a phone plays it
    # through one speaker: it ships mono, at under three fifths of the stereo file.
    channels=()
    [ "$name" = music ] && channels=(--downmix)
    # A fixed stream serial number keeps the files identical from run to run.
    oggenc -Q -q 2 "${channels[@]}" --serial 1 -o "$root/assets/sounds/$name.ogg" "$wav"
  done
  echo "sounds: $(du -cb "$root"/assets/sounds/*.ogg | tail -1 | cut -f1) bytes"
fi
