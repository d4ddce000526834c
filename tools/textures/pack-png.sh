#!/usr/bin/env bash
# Packs the generators' full-colour PNGs for shipping: each picture is reduced to a palette of
# at most 256 colours (with alpha) by pngquant, which dithers smooth gradients and noise so the
# change does not show, then recompressed by zopflipng. The web download carries every asset,
# and this cuts the pictures to about a third. Most of the interface's flat drawings need far
# fewer colours: a 64-colour palette is tried too, kept when pngquant rates it still close to
# the original (quality 85 of 100) and the file comes out smaller. A picture that the palette
# would make larger is kept in full colour (still recompressed).
#
#   tools/textures/pack-png.sh SOURCE_DIR OUT_DIR     every SOURCE_DIR/*.png to OUT_DIR/
#
# The output is the same on every run: pngquant runs single-threaded (its threads could sum in
# another order) and neither tool writes a timestamp. Installs Debian's pngquant and zopfli
# when missing. Exits non-zero naming the file that failed.
set -euo pipefail

if [[ $# -ne 2 || ! -d "$1" ]]; then
  echo "usage: $0 SOURCE_DIR OUT_DIR" >&2
  exit 2
fi
source_dir="$1"
out_dir="$2"
mkdir -p "$out_dir"

missing=()
command -v pngquant >/dev/null 2>&1 || missing+=(pngquant)
command -v zopflipng >/dev/null 2>&1 || missing+=(zopfli)
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=""
  [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# Writes $2 from $1: quantised by pngquant with the options after them (or the original when the
# palette does not pay off), then recompressed. Returns 3 when the palette misses the quality.
pack_with() {
  local source="$1" packed="$2"
  shift 2
  local quantised="$packed.quantised.tmp"
  rm -f "$quantised" "$packed"
  local status=0
  # --skip-if-larger exits 98 or 99 when the palette does not pay off, --quality 99 when the
  # palette misses the quality asked.
  OMP_NUM_THREADS=1 pngquant --speed 1 --strip --output "$quantised" "$@" -- "$source" ||
    status=$?
  if [[ $status -eq 99 && " $* " == *" --quality "* ]]; then
    return 3
  elif [[ $status -eq 98 || $status -eq 99 ]]; then
    cp "$source" "$quantised"
  elif [[ $status -ne 0 ]]; then
    echo "pack-png: $source: pngquant failed (status $status)" >&2
    rm -f "$quantised"
    return 1
  fi
  # zopflipng keeps an existing output that is smaller, so it always writes a new file here.
  if ! zopflipng -y "$quantised" "$packed" >/dev/null; then
    echo "pack-png: $source: zopflipng failed" >&2
    rm -f "$quantised" "$packed"
    return 1
  fi
  rm -f "$quantised"
}

pack_one() {
  local source="$1" out="$2"
  local full="$out.full.tmp" few="$out.few.tmp"
  pack_with "$source" "$full" --skip-if-larger || return 1
  local status=0
  pack_with "$source" "$few" --skip-if-larger --quality 85-100 64 || status=$?
  if [[ $status -eq 0 && $(stat -c %s "$few") -lt $(stat -c %s "$full") ]]; then
    mv "$few" "$out"
    rm -f "$full"
  elif [[ $status -eq 0 || $status -eq 3 ]]; then
    mv "$full" "$out"
    rm -f "$few"
  else
    rm -f "$full" "$few"
    return 1
  fi
}
export -f pack_with
export -f pack_one

# One file per process, as many at once as there are cores.
find "$source_dir" -maxdepth 1 -name '*.png' -printf '%f\n' | sort |
  xargs -P "$(nproc)" -I{} bash -c 'pack_one "$1/$3" "$2/$3"' _ "$source_dir" "$out_dir" {}
