#!/usr/bin/env bash
# Draws chart.png, the picture behind the demo fax recording: a surface
# analysis look-alike (grid, coastlines, isobars, pressure centres, a title
# block), 1280 x 240, 8-bit grey. Run once; the result is committed.
set -euo pipefail
cd "$(dirname "$0")"

# A wandering coastline: x from 0 to 1280, y around a base line.
coast() {
  awk -v base="$1" -v amp="$2" -v seed="$3" 'BEGIN {
    printf "polyline";
    for (x = 0; x <= 1280; x += 8) {
      y = base + amp * sin(x / 97.0 + seed) + amp * 0.45 * sin(x / 23.0 + 2 * seed) \
          + amp * 0.2 * sin(x / 7.0 + 3 * seed);
      printf " %d,%d", x, y;
    }
  }'
}

# A closed isobar: an ellipse with a wobble, around (cx, cy).
isobar() {
  awk -v cx="$1" -v cy="$2" -v rx="$3" -v ry="$4" 'BEGIN {
    printf "polygon";
    for (a = 0; a < 360; a += 6) {
      r = 1 + 0.08 * sin(3 * a * 3.14159 / 180);
      printf " %d,%d", cx + rx * r * cos(a * 3.14159 / 180), cy + ry * r * sin(a * 3.14159 / 180);
    }
  }'
}

grid=()
for x in $(seq 80 80 1200); do grid+=(-draw "line $x,0 $x,239"); done
for y in 60 120 180; do grid+=(-draw "line 0,$y 1279,$y"); done

convert -size 1280x240 xc:white \
  -stroke gray55 -strokewidth 1 "${grid[@]}" \
  -fill gray80 -stroke black -strokewidth 3 -draw "$(coast 205 14 1.3) 1279,239 0,239" \
  -draw "$(coast 30 10 4.1) 1280,0 0,0" \
  -fill none -stroke black -strokewidth 2 \
  -draw "$(isobar 430 120 150 70)" -draw "$(isobar 430 120 95 45)" -draw "$(isobar 430 120 40 20)" \
  -draw "$(isobar 930 110 170 80)" -draw "$(isobar 930 110 100 48)" \
  -stroke none -fill black -font DejaVu-Sans-Bold -pointsize 34 \
  -draw "text 418,133 'L'" -draw "text 916,123 'H'" \
  -font DejaVu-Sans -pointsize 14 \
  -draw "text 560,70 '1004'" -draw "text 500,100 '996'" -draw "text 1080,60 '1024'" \
  -draw "text 1010,95 '1032'" -draw "text 290,190 '1012'" \
  -fill white -stroke black -strokewidth 2 -draw "rectangle 16,12 300,84" \
  -stroke none -fill black -font DejaVu-Sans-Bold -pointsize 20 \
  -draw "text 28,38 'STORMGLASS DEMO'" \
  -font DejaVu-Sans -pointsize 14 \
  -draw "text 28,60 'SURFACE ANALYSIS 1200 UTC'" -draw "text 28,78 'ISOBARS HPA  -  TEST CHART'" \
  -colorspace Gray -depth 8 -define png:color-type=0 chart.png
