#!/usr/bin/env bash
# Makes the README's pictures from the sample job docs/SAMPLE.QVC with the built program:
# the printer plot drawn by --plot-png, and a page of the report printed by --print-pdf and
# turned into a PNG by poppler's pdftoppm. Run from the top of the tree after a build.
set -euo pipefail
cd "$(dirname "$0")"
qv=../build/app/qv-surv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp SAMPLE.QVC "$work/"
clock="2026-12-22 10:00:00"

# Utility F10: 8 inches wide, 40 feet to the inch, every label, points 1 to 6.
printf 'F{F1}SAMPLE{Enter}U{F10} 8{Enter}40{Enter}YYYNN1{Enter}6{Enter}0' |
  (cd "$work" && "$OLDPWD/$qv" --keys - --printer plot.prn --clock "$clock" >/dev/null)
"$qv" --plot-png "$work/plot.prn" sample-plot.png --dpi 72

# The printer on (switch P): the lot summary of lot 7 with its curve, then the same plot.
printf 'F{F1}SAMPLE{Enter}U{F1}LOT 7, SAMPLE SUBDIVISION{Enter}1{Enter}2{Enter}3{Enter}-5{Enter}4{Enter}6{Enter}1{Enter}{Esc}{F10} 8{Enter}40{Enter}YYYNN1{Enter}6{Enter}0' |
  (cd "$work" && "$OLDPWD/$qv" P --keys - --printer report.prn --clock "$clock" >/dev/null)
"$qv" --print-pdf "$work/report.prn" "$work/report.pdf"
pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$work/report.pdf" sample-report-page
