#!/usr/bin/env bash
# Installs, idempotently, what the side-by-side LV2 benchmark needs: the lilv host library and the
# peer plug-ins it is compared with. Only for benchmarks run by hand; the build and CI do not need it.
# Run as root, or as a user with sudo.
set -euo pipefail

packages=(liblilv-dev lv2-dev calf-plugins lsp-plugins-lv2)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "setup-lv2-peers: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
