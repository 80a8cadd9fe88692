#!/usr/bin/env bash
# Installs what the build and the tests need and is missing: the Debian
# packages listed in debian-packages.txt and the page's npm packages (npm ci,
# only when package-lock.json changed since the last one). Node.js is checked,
# not installed: Vite 7 and jsdom need 20.19 or newer, more than Debian's
# nodejs package offers, so a missing or older node stops the script.
set -euo pipefail
cd "$(dirname "$0")/.."

NODE_NEEDED=20.19

# True when `node` runs and is at least NODE_NEEDED (major.minor).
node_is_recent() {
  local version major minor
  version=$(node --version 2>/dev/null) || return 1
  IFS=. read -r major minor _ <<<"${version#v}"
  [[ $major =~ ^[0-9]+$ && $minor =~ ^[0-9]+$ ]] || return 1
  local need_major=${NODE_NEEDED%.*} need_minor=${NODE_NEEDED#*.}
  [ "$major" -gt "$need_major" ] || { [ "$major" -eq "$need_major" ] && [ "$minor" -ge "$need_minor" ]; }
}

if ! node_is_recent; then
  found=$(node --version 2>/dev/null || echo "none")
  echo "Node.js $NODE_NEEDED or newer is needed (with npm); found: $found." >&2
  echo "Install it from https://nodejs.org/ or a version manager, then run this script again." >&2
  exit 1
fi

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

mapfile -t wanted < <(grep -vE '^\s*(#|$)' debian-packages.txt)
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
