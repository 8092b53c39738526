#!/usr/bin/env bash
# Walks the linear-graph step as a user does, under Xvfb (1280x1024, 96 dpi): start page
# -> "計画" -> conditions (simple measured data, no outer factor, no split-plot, two
# repetitions, no old levels) -> confirm -> next -> graph choice -> confirm -> next ->
# graph 1: a click on the graph starts input; "A", "B" and "AB" typed into the boxes of
# columns 1, 2 and 3; the template "空白欄に因子記号を入力" fills the rest; confirm ->
# next -> the array screen. Then a second run types "4A" into column 3, saves the graph,
# clears it (AC) and opens the file again. Screenshots go to $DOVRANE_SHOTS
# (default /tmp/dovrane-graphwalk).
set -euo pipefail
here=$(dirname "$0")
export DOVRANE_SHOTS=${DOVRANE_SHOTS:-/tmp/dovrane-graphwalk}
mkdir -p "$DOVRANE_SHOTS"
to_graph1=("window 計画 or 解析" "click 545 472" "window スペック検討" "click 359 256" "click 359 315" "click 359 355"
  "click 359 397" "click 430 395" "type 2" "click 359 438" "click 691 186" "click 763 186" "window 線点図選択"
  "shot choice" "click 515 334" "click 586 334" "window 線点図 1" "shot graph1"
  "click 757 391" "key Return" "key Escape" "key Return")
"$here/walk.sh" "${to_graph1[@]}" \
  "click 757 391" "type A" "click 903 463" "type B" "click 830 428" "type AB" "shot typed" \
  "key alt+t" "key s" "shot filled" "click 555 333" "shot confirmed" \
  "click 626 333" "window 直交表" "shot array"
file="$DOVRANE_SHOTS/graph1.txt"
rm -f "$file"
"$here/walk.sh" "${to_graph1[@]}" \
  "click 830 428" "type 4A" "shot fourA" "click 368 333" "window 保存|Save" "type $file" "key Return" \
  "click 646 637" "shot cleared" "click 329 333" "window 開く|Open" "type $file" "key Return" \
  "shot loaded"
