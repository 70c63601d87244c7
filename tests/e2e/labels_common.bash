# The labels page of the real program, for the labels scripts: its places, dragging on it, printing its
# sheet through GTK's print-to-file printer.
source "$(dirname "$0")/shell_common.bash"

# Places in the maximised 1280 x 1024 window (matchbox).
TAB_LABELS="533 50"
TOOL_PRINT="20 85"
TOOL_FORMAT="219 85"
SEARCH_BOX="1150 85"
LABEL_VIEW="320 554"
SLOT_0="820 355"  # column 0, row 0 of "Valdric 95 x 135 mm"
SLOT_8="1097 355" # column 1, row 0
SLOT_1="820 752"  # column 0, row 1

# drag FROM TO: in the main window ($main), the left button pressed at FROM, moved in steps (past the
# drag distance), released at TO.
drag() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$main" $1 mousedown 1
  for _ in 1 2 3 4 5; do
    xdotool mousemove_relative 12 0
    sleep 0.05
  done
  # shellcheck disable=SC2086
  xdotool mousemove --window "$main" $2
  settle
  xdotool mouseup 1
  settle
}

# start_labels_page: the window manager, the program started in $WORK/out (where GTK's print-to-file
# printer writes unless told otherwise) and its labels page shown; $main is its window.
start_labels_page() {
  start_in_out
  click_at "$TAB_LABELS"
}

# print_sheet: the print tool, the file printer's row, "Imprimer"; true once $pdf (the printed file) can
# be read. Screenshots print-dialog and print-to-file on the way.
print_sheet() {
  pdf="$WORK/out/sortie.pdf"
  click_at "$TOOL_PRINT"
  local print
  print=$(wait_window "^Imprimer$") || { fail "no print dialog"; return 1; }
  settle
  shot print-dialog
  xdotool mousemove --window "$print" 150 100 click 1
  settle
  shot print-to-file
  keys_to "$print" Return
  wait_no_window "^Imprimer$" || fail "the print dialog stayed open"
  for _ in $(seq 1 300); do pdfinfo "$pdf" >/dev/null 2>&1 && return 0; sleep 0.2; done
  fail "no PDF printed"
  return 1
}
