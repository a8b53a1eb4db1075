#!/usr/bin/env bash
# Draws the slide show's toolbar pictures (16 × 16, PNG32 on a transparent background) that the
# viewer loads from this folder by name. Run it again after a change here.
set -euo pipefail
cd "$(dirname "$0")"

strek='#23364f'
bla='#2f6fc8'
lys='#8fb8ee'
gronn='#2f9e2f'
rod='#d22a2a'

ikon() {
  local navn=$1
  shift
  convert -size 16x16 xc:none -stroke none "$@" "PNG32:$navn.png"
}

# Play, pause, stop and the four steps.
ikon Start -fill "$gronn" -stroke '#1d5e1d' -draw "polygon 4.5,2.5 13.5,8 4.5,13.5"
ikon Pause -fill "$bla" -stroke "$strek" -draw "rectangle 3.5,2.5 6.5,13.5" -draw "rectangle 9.5,2.5 12.5,13.5"
ikon Stopp -fill "$rod" -stroke '#7a1010' -draw "rectangle 3.5,3.5 12.5,12.5"
ikon Forste -fill "$bla" -stroke "$strek" -draw "rectangle 2.5,3.5 4.5,12.5" -draw "polygon 13.5,3.5 5.5,8 13.5,12.5"
ikon Forrige -fill "$bla" -stroke "$strek" -draw "polygon 12.5,2.5 3.5,8 12.5,13.5"
ikon Neste -fill "$bla" -stroke "$strek" -draw "polygon 3.5,2.5 12.5,8 3.5,13.5"
ikon Siste -fill "$bla" -stroke "$strek" -draw "polygon 2.5,3.5 10.5,8 2.5,12.5" -draw "rectangle 11.5,3.5 13.5,12.5"

# Begin again and reload: a round arrow.
ikon StartForfra -fill none -stroke "$gronn" -strokewidth 2 -draw "arc 2,2 14,14 300,200" \
  -fill "$gronn" -stroke none -draw "polygon 11,0 15,4 10,6"
ikon Refresh -fill none -stroke "$bla" -strokewidth 2 -draw "arc 2,2 14,14 20,300" \
  -fill "$bla" -stroke none -draw "polygon 15,5 11,9 10,4"

# Full screen, masks and the frame.
ikon Fullskjerm -fill "$lys" -stroke "$strek" -draw "rectangle 1.5,2.5 14.5,13.5" \
  -fill "$strek" -stroke none -draw "polygon 3,4 7,4 3,8" -draw "polygon 13,12 9,12 13,8"
ikon Masker -fill "$lys" -stroke "$strek" -draw "rectangle 1.5,1.5 14.5,14.5" \
  -fill black -stroke none -draw "rectangle 2,2 14,5" -draw "rectangle 10,2 14,14"
ikon Rammer -fill none -stroke "$strek" -draw "rectangle 1.5,1.5 14.5,14.5" -stroke "$bla" \
  -draw "rectangle 3.5,3.5 12.5,12.5"

# Flips and turns.
ikon VendVannrett -fill "$bla" -stroke "$strek" -draw "polygon 6.5,3.5 6.5,12.5 1.5,12.5" \
  -fill "$lys" -draw "polygon 9.5,3.5 9.5,12.5 14.5,12.5" -stroke "$rod" -draw "line 8,1 8,15"
ikon VendLoddrett -fill "$bla" -stroke "$strek" -draw "polygon 3.5,6.5 12.5,6.5 12.5,1.5" \
  -fill "$lys" -draw "polygon 3.5,9.5 12.5,9.5 12.5,14.5" -stroke "$rod" -draw "line 1,8 15,8"
ikon RoterMotVenstre -fill none -stroke "$bla" -strokewidth 2 -draw "arc 3,3 14,14 180,360" \
  -fill "$bla" -stroke none -draw "polygon 0,8 6,8 3,12"
ikon RoterMotHoyre -fill none -stroke "$bla" -strokewidth 2 -draw "arc 2,3 13,14 180,360" \
  -fill "$bla" -stroke none -draw "polygon 10,8 16,8 13,12"

# Transitions, time, lists and the zoom.
ikon Overgang -fill "$lys" -stroke "$strek" -draw "rectangle 1.5,1.5 10.5,10.5" -fill "$bla" \
  -draw "rectangle 5.5,5.5 14.5,14.5"
ikon Tid -fill white -stroke "$strek" -draw "circle 8,8 8,1.5" -fill none -draw "polyline 8,3.5 8,8 11.5,10"
ikon Liste -fill white -stroke "$strek" -draw "rectangle 2.5,1.5 13.5,14.5" -stroke "$bla" \
  -draw "line 4.5,4.5 11.5,4.5" -draw "line 4.5,7.5 11.5,7.5" -draw "line 4.5,10.5 11.5,10.5"
ikon Zoom -fill "$lys" -stroke "$strek" -strokewidth 1.5 -draw "circle 6.5,6.5 6.5,1.5" \
  -strokewidth 3 -draw "line 10.5,10.5 14.5,14.5"
