#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any are missing.
# As root it runs apt-get; otherwise it prints the one line to run.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config
      libsdl2-dev libbullet-dev librecast-dev libopenal-dev libstb-dev
      libtinygltf-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
      libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
