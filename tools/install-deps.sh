#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   tools/install-deps.sh          to build and play
#   tools/install-deps.sh --test   also what the tests need (web toolchain, browser, X server)
set -euo pipefail

packages=(build-essential cmake ninja-build ccache pkg-config
          libglfw3-dev libglm-dev nlohmann-json3-dev libstb-dev libopenal-dev
          libgles-dev libegl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-sil-andika)  # the game font's source (tools/fonts cuts it to what is shown)
if [[ "${1:-}" == "--test" || "${1:-}" == "--web" ]]; then
  packages+=(emscripten python3 node-terser)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth chromium)
  # Screenshots and side-by-side pictures when playing the game or checking models by hand.
  packages+=(imagemagick)
  # The fuzz build: clang with its libFuzzer and sanitizer runtimes.
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node.js (with npm) may come from a package other than Debian's; only ask for it when absent.
if [[ "${1:-}" == "--test" || "${1:-}" == "--web" ]]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
