#!/usr/bin/env bash
# Installs what the build and the tests need. Quiet and quick when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ clang lld cmake ninja-build pkg-config
  libboost-dev libssl-dev libcurl4-openssl-dev
  nlohmann-json3-dev libpugixml-dev libsqlite3-dev libsodium-dev libstb-dev libicu-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libimgui-dev libgl-dev libgl1-mesa-dri fonts-dejavu-core xvfb xauth
  python3 python3-pil
  openssl ca-certificates
)
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # node and npm may come from outside Debian's packages; trust the commands.
    case "$p" in
      nodejs) command -v node >/dev/null 2>&1 && continue ;;
      npm) command -v npm >/dev/null 2>&1 && continue ;;
    esac
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The stand-in servers' npm packages, pinned by the lock file.
server=tests/server
if [ -f "$server/package-lock.json" ]; then
  stamp="$server/node_modules/.lock-stamp"
  if [ ! -f "$stamp" ] || ! cmp -s "$server/package-lock.json" "$stamp"; then
    echo "install-deps: npm ci in $server"
    (cd "$server" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$server/package-lock.json" "$stamp"
  fi
fi
