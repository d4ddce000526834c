#!/usr/bin/env bash
# Rebuilds the model and texture generators and rewrites assets/models/*.glb and
# assets/textures/*.png from code. The results are committed; the game's build does not run
# this. Pass --sheet to also refresh tools/models/contact_sheet.png, a picture of everything.
# The textures are painted in full colour and packed for the web download by
# tools/textures/pack-png.sh (palette and recompression).
# HR_GENERATOR_BUILD_DIR chooses where the generators are built (default build/generators).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HR_GENERATOR_BUILD_DIR:-$root/build/generators}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" gen_textures gen_models
mkdir -p "$root/assets/models" "$root/assets/textures"

painted="$(mktemp -d)"
trap 'rm -rf "$painted"' EXIT
mkdir -p "$painted/textures"
"$build/tools/gen_textures" "$painted"
"$root/tools/textures/pack-png.sh" "$painted/textures" "$root/assets/textures"
echo "textures: $(du -cb "$root"/assets/textures/*.png | tail -1 | cut -f1) bytes"

"$build/tools/gen_models" generate "$root/assets"
if [[ "${1:-}" == "--sheet" ]]; then
  "$build/tools/gen_models" sheet "$root/assets" "$root/tools/models/contact_sheet.png"
fi
