#!/usr/bin/env bash
# Draws Rondel's pictures into res/Rondel/ with ImageMagick: the button faces with their
# symbols, the greyed faces of disabled buttons, the display's indicators, the handles,
# the pointer, the display panel and the window's icon. Run it again after a change here.
set -euo pipefail
cd "$(dirname "$0")/../res/Rondel"

lys='#d3ccc3'
mork='#978975'
tegn='#1e1b16'

# A button face: the window's light-to-dark gradient, a light top-left and a dark
# bottom-right edge, and the symbol drawn on it.
knapp() { # navn bredde hoyde tegning...
  local navn=$1 w=$2 h=$3
  shift 3
  convert -size "${w}x${h}" gradient:"$lys-$mork" \
    -fill none -stroke '#f4f0ea' -draw "line 0,0 $((w - 1)),0" -draw "line 0,0 0,$((h - 1))" \
    -stroke '#5e5446' -draw "line 0,$((h - 1)) $((w - 1)),$((h - 1))" -draw "line $((w - 1)),0 $((w - 1)),$((h - 1))" \
    -stroke none -fill "$tegn" "$@" "PNG32:$navn.png"
}

# A face without symbol, flat and grey: what a disabled button shows.
dis() { # navn bredde hoyde
  convert -size "$2x$3" xc:'#b9b2a6' -fill none -stroke '#8f877a' -draw "rectangle 0,0 $(($2 - 1)),$(($3 - 1))" \
    -stroke '#a29a8d' -draw "line 3,$(($3 / 2)) $(($2 - 4)),$(($3 / 2))" "PNG32:$1.png"
}

knapp knapp-play 80 27 -draw "polygon 34,7 34,20 47,13"
knapp knapp-pause 40 27 -draw "rectangle 14,7 17,19" -draw "rectangle 22,7 25,19"
knapp knapp-stopbtn 40 27 -draw "rectangle 14,8 25,18"
knapp knapp-eject 40 27 -draw "polygon 13,15 27,15 20,7" -draw "rectangle 13,17 27,19"
knapp knapp-minimer 20 27 -draw "rectangle 5,17 14,19"
knapp knapp-steng 20 27 -stroke "$tegn" -strokewidth 2 -draw "line 6,9 13,17" -draw "line 13,9 6,17"
knapp knapp-btrack 80 27 -draw "rectangle 29,8 31,18" -draw "polygon 32,13 40,8 40,18" -draw "polygon 40,13 48,8 48,18"
knapp knapp-ftrack 80 27 -draw "polygon 32,8 32,18 40,13" -draw "polygon 40,8 40,18 48,13" -draw "rectangle 49,8 51,18"
knapp lyd 40 27 -draw "rectangle 12,11 15,16" -draw "polygon 15,11 21,7 21,20 15,16" \
  -fill none -stroke "$tegn" -draw "arc 20,9 27,18 -60,60"
knapp lydav 40 27 -draw "rectangle 12,11 15,16" -draw "polygon 15,11 21,7 21,20 15,16" \
  -stroke '#8a1010' -strokewidth 2 -draw "line 23,10 29,17" -draw "line 29,10 23,17"
knapp knapp-spor 40 27 -draw "rectangle 13,8 27,9" -draw "rectangle 13,12 27,13" -draw "rectangle 13,16 27,17" \
  -draw "rectangle 13,20 22,21"
knapp repeatak 24 16 -fill none -stroke "$tegn" -draw "roundrectangle 6,4 17,11 3,3" -stroke none -fill "$tegn" \
  -draw "polygon 15,2 19,4 15,6"
knapp repeatsk 24 16 -fill none -stroke "$tegn" -draw "roundrectangle 6,4 17,11 3,3" -stroke none -fill "$tegn" \
  -draw "polygon 15,2 19,4 15,6" -draw "rectangle 11,6 12,10"
knapp repeatabk 24 16 -pointsize 9 -font DejaVu-Sans-Bold -draw "text 3,12 'A-B'"
dis stordis 80 27
dis litendis 40 27
dis repeatdis 24 16

# The display's indicators, cyan and coloured on the display's dark blue.
merke() { # navn bredde tegning...
  local navn=$1 w=$2
  shift 2
  convert -size "${w}x10" xc:'#00034c' -fill '#00ffff' "$@" "PNG32:$navn.png"
}
merke play 10 -fill '#30e030' -draw "polygon 2,1 2,8 8,4"
merke pause 10 -fill '#f0e020' -draw "rectangle 2,1 3,8" -draw "rectangle 6,1 7,8"
merke stop 10 -fill '#e03030' -draw "rectangle 2,2 7,7"
merke repeatalbum 22 -pointsize 8 -font DejaVu-Sans -draw "text 1,8 'ALLE'"
merke repeatspor 22 -pointsize 8 -font DejaVu-Sans -draw "text 1,8 'SPOR'"
merke repeata 22 -pointsize 8 -font DejaVu-Sans -draw "text 1,8 'A-'"
merke repeatab 22 -pointsize 8 -font DejaVu-Sans -draw "text 1,8 'A-B'"

# The handles of the lid and of the lower part, and the pointer over them.
convert -size 16x8 gradient:"$lys-$mork" -fill "$tegn" -draw "polygon 4,2 12,2 8,6" "PNG32:lokkhandtak.png"
convert -size 16x8 gradient:"$lys-$mork" -fill "$tegn" -draw "polygon 4,6 12,6 8,2" -draw "rectangle 4,1 12,1" \
  "PNG32:utvidhandtak.png"
convert -size 16x16 xc:none -fill white -stroke black -draw "polygon 1,1 1,13 4,10 7,15 9,14 6,9 11,9" "PNG32:peker.png"

# The display panel: dark blue with a bevelled edge.
convert -size 143x58 gradient:'#0a1230-#000418' -fill none -stroke '#3c4458' -draw "rectangle 0,0 142,57" \
  -stroke '#000000' -draw "line 1,1 141,1" -draw "line 1,1 1,56" "PNG32:display.png"

# The window's icon: a disc.
convert -size 32x32 xc:none -fill '#c8c8d0' -stroke '#5a5a66' -draw "circle 16,16 16,2" \
  -fill '#8fa8e0' -stroke none -draw "circle 16,16 16,9" -fill '#f4f4f8' -draw "circle 16,16 16,13" \
  -fill none -stroke '#5a5a66' -draw "circle 16,16 16,13" "PNG32:Rondel.png"
