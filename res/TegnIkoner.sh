#!/usr/bin/env bash
# Draws the small pictures of res/ that the programs load by name: the mail window's
# tools and pages, the tab heads of the selection lists, the film player's buttons, the
# OK/Cancel marks, the copy dialog's toolbar, the print options' sheets, the icon viewer's
# button, the media player's and the preview window's buttons and the main window's menu
# pictures (in Meny/), the image notes' markers and logo, the image-list pane's buttons, the
# quick filter's off state, the contact sheet's zoom, the selection tool box's buttons and the
# disk overview's and system information's logos.
# Every picture is a PNG32 with a transparent background. Run it again after a change here.
set -euo pipefail
cd "$(dirname "$0")"

strek='#2d2d2d'     # outlines
papir='#fbfbfb'     # paper
linje='#9aa4b0'     # text lines on paper
gronn='#2f9e2f'
rod='#d22a2a'
bla='#2f6fc8'
font=DejaVu-Sans-Bold

# A picture on a transparent background: navn bredde hoyde tegning...
ikon() {
  local navn=$1 w=$2 h=$3
  shift 3
  convert -size "${w}x${h}" xc:none -stroke none "$@" "PNG32:$navn.png"
}

# ---- OK, Cancel, low and high importance ----------------------------------------------
ikon Ok 16 16 -fill none -stroke '#1d6e1d' -strokewidth 4 -draw "polyline 2.5,8.5 6.5,12.5 13.5,3.5" \
  -stroke '#3cc03c' -strokewidth 2 -draw "polyline 2.5,8.5 6.5,12.5 13.5,3.5"
ikon Cancel 16 16 -fill none -stroke '#8a1010' -strokewidth 4 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5" \
  -stroke '#e83a3a' -strokewidth 2 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5"
ikon Down 32 32 -fill "$bla" -stroke '#173f7a' -strokewidth 1.5 \
  -draw "polygon 11.5,3.5 20.5,3.5 20.5,15.5 27.5,15.5 16,28.5 4.5,15.5 11.5,15.5" \
  -fill '#7fb0ee' -stroke none -draw "rectangle 13,5 15,15"
ikon Viktig 32 32 -fill "$rod" -stroke '#7a1010' -strokewidth 1.5 \
  -draw "polygon 12.5,3.5 19.5,3.5 18,20.5 14,20.5" -draw "circle 16,25.5 16,29" \
  -fill '#f08080' -stroke none -draw "polygon 14,5 16,5 15.5,17 15,17"

# ---- Mail window: tools --------------------------------------------------------------
# The helpers below add their drawing to the array t.
# An envelope at x,y of the given size: konvolutt x y b h
konvolutt() {
  local x=$1 y=$2 b=$3 h=$4
  local x2=$((x + b)) y2=$((y + h)) mx=$((x + b / 2)) my=$((y + h * 11 / 20))
  t+=(-fill '#f4ecd8' -stroke "$strek" -strokewidth 1.2 -draw "rectangle $x.5,$y.5 $x2.5,$y2.5" \
    -fill none -draw "polyline $x.5,$y.5 $mx.5,$my.5 $x2.5,$y.5" \
    -draw "line $x.5,$y2.5 $((x + b * 2 / 5)).5,$((y + h * 2 / 5)).5" -draw "line $x2.5,$y2.5 $((x2 - b * 2 / 5)).5,$((y + h * 2 / 5)).5")
}
t=(); konvolutt 2 7 27 18
ikon email 32 32 "${t[@]}"
t=(); konvolutt 1 4 22 15
ikon SendMail 32 32 "${t[@]}" \
  -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 -draw "polygon 12.5,21.5 21.5,21.5 21.5,17.5 30.5,24.5 21.5,31 21.5,27.5 12.5,27.5"

# A person at x (head centre) and y (top of the head), scaled by s/10: person x y s farge
person() {
  local x=$1 y=$2 s=$3 f=$4
  local r=$((s * 4 / 10)) kt=$((y + s * 9 / 10)) kb=$((y + s * 21 / 10)) kr=$((s * 9 / 10))
  t+=(-fill "$f" -stroke "$strek" -strokewidth 1 \
    -draw "roundrectangle $((x - kr)).5,$kt.5 $((x + kr)).5,$((kb + s)).5 $((s / 2)),$((s / 2))" \
    -fill '#f2c9a0' -draw "circle $x.5,$((y + r)).5 $x.5,$y.5")
}
t=(); person 13 2 10 "$bla"
ikon UserAdd 32 32 "${t[@]}" \
  -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 -draw "circle 24.5,23.5 24.5,16.5" \
  -fill white -stroke none -draw "rectangle 20,22 29,25" -draw "rectangle 23,19 26,28"
t=(); person 20 3 9 '#3d9b6e'; person 11 6 10 "$bla"
ikon users 32 32 "${t[@]}"
ikon Remove 24 24 -fill '#e8707a' -stroke "$strek" -strokewidth 1 \
  -draw "polygon 9.5,4.5 21.5,11.5 15.5,20.5 3.5,13.5" \
  -fill '#f2f2f2' -draw "polygon 3.5,13.5 9.5,17 6.5,21.5 1.5,18" -draw "line 9.5,17 15.5,20.5" \
  -fill none -stroke '#808080' -draw "line 6.5,21.5 22.5,21.5"
ikon help 32 32 -fill "$bla" -stroke '#173f7a' -strokewidth 1.5 -draw "circle 16,16 16,1.5" \
  -stroke none -fill '#4f8ad8' -draw "ellipse 16,9 9,5 0,360" \
  -fill white -font "$font" -pointsize 21 -gravity center -annotate +0+1 '?'
ikon vedlegg 24 24 -fill none -stroke '#3c4250' -strokewidth 2 \
  -draw "path 'M 9,17 L 9,6 A 3,3 0 0 1 15,6 L 15,18 A 4.5,4.5 0 0 1 6,18 L 6,8'" \
  -stroke '#c0c6d0' -strokewidth 0.6 -draw "path 'M 9,17 L 9,6 A 3,3 0 0 1 15,6 L 15,18'"

# ---- Mail window: account page --------------------------------------------------------
ikon identity 32 32 -fill '#e8eef8' -stroke "$strek" -strokewidth 1.2 -draw "roundrectangle 1.5,6.5 30.5,25.5 3,3" \
  -fill "$bla" -stroke none -draw "rectangle 2,7 30,10" \
  -fill '#f2c9a0' -stroke "$strek" -strokewidth 1 -draw "circle 9.5,15 9.5,12" \
  -fill "$bla" -draw "roundrectangle 5.5,18.5 13.5,23.5 3,3" \
  -stroke none -fill "$linje" -draw "rectangle 16,14 27,15" -draw "rectangle 16,18 27,19" -draw "rectangle 16,22 23,23"
ikon server 48 48 -fill '#c6ccd6' -stroke "$strek" -strokewidth 1.5 -draw "roundrectangle 10.5,2.5 37.5,45.5 3,3" \
  -fill '#8e97a6' -draw "rectangle 13.5,6.5 34.5,13.5" -draw "rectangle 13.5,17.5 34.5,24.5" \
  -stroke none -fill '#40e040' -draw "circle 17,10 17,8.5" -draw "circle 17,21 17,19.5" \
  -fill "$strek" -draw "rectangle 22,9 32,10" -draw "rectangle 22,20 32,21" \
  -draw "rectangle 15,31 33,31" -draw "rectangle 15,34 33,34" -draw "rectangle 15,37 33,37" \
  -fill '#f0a030' -draw "circle 31,41 31,39.5"
ikon password 48 48 -fill '#e6b832' -stroke '#6e5208' -strokewidth 1.5 -draw "circle 14,24 14,12" \
  -draw "polygon 24.5,20.5 44.5,20.5 44.5,27.5 40.5,27.5 40.5,33.5 36.5,33.5 36.5,27.5 32.5,27.5 32.5,31.5 28.5,31.5 28.5,27.5 24.5,27.5" \
  -stroke none -draw "rectangle 22,21.3 26,26.7" -fill none -stroke '#6e5208' -strokewidth 1.5 \
  -fill '#fff7d8' -draw "circle 10,24 10,20.5" -stroke none -fill '#f6d870' -draw "rectangle 24,22 43,23"

# ---- Tab heads -----------------------------------------------------------------------
# The files tab with a small padlock in its lower right corner: the folder is locked.
convert MangeFiler.png -fill '#e6b832' -stroke '#5a4208' -strokewidth 1 -draw "rectangle 9.5,10.5 16.5,16.5" \
  -fill none -strokewidth 1.3 -draw "path 'M 11,10.5 L 11,8.5 A 2,2 0 0 1 15,8.5 L 15,10.5'" \
  -stroke none -fill '#5a4208' -draw "rectangle 12.5,12.5 13.5,14.5" "PNG32:MangeFilerLock.png"

# A selection list: a sheet of paper with three rows, each a mark and a line, like
# Utvalg_a.png. The mark is drawn by the function given: utvalg navn merke
utvalg() {
  local navn=$1 merke=$2 y
  t=(-fill "$papir" -stroke '#4a4a4a' -strokewidth 1.5 -draw "rectangle 4.5,1.5 27.5,30.5")
  for y in 5 13 21; do
    "$merke" 7 "$y"
    t+=(-stroke none -fill "$linje" -draw "rectangle 15,$((y + 2)) 25,$((y + 3))")
  done
  ikon "$navn" 32 32 "${t[@]}"
}
bilde() { # a small landscape picture
  t+=(-fill '#8cc4f0' -stroke '#3a5a80' -strokewidth 1 -draw "rectangle $1.5,$2.5 $(($1 + 6)).5,$(($2 + 5)).5" \
    -stroke none -fill '#3c9a3c' -draw "polygon $(($1 + 1)),$(($2 + 6)) $(($1 + 3)),$(($2 + 3)) $(($1 + 6)),$(($2 + 6))")
}
film() { # a small film frame with a play triangle
  t+=(-fill '#404040' -stroke '#202020' -strokewidth 1 -draw "rectangle $1.5,$2.5 $(($1 + 6)).5,$(($2 + 5)).5" \
    -stroke none -fill '#f0c040' -draw "polygon $(($1 + 2)),$(($2 + 2)) $(($1 + 2)),$(($2 + 5)) $(($1 + 5)),$(($2 + 3)).5")
}
notat() { # a small note with a folded corner
  t+=(-fill '#ffe890' -stroke '#806010' -strokewidth 1 -draw "polygon $1.5,$2.5 $(($1 + 4)).5,$2.5 $(($1 + 6)).5,$(($2 + 2)).5 $(($1 + 6)).5,$(($2 + 5)).5 $1.5,$(($2 + 5)).5")
}
blanding() { # picture, film and note in turn
  case $2 in 5) bilde "$@" ;; 13) film "$@" ;; *) notat "$@" ;; esac
}
utvalg UtvalgBilder bilde
utvalg UtvalgMedia film
utvalg UtvalgBlanding blanding

# ---- Film player -----------------------------------------------------------------------
ikon Media_play 24 24 -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1.5 -draw "polygon 6.5,3.5 6.5,20.5 20.5,12" \
  -stroke none -fill '#7ad67a' -draw "polygon 8.5,7 8.5,11 12,9"
ikon Media_pause 24 24 -fill "$bla" -stroke '#173f7a' -strokewidth 1.5 \
  -draw "rectangle 5.5,3.5 9.5,20.5" -draw "rectangle 14.5,3.5 18.5,20.5"
# A loop arrow with the letters of the repeat: sloyfe navn tekst
sloyfe() {
  ikon "$1" 22 22 -fill none -stroke "$bla" -strokewidth 2 -draw "roundrectangle 2,5 19,19 5,5" \
    -stroke none -fill "$bla" -draw "polygon 12,1.5 18,5 12,8.5" \
    -fill "$strek" -font "$font" -pointsize "$3" -gravity center -annotate +0+"$4" "$2"
}
sloyfe Media_repeat_a A 10 2
sloyfe Media_repeat_ab AB 9 2

# ---- Brisna's favourites tree ------------------------------------------------------------
# A folder at the bottom left: mappe fyll kant
mappe() {
  t+=(-fill "$1" -stroke "$2" -strokewidth 1 -draw "polygon 0.5,4.5 5.5,4.5 6.5,5.5 12.5,5.5 12.5,14.5 0.5,14.5" \
    -stroke none -fill "$3" -draw "rectangle 1,7 12,8")
}
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'
ikon favoritt 16 16 "${t[@]}" \
  -fill '#f5b800' -stroke '#8a5a00' -strokewidth 0.8 \
  -draw "polygon 11.5,0.8 12.9,4.2 15.5,4.4 13.5,6.6 14.2,9.8 11.5,8.1 8.8,9.8 9.5,6.6 7.5,4.4 10.1,4.2"
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'
ikon favorittsted 16 16 "${t[@]}" \
  -fill "$rod" -stroke '#7a1010' -strokewidth 0.8 -draw "circle 12.5,11.5 12.5,8.5" \
  -fill white -stroke none -draw "circle 12.5,11.5 12.5,10.5"
t=(); mappe '#c8c8c8' '#707070' '#e0e0e0'
ikon favorittsteddis 16 16 "${t[@]}" \
  -fill '#a0a0a0' -stroke '#606060' -strokewidth 0.8 -draw "circle 12.5,11.5 12.5,8.5" \
  -fill white -stroke none -draw "circle 12.5,11.5 12.5,10.5"

# ---- Rename window: a page with its name lines and a pencil over it ----------------------
ikon Endre 48 48 -fill "$papir" -stroke "$strek" -strokewidth 1.5 -draw "polygon 6.5,3.5 28.5,3.5 36.5,11.5 36.5,44.5 6.5,44.5" \
  -fill '#e2e6ec' -draw "polygon 28.5,3.5 28.5,11.5 36.5,11.5" \
  -stroke "$linje" -strokewidth 2 -draw "line 11,18 30,18" -draw "line 11,24 30,24" -draw "line 11,30 22,30" \
  -stroke '#6e5208' -strokewidth 1.2 -fill '#e6b832' -draw "polygon 40.5,16.5 45.5,21.5 27.5,39.5 22.5,34.5" \
  -fill '#f4d6a0' -draw "polygon 22.5,34.5 27.5,39.5 20.5,41.5" -fill "$rod" -draw "polygon 40.5,16.5 45.5,21.5 47,20 42,15"
# ---- Copy and move dialog ----------------------------------------------------------------
ikon RightArrow 24 24 -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1.2 \
  -draw "polygon 2.5,8.5 12.5,8.5 12.5,3.5 21.5,12 12.5,20.5 12.5,15.5 2.5,15.5"
# Two sheets, one over the other: the copy.
ikon Kopier 24 24 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 2.5,2.5 13.5,16.5" \
  -draw "rectangle 9.5,7.5 20.5,21.5" \
  -stroke none -fill "$linje" -draw "rectangle 12,11 18,12" -draw "rectangle 12,14 18,15" -draw "rectangle 12,17 16,18"
# A sheet with an arrow leaving it: the move.
ikon Flytt 24 24 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 2.5,2.5 13.5,19.5" \
  -fill "$bla" -stroke '#173f7a' -draw "polygon 8.5,9.5 15.5,9.5 15.5,6.5 21.5,12 15.5,17.5 15.5,14.5 8.5,14.5"
# The rows of a file list.
ikon VisFiler 18 18 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 1.5,1.5 16.5,16.5" \
  -stroke none -fill '#f0c850' -draw "rectangle 4,4 5,5" -draw "rectangle 4,8 5,9" -draw "rectangle 4,12 5,13" \
  -fill "$linje" -draw "rectangle 7,4 14,5" -draw "rectangle 7,8 14,9" -draw "rectangle 7,12 12,13"
cp help.png Help.png
# ---- The search: spinner, criteria button, today, infinity, a grey close mark ------------
# Twelve dots round the middle, the darkest at step s and fading behind it: roter s
roter() {
  local s=$1 k
  t=()
  for k in $(seq 0 11); do
    local alder=$(( (s - k + 12) % 12 ))
    local lys=$(( 60 + alder * 15 ))
    local v=$(awk -v k="$k" 'BEGIN { a = k * 3.14159265 / 6; printf "%.2f %.2f", 16 + 11 * sin(a), 16 - 11 * cos(a) }')
    local x=${v% *} y=${v#* }
    t+=(-fill "rgb($lys,$((lys + 40 > 255 ? 255 : lys + 40)),230)" -draw "circle $x,$y $x,$(awk -v y="$y" 'BEGIN { print y + 2.4 }')")
  done
  ikon "$(printf 'Roter%02d' "$s")" 32 32 "${t[@]}"
}
for s in $(seq 1 12); do roter "$s"; done
# A magnifier with a list of criteria beside it; the checked one carries a green mark.
sokekriterier() {
  t=(-fill none -stroke "$strek" -strokewidth 2 -draw "circle 6.5,6.5 6.5,2" -draw "line 9.5,9.5 14.5,14.5" \
    -stroke "$linje" -strokewidth 1 -draw "line 11,2.5 15,2.5" -draw "line 12,5.5 15,5.5")
}
sokekriterier
ikon SeekExtra 16 16 "${t[@]}"
sokekriterier
ikon SeekExtraChecked 16 16 "${t[@]}" -fill none -stroke "$gronn" -strokewidth 2 -draw "polyline 1.5,12.5 4,15 8.5,9.5"
ikon DagensDato 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 1.5,2.5 14.5,14.5" \
  -fill "$rod" -stroke none -draw "rectangle 2,3 14,6" -fill "$bla" -draw "rectangle 6,8 10,12"
ikon Uendelig 16 16 -fill none -stroke "$bla" -strokewidth 1.8 -draw "ellipse 4.5,8 3.5,3 0,360" \
  -draw "ellipse 11.5,8 3.5,3 0,360"
ikon CancelGrey 16 16 -fill none -stroke '#606060' -strokewidth 4 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5" \
  -stroke '#b0b0b0' -strokewidth 2 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5"

# ---- Thumbnail overview toolbar ------------------------------------------------------------
ikon LeftArrow 32 32 -fill "$bla" -stroke '#173f7a' -strokewidth 1.5 \
  -draw "polygon 3.5,16 15.5,4.5 15.5,11.5 28.5,11.5 28.5,20.5 15.5,20.5 15.5,27.5"
ikon RightArrow2 32 32 -fill "$bla" -stroke '#173f7a' -strokewidth 1.5 \
  -draw "polygon 28.5,16 16.5,4.5 16.5,11.5 3.5,11.5 3.5,20.5 16.5,20.5 16.5,27.5"
ikon Egenskaper 32 32 -fill "$papir" -stroke "$strek" -strokewidth 1.2 -draw "rectangle 5.5,3.5 24.5,28.5" \
  -stroke "$linje" -draw "line 9,9.5 21,9.5" -draw "line 9,14.5 21,14.5" -draw "line 9,19.5 17,19.5" \
  -fill "$bla" -stroke '#173f7a' -draw "circle 23.5,23.5 23.5,17.5" -fill white -stroke none \
  -draw "rectangle 22.5,22 24.5,27" -draw "rectangle 22.5,19 24.5,20.5"
ikon FjernMerking 32 32 -fill '#fdb459' -stroke "$strek" -strokewidth 1.2 -draw "rectangle 3.5,8.5 22.5,23.5" \
  -fill none -stroke '#8a1010' -strokewidth 4 -draw "line 17.5,15.5 28.5,26.5" -draw "line 28.5,15.5 17.5,26.5" \
  -stroke '#e83a3a' -strokewidth 2 -draw "line 17.5,15.5 28.5,26.5" -draw "line 28.5,15.5 17.5,26.5"
ikon Krymp 32 32 -fill none -stroke "$strek" -strokewidth 1.2 -draw "rectangle 2.5,2.5 29.5,29.5" \
  -fill '#7fb0ee' -draw "rectangle 10.5,10.5 21.5,21.5" -stroke "$bla" -strokewidth 2 \
  -draw "line 4,4 9,9" -draw "line 28,4 23,9" -draw "line 4,28 9,23" -draw "line 28,28 23,23"
ikon Tree 32 32 -fill none -stroke "$strek" -strokewidth 1.2 -draw "polyline 8.5,9 8.5,25.5 15,25.5" \
  -draw "line 8.5,16.5 15,16.5" -fill '#f0c040' -stroke '#8a6a10' \
  -draw "rectangle 3.5,3.5 13.5,9.5" -draw "rectangle 15.5,13.5 25.5,19.5" -draw "rectangle 15.5,22.5 25.5,28.5"
ikon Utvalg_c 32 32 -fill "$papir" -stroke "$strek" -strokewidth 1.2 -draw "rectangle 4.5,4.5 27.5,27.5" \
  -fill "$gronn" -stroke none -draw "rectangle 8,8 13,13" -draw "rectangle 8,18 13,23" \
  -stroke "$linje" -strokewidth 1.5 -draw "line 16,10.5 24,10.5" -draw "line 16,20.5 24,20.5"
ikon ToFire 32 32 -fill "$papir" -stroke "$strek" -strokewidth 1.2 -draw "rectangle 2.5,7.5 14.5,24.5" \
  -draw "rectangle 17.5,7.5 29.5,24.5" -fill '#7fb0ee' -stroke none -draw "rectangle 4,9 13,18" \
  -fill '#9fd89f' -draw "rectangle 19,9 28,18"
ikon Window 32 32 -fill "$papir" -stroke "$strek" -strokewidth 1.2 -draw "rectangle 3.5,5.5 28.5,26.5" \
  -fill "$bla" -stroke none -draw "rectangle 4,6 28,10" -fill none -stroke "$gronn" -strokewidth 2 \
  -draw "arc 9,12 23,24 200,340" -draw "polyline 21,13 23,16.5 19.5,17"
# ---- Print options and icon viewer: the sheet, the three orientations, a printer, icons -----
# A sheet of paper between two corners: ark x1 y1 x2 y2
ark() {
  t=(-fill "$papir" -stroke "$strek" -strokewidth 1.5 -draw "rectangle $1,$2 $3,$4")
}
ark 10.5 4.5 37.5 43.5
ikon Ark 48 48 "${t[@]}" -stroke "$linje" -strokewidth 1 -draw "line 14,40 34,40"
ark 10.5 4.5 37.5 43.5
ikon BilderetningA 48 48 "${t[@]}" -fill "$bla" -stroke none -draw "rectangle 15,10 33,30"
ark 4.5 10.5 43.5 37.5
ikon BilderetningB 48 48 "${t[@]}" -fill "$bla" -stroke none -draw "rectangle 10,15 38,31"
# Auto: a lying sheet behind a standing one.
ark 2.5 14.5 45.5 39.5
l=("${t[@]}")
ark 14.5 4.5 33.5 43.5
ikon BilderetningC 48 48 "${l[@]}" "${t[@]}" -fill "$bla" -stroke none -draw "rectangle 18,12 30,26"
ikon FramePrint 32 32 -fill '#c8ccd2' -stroke "$strek" -strokewidth 1.5 -draw "rectangle 3.5,12.5 28.5,24.5" \
  -fill "$papir" -draw "rectangle 8.5,3.5 23.5,12.5" -draw "rectangle 8.5,20.5 23.5,29.5" \
  -fill "$bla" -stroke none -draw "rectangle 11,22 21,27"
ikon Icons 18 18 -fill "$rod" -stroke "$strek" -strokewidth 1 -draw "rectangle 1.5,1.5 7.5,7.5" \
  -fill "$gronn" -draw "rectangle 10.5,1.5 16.5,7.5" -fill "$bla" -draw "rectangle 1.5,10.5 7.5,16.5" \
  -fill '#e8b020' -draw "rectangle 10.5,10.5 16.5,16.5"

# ---- Media player: sound, lists and repeats, title bar, size indicator --------------------
# A loudspeaker 14 high with a sign beside it: hoytaler navn tegning...
hoytaler() {
  local navn=$1
  shift
  ikon "$navn" 14 14 -fill "$bla" -stroke '#173f7a' -strokewidth 1 \
    -draw "polygon 0.5,5.5 2.5,5.5 5.5,2.5 5.5,11.5 2.5,8.5 0.5,8.5" -stroke none "$@"
}
hoytaler vUp -fill "$gronn" -draw "rectangle 7,6 12,7" -draw "rectangle 9,4 10,9"
hoytaler vDown -fill "$rod" -draw "rectangle 7,6 12,7"
# The list of the chosen playlist: rows of play marks.
spill() {
  t+=(-fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 -draw "polygon $(($1 + 1)).5,$2.5 $(($1 + 1)).5,$(($2 + 5)).5 $(($1 + 6)).5,$(($2 + 3))")
}
utvalg Media_vis_lister spill
ikon Down2 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "polygon 3.5,5.5 12.5,5.5 8,11.5"
# The playlist window: a window with its title and rows.
ikon Utvalg_b 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 1.5,1.5 14.5,14.5" \
  -fill "$bla" -stroke none -draw "rectangle 2,2 14,4" -fill "$gronn" -draw "rectangle 4,7 5,8" -draw "rectangle 4,11 5,12" \
  -fill "$linje" -draw "rectangle 7,7 12,8" -draw "rectangle 7,11 12,12"
sloyfe Media_repeat 1 11 2
# The whole list again: the loop round the rows of a list.
ikon Media_repeat_all 22 22 -fill none -stroke "$bla" -strokewidth 2 -draw "roundrectangle 2,5 19,19 5,5" \
  -stroke none -fill "$bla" -draw "polygon 12,1.5 18,5 12,8.5" \
  -fill "$strek" -draw "rectangle 7,9 14,10" -draw "rectangle 7,12 14,13" -draw "rectangle 7,15 12,16"
# The four corners of the screen round the film.
hjorner=(-draw "polyline 1,6 1,1 6,1" -draw "polyline 10,1 15,1 15,6" -draw "polyline 1,10 1,15 6,15" -draw "polyline 10,15 15,15 15,10")
ikon Media_fullskjerm 16 16 -fill '#303a48' -stroke "$strek" -strokewidth 1 -draw "rectangle 4.5,4.5 11.5,11.5" \
  -fill none -stroke "$bla" -strokewidth 2 "${hjorner[@]}"
ikon Media_strekk 16 16 -fill '#303a48' -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,3.5 15.5,12.5" \
  -fill '#7fb0ee' -stroke none -draw "polygon 2,8 5.5,4.5 5.5,7 10.5,7 10.5,4.5 14,8 10.5,11.5 10.5,9 5.5,9 5.5,11.5"

# ---- Media player: transport and speed ----------------------------------------------------
ikon Media_stop 16 16 -fill "$rod" -stroke '#7a1010' -strokewidth 1 -draw "rectangle 3.5,3.5 12.5,12.5" \
  -stroke none -fill '#f08080' -draw "rectangle 5,5 7,6"
ikon Media_forrige 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "rectangle 2.5,3.5 4.5,12.5" \
  -draw "polygon 13.5,3.5 5.5,8 13.5,12.5"
ikon Media_neste 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "polygon 2.5,3.5 10.5,8 2.5,12.5" \
  -draw "rectangle 11.5,3.5 13.5,12.5"
# One frame of film beside an arrow: rute x (the left edge of the frame)
rute() {
  local x=$1 h
  t+=(-fill '#404040' -stroke '#202020' -strokewidth 1 -draw "rectangle $x.5,3.5 $((x + 10)).5,17.5" \
    -stroke none -fill '#7fb0ee' -draw "rectangle $((x + 2)),7 $((x + 8)),14" -fill white)
  for h in 2 5 8; do
    t+=(-draw "rectangle $((x + h)),5 $((x + h + 1)),5" -draw "rectangle $((x + h)),16 $((x + h + 1)),16")
  done
}
t=(); rute 9
ikon Media_tilbake_ett 21 21 "${t[@]}" -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "polygon 7.5,5.5 0.5,10.5 7.5,15.5"
t=(); rute 1
ikon Media_frem_ett 21 21 "${t[@]}" -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "polygon 13.5,5.5 20.5,10.5 13.5,15.5"
# Slower, normal and faster: a round knob with its sign.
fart() {
  local navn=$1
  shift
  ikon "$navn" 13 13 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "circle 6.5,6.5 6.5,0.5" -stroke none -fill white "$@"
}
fart Media_hastighet_ned -draw "rectangle 3,6 9,7"
fart Media_1x -font "$font" -pointsize 7 -gravity center -annotate +0+0 '1x'
fart Media_hastighet_opp -draw "rectangle 3,6 9,7" -draw "rectangle 6,3 7,10"
# Move the marked file up or down the list.
ikon Stigende 13 13 -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 \
  -draw "polygon 6.5,0.5 12.5,6.5 8.5,6.5 8.5,12.5 4.5,12.5 4.5,6.5 0.5,6.5"
ikon Synkende 13 13 -fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 \
  -draw "polygon 6.5,12.5 12.5,6.5 8.5,6.5 8.5,0.5 4.5,0.5 4.5,6.5 0.5,6.5"
# Title bar: maximise and restore.
ikon maksimer 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 2.5,2.5 13.5,13.5" \
  -fill "$strek" -stroke none -draw "rectangle 3,3 13,5"
ikon gjenopprett 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 5.5,1.5 14.5,9.5" \
  -draw "rectangle 1.5,6.5 10.5,14.5" -fill "$strek" -stroke none -draw "rectangle 6,2 14,3" -draw "rectangle 2,7 10,8"
# The film at its own size, and the film drawn to another size.
ikon sizea 16 16 -fill '#303a48' -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,2.5 15.5,13.5" \
  -fill white -stroke none -font "$font" -pointsize 7 -gravity center -annotate +0+0 '1:1'
ikon sizeb 16 16 -fill '#303a48' -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,2.5 15.5,13.5" \
  -fill none -stroke white -strokewidth 1.2 -draw "line 4,11 12,5" -fill white -stroke none \
  -draw "polygon 2.5,12.5 2.5,8.5 6.5,12.5" -draw "polygon 13.5,3.5 13.5,7.5 9.5,3.5"

# ---- Preview window: pin, full screen, edit, play ------------------------------------------
ikon Feste 16 16 -fill none -stroke '#707070' -strokewidth 1.5 -draw "line 1.5,14.5 6,10" \
  -stroke '#7a1010' -strokewidth 3 -draw "line 5,8 8,11" \
  -fill "$rod" -strokewidth 1 -draw "circle 10.5,5.5 10.5,1.5" -stroke none -fill '#f08080' -draw "circle 9.5,4.5 9.5,3.5"
ikon Fullskjerm 16 16 -fill '#7fb0ee' -stroke "$strek" -strokewidth 1 -draw "rectangle 4.5,4.5 11.5,11.5" \
  -fill none -stroke "$strek" -strokewidth 2 "${hjorner[@]}"
ikon Edit 16 16 -stroke '#6e5208' -strokewidth 1 -fill '#e6b832' -draw "polygon 11.5,1.5 14.5,4.5 5.5,13.5 2.5,10.5" \
  -fill '#f4d6a0' -draw "polygon 2.5,10.5 5.5,13.5 1,15" -fill "$rod" -draw "polygon 11.5,1.5 14.5,4.5 15.5,3.5 12.5,0.5"
ikon Cam2 16 16 -fill '#505862' -stroke "$strek" -strokewidth 1 -draw "circle 4,3.5 4,1" -draw "circle 9,3.5 9,1" \
  -draw "rectangle 1.5,6.5 10.5,13.5" -draw "polygon 10.5,10 15.5,6.5 15.5,13.5" \
  -stroke none -fill "$rod" -draw "rectangle 3,8 4,9"

# ---- Main window: the menus' pictures (16 × 16, in Meny/) ----------------------------------
mkdir -p Meny
# A five-pointed star round cx,cy with the outer and inner radius: stjerne cx cy ytre indre
stjerne() {
  awk -v x="$1" -v y="$2" -v R="$3" -v r="$4" 'BEGIN {
    for (k = 0; k < 10; k++) { a = k * 3.14159265 / 5; d = k % 2 ? r : R
      printf "%s%.2f,%.2f", k ? " " : "polygon ", x + d * sin(a), y - d * cos(a) } }'
}
# A green plus with a dark edge, its middle at x,y: pluss x y
pluss() {
  t+=(-fill "$gronn" -stroke '#1b5e1b' -strokewidth 1 \
    -draw "polygon $(($1 - 1)).5,$(($2 - 3)).5 $(($1 + 1)).5,$(($2 - 3)).5 $(($1 + 1)).5,$(($2 - 1)).5 $(($1 + 3)).5,$(($2 - 1)).5 $(($1 + 3)).5,$(($2 + 1)).5 $(($1 + 1)).5,$(($2 + 1)).5 $(($1 + 1)).5,$(($2 + 3)).5 $(($1 - 1)).5,$(($2 + 3)).5 $(($1 - 1)).5,$(($2 + 1)).5 $(($1 - 3)).5,$(($2 + 1)).5 $(($1 - 3)).5,$(($2 - 1)).5 $(($1 - 1)).5,$(($2 - 1)).5")
}
# A sheet with text lines between two corners: side x1 y1 x2 y2
side() {
  local y
  t+=(-fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle $1.5,$2.5 $3.5,$4.5" -stroke none -fill "$linje")
  for ((y = $2 + 3; y <= $4 - 2; y += 3)); do
    t+=(-draw "rectangle $(($1 + 2)),$y $(($3 - 1)),$y")
  done
}
# A printer with the sheet coming out of it; the sheet's contents follow: skriver tegning...
skriver() {
  t=(-fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 4.5,0.5 11.5,6.5" \
    -fill '#c8ccd2' -draw "rectangle 0.5,5.5 15.5,11.5" -fill "$papir" -draw "rectangle 3.5,9.5 12.5,15.5" \
    -stroke none -fill "$gronn" -draw "rectangle 13,7 13,7" "$@")
}
# A list of a selection with green marks: utvalgsliste
utvalgsliste() {
  t=(-fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 2.5,1.5 13.5,14.5" -stroke none \
    -fill "$gronn" -draw "rectangle 4,4 5,5" -draw "rectangle 4,7 5,8" -draw "rectangle 4,10 5,11" \
    -fill "$linje" -draw "rectangle 7,4 11,4" -draw "rectangle 7,7 11,7" -draw "rectangle 7,10 10,10")
}

# Files, folders and the file managers.
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'
ikon Meny/fanefiler 16 16 "${t[@]}"
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'; pluss 12 4
ikon Meny/nymappe 16 16 "${t[@]}"
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'
t+=(-fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "polygon 8.5,1.5 11.5,1.5 11.5,0 15.5,3.5 11.5,7 11.5,5.5 8.5,5.5")
ikon Meny/goto 16 16 "${t[@]}"
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'
ikon Meny/lockfolder 16 16 "${t[@]}" -fill '#e6b832' -stroke '#5a4208' -strokewidth 1 -draw "rectangle 9.5,10.5 15.5,15.5" \
  -fill none -strokewidth 1.3 -draw "path 'M 10.8,10.5 L 10.8,8.5 A 1.7,1.7 0 0 1 14.2,8.5 L 14.2,10.5'" \
  -stroke none -fill '#5a4208' -draw "rectangle 12,12 13,14"
t=(); mappe '#f0c850' '#8a6a10' '#f8e098'; pluss 12 4
ikon Meny/nygruppe 16 16 "${t[@]}" -fill '#f5b800' -stroke '#8a5a00' -strokewidth 0.8 -draw "$(stjerne 6.5 10 3.5 1.5)"
ikon Meny/nyfavoritt 16 16 -fill '#f5b800' -stroke '#8a5a00' -strokewidth 1 -draw "$(stjerne 7 7.5 7 2.9)" \
  -fill "$gronn" -stroke '#1b5e1b' -draw "polygon 11.5,8.5 13.5,8.5 13.5,10.5 15.5,10.5 15.5,12.5 13.5,12.5 13.5,14.5 11.5,14.5 11.5,12.5 9.5,12.5 9.5,10.5 11.5,10.5"
# The file manager: a window with a folder in it; its menu: a menu with a folder at the top.
ikon Meny/explorer 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,1.5 15.5,14.5" \
  -fill "$bla" -stroke none -draw "rectangle 1,2 15,4" \
  -fill '#f0c850' -stroke '#8a6a10' -draw "polygon 3.5,7.5 6.5,7.5 7.5,8.5 12.5,8.5 12.5,12.5 3.5,12.5"
ikon Meny/explorermeny 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 3.5,1.5 15.5,15.5" \
  -fill '#c8daf4' -stroke none -draw "rectangle 4,6 15,9" \
  -fill "$linje" -draw "rectangle 9,4 13,4" -draw "rectangle 9,7 13,8" -draw "rectangle 6,11 13,11" -draw "rectangle 6,13 12,13" \
  -fill '#f0c850' -stroke '#8a6a10' -draw "polygon 0.5,1.5 3.5,1.5 4.5,2.5 7.5,2.5 7.5,6.5 0.5,6.5"
ikon Meny/msdos 16 16 -fill '#202020' -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,1.5 15.5,14.5" \
  -fill "$linje" -stroke none -draw "rectangle 1,2 15,4" \
  -fill none -stroke '#e0e0e0' -strokewidth 1.3 -draw "polyline 3,6.5 6,9 3,11.5" -draw "line 8,12 12,12"
# Edit: cut, copy, paste, rename, delete, properties.
ikon Meny/cut 16 16 -fill none -stroke '#707a88' -strokewidth 1.5 -draw "line 6,10 12,1" -draw "line 10,10 4,1" \
  -stroke "$rod" -strokewidth 1.3 -draw "circle 4.5,12.5 4.5,10.2" -draw "circle 11.5,12.5 11.5,10.2"
t=(); side 1 0 9 10; side 6 5 14 15
ikon Meny/copy 16 16 "${t[@]}"
t=(-fill '#c89650' -stroke '#6e4a10' -strokewidth 1 -draw "rectangle 1.5,2.5 11.5,15.5" \
  -fill '#a0a8b4' -stroke "$strek" -draw "rectangle 4.5,1.5 8.5,3.5"); side 6 6 14 15
ikon Meny/paste 16 16 "${t[@]}"
ikon Meny/endrenavn 16 16 -fill white -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,4.5 15.5,11.5" \
  -fill "$bla" -stroke none -draw "rectangle 2,6 9,10" -fill none -stroke "$strek" -draw "line 11.5,5.5 11.5,10.5" \
  -draw "line 10.5,5.5 12.5,5.5" -draw "line 10.5,10.5 12.5,10.5"
ikon Meny/slett 16 16 -fill none -stroke '#8a1010' -strokewidth 4 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5" \
  -stroke '#e83a3a' -strokewidth 2 -draw "line 3.5,3.5 12.5,12.5" -draw "line 12.5,3.5 3.5,12.5"
t=(); side 1 0 10 14
ikon Meny/egenskaper 16 16 "${t[@]}" -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "circle 11.5,11.5 11.5,7.5" \
  -fill white -stroke none -draw "rectangle 11,11 12,14" -draw "rectangle 11,9 12,9"
# Look and help: refresh, view, help, info, the web, the mail.
ikon Meny/oppdater 16 16 -fill none -stroke "$gronn" -strokewidth 2 -draw "arc 2,2 14,14 20,300" \
  -fill "$gronn" -stroke none -draw "polygon 15,5 11,9 10,4"
ikon Meny/vis 16 16 -fill white -stroke "$strek" -strokewidth 1 -draw "ellipse 8,8 7.5,4.5 0,360" \
  -fill "$bla" -stroke none -draw "circle 8,8 8,5" -fill black -draw "circle 8,8 8,6.7" \
  -fill white -draw "rectangle 9,6 9,6"
ikon Meny/hjelp 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "circle 8,8 8,1" \
  -fill white -stroke none -font "$font" -pointsize 11 -gravity center -annotate +0+0 '?'
ikon Meny/info 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "circle 8,8 8,1" \
  -fill white -stroke none -draw "rectangle 7,7 8,12" -draw "rectangle 7,4 8,5"
ikon Meny/nett 16 16 -fill '#7fb0ee' -stroke '#173f7a' -strokewidth 1 -draw "circle 8,8 8,1" \
  -fill none -draw "ellipse 8,8 3,7 0,360" -draw "line 1,8 15,8" -draw "line 2.5,4.5 13.5,4.5" -draw "line 2.5,11.5 13.5,11.5"
t=(); konvolutt 0 3 15 10
ikon Meny/mail 16 16 "${t[@]}"
# Drives: the backup and the network drive.
ikon Meny/backup 16 16 -fill '#c6ccd6' -stroke "$strek" -strokewidth 1 -draw "roundrectangle 0.5,9.5 15.5,14.5 1,1" \
  -fill "$gronn" -stroke '#1b5e1b' -draw "polygon 5.5,0.5 10.5,0.5 10.5,4.5 13.5,4.5 8,9.5 2.5,4.5 5.5,4.5" \
  -stroke none -fill '#40e040' -draw "rectangle 12,12 13,12"
ikon Meny/nettverk 16 16 -fill none -stroke "$strek" -strokewidth 1.5 -draw "line 8,8 8,13" -draw "line 1,13.5 15,13.5" \
  -fill '#c6ccd6' -strokewidth 1 -draw "roundrectangle 1.5,1.5 14.5,7.5 1,1" \
  -stroke none -fill '#40e040' -draw "rectangle 11,4 12,5" -fill "$strek" -draw "rectangle 4,4 8,4"
# Printing: the file lists and the pictures.
skriver -fill "$linje" -draw "rectangle 5,12 10,12" -draw "rectangle 5,14 10,14"
ikon Meny/utskrift 16 16 "${t[@]}"
skriver -fill '#7fb0ee' -draw "rectangle 5,11 10,14" -fill '#3c9a3c' -draw "polygon 5,14 7,12 10,14"
ikon Meny/utskrift2 16 16 "${t[@]}"
# Pictures: the overview, the conversion, the slide show.
t=(); bilde 1 1; bilde 8 1; bilde 1 8; bilde 8 8
ikon Meny/bildeoversikt 16 16 "${t[@]}"
t=(); bilde 0 0; bilde 8 9
ikon Meny/jpg 16 16 "${t[@]}" -fill none -stroke "$gronn" -strokewidth 1.5 -draw "polyline 3.5,7 3.5,12 6,12" \
  -fill "$gronn" -stroke none -draw "polygon 5.5,9.5 8.5,12 5.5,14.5"
ikon Meny/bildevisning 16 16 -fill '#8cc4f0' -stroke '#3a5a80' -strokewidth 1 -draw "rectangle 0.5,1.5 15.5,12.5" \
  -stroke none -fill '#3c9a3c' -draw "polygon 1,12 5,6 10,12" -fill '#f0d040' -draw "circle 11.5,4.5 11.5,3" \
  -fill "$gronn" -stroke '#1b5e1b' -draw "polygon 9.5,8.5 9.5,15.5 15.5,12"
# The selection lists and the tabs.
utvalgsliste
ikon Meny/utvalg 16 16 "${t[@]}"
utvalgsliste
ikon Meny/faneutvalg 16 16 "${t[@]}" -fill "$bla" -draw "rectangle 3,0 8,1"
t=(); side 0 0 10 13; bilde 8 9
ikon Meny/utvalgbilder 16 16 "${t[@]}"
t=(); side 0 0 10 13; film 8 9
ikon Meny/utvalgmedia 16 16 "${t[@]}"
t=(); side 0 0 10 13; bilde 5 5; film 8 9
ikon Meny/utvalgblanding 16 16 "${t[@]}"
ikon Meny/fanesok 16 16 -fill '#cfe3fa' -stroke "$strek" -strokewidth 1.5 -draw "circle 6.5,6.5 6.5,2" \
  -stroke '#6e5208' -strokewidth 2.5 -draw "line 10,10 14.5,14.5"
# Tools: the options, the zip file, the memory monitor.
ikon Meny/tilpass 16 16 -fill none -stroke "$linje" -strokewidth 1.5 -draw "line 1,3.5 15,3.5" -draw "line 1,8 15,8" \
  -draw "line 1,12.5 15,12.5" -fill "$bla" -stroke '#173f7a' -strokewidth 1 \
  -draw "rectangle 3.5,1.5 5.5,5.5" -draw "rectangle 9.5,6 11.5,10" -draw "rectangle 6.5,10.5 8.5,14.5"
ikon Meny/zip 16 16 -fill '#e6b832' -stroke '#6e5208' -strokewidth 1 -draw "rectangle 2.5,0.5 13.5,15.5" \
  -stroke none -fill "$strek" -draw "rectangle 7,1 7,1" -draw "rectangle 8,2 8,2" -draw "rectangle 7,3 7,3" \
  -draw "rectangle 8,4 8,4" -draw "rectangle 7,5 7,5" -draw "rectangle 8,6 8,6" -draw "rectangle 7,7 7,7" \
  -fill '#a0a8b4' -stroke "$strek" -draw "rectangle 6.5,8.5 9.5,12.5"
ikon Meny/holtra 16 16 -fill '#2f8a4a' -stroke '#1b5e2b' -strokewidth 1 -draw "rectangle 0.5,4.5 15.5,11.5" \
  -stroke none -fill '#202020' -draw "rectangle 2,6 4,9" -draw "rectangle 6,6 9,9" -draw "rectangle 11,6 13,9" \
  -fill '#e6b832' -draw "rectangle 2,11 2,12" -draw "rectangle 4,11 4,12" -draw "rectangle 6,11 6,12" \
  -draw "rectangle 8,11 8,12" -draw "rectangle 10,11 10,12" -draw "rectangle 12,11 12,12" -draw "rectangle 14,11 14,12"

# ---- Image notes: the seven 12 × 12 markers and the note window's logo ----------------------
# A marker: a rounded tag in its main colour, its lower part in the shade, a black outline,
# a white spot and a silver stroke of light at the top. merknadsmarkor indeks farge skygge
merknadsmarkor() {
  ikon "Merknad$1" 12 12 -fill "$2" -stroke black -strokewidth 1 -draw "roundrectangle 1.5,1.5 10.5,10.5 3,3" \
    -stroke none -fill "$3" -draw "rectangle 3,7 9,9" -draw "rectangle 9,4 9,7" \
    -fill white -draw "rectangle 3,3 4,3" -draw "rectangle 3,4 3,4" -fill silver -draw "rectangle 5,3 8,3"
}
merknadsmarkor 0 '#ff0000' '#800000'
merknadsmarkor 1 '#ff00ff' '#800080'
merknadsmarkor 2 '#00ffff' '#0000ff'
merknadsmarkor 3 '#00ff00' '#008000'
merknadsmarkor 4 '#ffff00' '#808000'
merknadsmarkor 5 white silver
merknadsmarkor 6 '#808000' '#800000'
ikon Merknad 32 32 -fill '#fff4a8' -stroke "$strek" -strokewidth 1.2 -draw "polygon 4.5,3.5 23.5,3.5 27.5,7.5 27.5,28.5 4.5,28.5" \
  -fill '#e0d080' -draw "polygon 23.5,3.5 23.5,7.5 27.5,7.5" -fill none -stroke "$linje" -strokewidth 1 \
  -draw "line 8,11.5 23,11.5" -draw "line 8,15.5 23,15.5" -draw "line 8,19.5 17,19.5" \
  -fill '#ff0000' -stroke black -draw "roundrectangle 17.5,19.5 28.5,30.5 3,3" \
  -stroke none -fill '#800000' -draw "rectangle 19,26 27,28" -fill white -draw "rectangle 19,21 20,21"

# ---- The overview's image-list pane: cross-checked open, list info, mark what a list holds --
# Two lists overlapping, the common rows in green.
ikon Utvalg_d 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,0.5 9.5,11.5" \
  -draw "rectangle 6.5,4.5 15.5,15.5" -stroke none -fill "$gronn" -draw "rectangle 7,5 9,11" \
  -fill "$linje" -draw "rectangle 2,3 8,3" -draw "rectangle 11,13 14,13"
# A blue disc with a white "i".
ikon Info 16 16 -fill "$bla" -stroke '#173f7a' -strokewidth 1 -draw "circle 8,8 8,15.5" \
  -stroke none -fill white -draw "rectangle 7,7 9,12" -draw "rectangle 7,4 9,5"
# A list with an arrow to a marked (orange) thumbnail caption.
ikon MerkFraBildeliste 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,0.5 7.5,10.5" \
  -stroke none -fill "$linje" -draw "rectangle 2,3 6,3" -draw "rectangle 2,6 6,6" \
  -fill '#fdb459' -stroke "$strek" -draw "rectangle 8.5,11.5 15.5,15.5" \
  -stroke "$bla" -strokewidth 1.5 -fill none -draw "polyline 5,12 5,13.5 8,13.5"

# ---- The active quick filter, the contact sheet's zoom, the selection tool box -------------
# The filter's funnel struck through: a filter is on, a press takes it off.
convert Filter.png -fill none -stroke '#8a1010' -strokewidth 3 -draw "line 9.5,9.5 14.5,14.5" -draw "line 14.5,9.5 9.5,14.5" \
  -stroke '#e83a3a' -strokewidth 1.5 -draw "line 9.5,9.5 14.5,14.5" -draw "line 14.5,9.5 9.5,14.5" "PNG32:FilterOff.png"
# A magnifier with its sign in the glass: lupe navn tegning...
lupe() {
  local navn=$1
  shift
  ikon "$navn" 18 18 -fill '#cfe3fa' -stroke "$strek" -strokewidth 1.5 -draw "circle 7.5,7.5 7.5,1.5" \
    -stroke '#6e5208' -strokewidth 3 -draw "line 12,12 16.5,16.5" -stroke none -fill "$bla" "$@"
}
lupe ZoomIn -draw "rectangle 4,7 11,8" -draw "rectangle 7,4 8,11"
lupe ZoomOut -draw "rectangle 4,7 11,8"
# A list with its marked row struck out: the marked rows leave the list.
ikon UtvalgFjernRad 16 16 -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 0.5,0.5 12.5,15.5" \
  -stroke none -fill "$linje" -draw "rectangle 3,3 10,3" -draw "rectangle 3,12 10,12" \
  -fill '#c8daf4' -draw "rectangle 1,6 12,9" -fill "$strek" -draw "rectangle 3,7 10,8" \
  -fill "$rod" -stroke '#7a1010' -strokewidth 1 -draw "rectangle 8.5,6.5 15.5,9.5" -stroke none -fill white -draw "rectangle 10,8 14,8"
# The path of a file: a folder above, a line down to the file's sheet.
ikon Path 16 16 -fill '#f0c850' -stroke '#8a6a10' -strokewidth 1 -draw "polygon 0.5,0.5 3.5,0.5 4.5,1.5 8.5,1.5 8.5,6.5 0.5,6.5" \
  -fill none -stroke "$bla" -strokewidth 1.5 -draw "polyline 3,7 3,11.5 7,11.5" \
  -fill "$papir" -stroke "$strek" -strokewidth 1 -draw "rectangle 8.5,7.5 15.5,15.5" \
  -stroke none -fill "$linje" -draw "rectangle 10,10 14,10" -draw "rectangle 10,12 14,12"

# ---- The disk overview's and the system information's logos (48 × 48) ---------------------
ikon HD48 48 48 -fill '#c6ccd6' -stroke "$strek" -strokewidth 1.5 -draw "roundrectangle 3.5,12.5 44.5,37.5 4,4" \
  -fill '#8e97a6' -draw "roundrectangle 3.5,28.5 44.5,37.5 4,4" -stroke none -draw "rectangle 4,28 44,31" \
  -fill none -stroke "$strek" -strokewidth 1 -draw "line 4,28.5 44,28.5" \
  -stroke none -fill '#40e040' -draw "circle 38.5,33 38.5,31.5" \
  -fill "$strek" -draw "rectangle 9,32 27,33" -fill "$linje" -draw "rectangle 9,17 30,18" -draw "rectangle 9,21 24,22"
ikon Info48 48 48 -fill "$bla" -stroke '#173f7a' -strokewidth 2 -draw "circle 24,24 24,2.5" \
  -stroke none -fill '#4f8ad8' -draw "ellipse 24,14 15,8 0,360" \
  -fill white -draw "roundrectangle 20.5,20 27.5,38 2,2" -draw "circle 24,12.5 24,8.5"

# ---- The main window's menu placeholder: a blank picture under the key "lt" ----------------
ikon Meny/lt 16 16
