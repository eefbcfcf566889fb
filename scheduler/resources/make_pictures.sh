#!/usr/bin/env bash
# Regenerates the banner pictures and the program icon with ImageMagick.
# The results are committed, so a build never needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

FONT=DejaVu-Sans-Bold
WIDTH=425
HEIGHT=45
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The banner's background: a deep slate gradient with a faint light line at the
# bottom edge. The active picture is cut from the same background so that it
# lies seamlessly over the left part of the inactive one.
convert -size ${WIDTH}x${HEIGHT} gradient:'#2f3b4c'-'#151b24' \
  \( -size ${WIDTH}x${HEIGHT} gradient:none-'rgba(20,28,40,0.55)' -rotate 90 -resize ${WIDTH}x${HEIGHT}! \) \
  -compose over -composite \
  -fill '#3e4c60' -draw "line 0,$((HEIGHT - 1)) $WIDTH,$((HEIGHT - 1))" \
  -font DejaVu-Sans -pointsize 11 -fill '#7d8ba0' -gravity east -annotate +14+1 'Orvelta scheduler' \
  -gravity northwest "$WORK/background.png"

# A status dot with a soft glow, a darker rim and a small highlight.
# $1 core colour, $2 glow colour, $3 rim colour, $4 output.
dot() {
  convert -size 45x45 xc:none \
    -fill "$2" -draw "circle 22,22 22,12" -blur 0x4 \
    \( -size 45x45 xc:none -fill "$3" -draw "circle 22,22 22,14.5" \
       -fill "$1" -draw "circle 22,22 22,15.5" \
       -fill 'rgba(255,255,255,0.55)' -draw "ellipse 20,19.5 3,2 0,360" \) \
    -compose over -composite "$4"
}
dot '#e5484d' 'rgba(229,72,77,0.85)' '#8c1d22' "$WORK/red.png"
dot '#3ecf6e' 'rgba(62,207,110,0.85)' '#17703a' "$WORK/green.png"

# $1 dot, $2 text, $3 width, $4 output (24-bit BMP for the resource file).
banner() {
  convert "$WORK/background.png" -crop "${3}x${HEIGHT}+0+0" +repage \
    "$1" -geometry -3+0 -compose over -composite \
    -font "$FONT" -pointsize 13.5 -fill 'rgba(0,0,0,0.45)' -annotate +37+29 "$2" \
    -fill '#f2f5f8' -annotate +36+28 "$2" \
    -alpha off -type TrueColor "BMP3:$4"
}
banner "$WORK/red.png" "Taskplaner inaktiv" "$WIDTH" banner_inactive.bmp
banner "$WORK/green.png" "Taskplaner aktiv" 182 banner_active.bmp

# The program icon: a blue rounded tile with a white clock face.
convert -size 256x256 xc:none \
  \( -size 232x232 gradient:'#4f8fe6'-'#1f4f9c' \
     \( -size 232x232 xc:black -fill white -draw "roundrectangle 0,0 231,231 48,48" \) \
     -alpha off -compose copy_opacity -composite \) -geometry +12+12 -compose over -composite \
  -fill white -draw "circle 128,128 128,46" \
  -fill '#1f4f9c' -draw "circle 128,128 128,56" \
  -fill white -draw "circle 128,128 128,62" \
  -stroke '#1f4f9c' -strokewidth 14 -draw "line 128,128 128,78" -draw "line 128,128 166,150" \
  -stroke none -fill '#e5484d' -draw "circle 128,128 128,139" \
  "$WORK/icon.png"
for size in 16 32 48; do
  convert "$WORK/icon.png" -resize ${size}x${size} "$WORK/icon$size.png"
done
convert "$WORK/icon16.png" "$WORK/icon32.png" "$WORK/icon48.png" scheduler.ico
