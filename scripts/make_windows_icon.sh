#!/usr/bin/env bash
# Renders src/cli/vectrail.ico, the icon of the Windows programs, from the
# window icon's source src/ui/icons/vectrail.svg: square, transparent around
# the 50 x 48 picture, in the sizes Explorer shows. The .ico is committed,
# so building needs neither tool; run this after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${ICON_PACKAGES[@]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 24 32 48 256; do
  rsvg-convert -w "$size" "src/ui/icons/vectrail.svg" -o "$work/wide-$size.png"
  # Debian's ImageMagick by its full name: keep the transparency.
  /usr/bin/convert "$work/wide-$size.png" -background none -gravity center \
    -extent "${size}x${size}" "$work/$size.png"
  pngs+=("$work/$size.png")
done
/usr/bin/convert "${pngs[@]}" src/cli/vectrail.ico
