#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG drawing (needs rsvg-convert, package librsvg2-bin).
# Run after changing the drawing and commit the results; the build installs them as they are.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" org.qubrin.Qubrin.svg \
        --output "org.qubrin.Qubrin-$size.png"
done
