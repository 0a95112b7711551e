#!/usr/bin/env bash
# Renders the window icon src/ui/icons/vectrail.png (50 x 48 pixels, 24-bit
# colour, no alpha channel) from its source vectrail.svg. The PNG is
# committed, so building needs neither tool; run this after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${ICON_PACKAGES[@]}"
icons=src/ui/icons
rendered="$(mktemp --suffix=.png)"
trap 'rm -f "$rendered"' EXIT
rsvg-convert -w 50 -h 48 "$icons/vectrail.svg" -o "$rendered"
convert "$rendered" -background white -alpha remove -alpha off -strip \
  PNG24:"$icons/vectrail.png"
