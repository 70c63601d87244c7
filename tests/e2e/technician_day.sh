# A technician's week in one run, across the pages: stock articles added, some put in the basket, the
# order form written and the basket emptied, the stock edited and sorted, a stock imported, the basket
# looked at again, a room and a procedure made and the room booked for it, a label printed. After each
# step the script reads what the page shows: the article of each row (Enter on the row opens "Propriétés
# de NAME"), whether a row shows any text, and the status bar, compared with its picture at a moment when
# the page held the same articles. Each page must keep showing its own records after another page's change.
source "$(dirname "$0")/shell_common.bash"
source "$(dirname "$0")/stock_common.bash"

TAB_CALENDAR="63 50"
TAB_MANIPS="193 50"
TAB_LABELS="533 50"
HEADER_QUANTITY="320 117"
ROW_PITCH=23
STATUS_BAR="300x16+2+1003"
TOOL_PRINT="20 85"
SEARCH_BOX="1150 85"
LABEL_VIEW="320 554"
SLOT_0="820 355"
# Places in the booking dialog.
EVENT_ROOM="250 49"
EVENT_MANIP="220 187"

mkdir -p "$WORK/out" "$WORK/in"
printf 'Nom;Quantit\xe9;Seuil\r\nZinc;4;5\r\nAcide sulfurique;9;1\r\n' >"$WORK/in/Stock.csv"

# grab NAME: the whole screen into $WORK/NAME.png.
grab() {
  import -window root "$WORK/$1.png" 2>/dev/null
}

# crop NAME GEOMETRY OUT: a part of a grab.
crop() {
  /usr/bin/convert "$WORK/$1.png" -crop "$2" +repage "$WORK/$3.png"
}

# settled WINDOW: true once the window has the focus and two pictures of it in a row are the same (shown
# and painted), so that keys reach the field that the window focuses once shown.
settled() {
  local previous="" current waited=0
  focused "$1" || echo "the window \"$(xdotool getwindowname "$1" 2>/dev/null)\" never had the focus" >&2
  settle
  while [ "$waited" -lt 100 ]; do
    current=$(import -window "$1" rgb:- 2>/dev/null | md5sum)
    [ -n "$previous" ] && [ "$current" == "$previous" ] && return 0
    previous=$current
    waited=$((waited + 1))
  done
  return 1
}

# dialog TITLE: waits for the window with that title, shown and settled; prints its id.
dialog() {
  local id
  id=$(wait_window "^$1$") || return 1
  settled "$id"
  echo "$id"
}

# press "X Y": a click in the main window, without waiting: the program reads its events in order.
press() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$main" $1 click 1
}

row_at() { echo "60 $((138 + ($1 - 1) * ROW_PITCH))"; }

# row_name N: the article (or procedure, or booking) that row N stands for, as its properties dialog
# names it; empty when Enter on the row opens nothing.
row_name() {
  press "$(row_at "$1")"
  xdotool key Return
  settle
  local id name
  id=$(wait_window "^Propriétés de ") || {
    shot "row-$1-opened-nothing"
    echo "row $1 opened nothing; the focus on \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\"; open: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
    return 0
  }
  name=$(xdotool getwindowname "$id")
  settled "$id"
  xdotool key Escape
  wait_no_window "^Propriétés de " || fail "the properties of row $1 stayed open"
  echo "${name#Propriétés de }"
}

# expect_rows WHAT NAME...: the rows from the first, in order, stand for these articles.
expect_rows() {
  local what=$1 n=0 name shown
  shift
  for name in "$@"; do
    n=$((n + 1))
    shown=$(row_name "$n")
    [ "$shown" == "$name" ] || fail "$what: row $n stands for \"$shown\", not \"$name\""
  done
}

# row_shows WANT N: true once row N shows some text (WANT "text": its name cell has more than the row's
# own colours) or none (WANT "none"); waits for the paint.
row_shows() {
  local y=$((138 + ($2 - 1) * ROW_PITCH - 7)) waited=0 colours
  while [ "$waited" -lt 30 ]; do
    grab row
    colours=$(/usr/bin/convert "$WORK/row.png" -crop "240x14+8+$y" +repage -format %k info:)
    if [ "$1" == text ]; then [ "$colours" -gt 8 ] && return 0; else [ "$colours" -le 8 ] && return 0; fi
    waited=$((waited + 1))
  done
  return 1
}
text_in_row() { row_shows text "$1"; }

# status_as NAME [PREVIOUS]: the status bar's picture kept under that name, once the window is still (and
# once the status bar no longer shows the picture kept as PREVIOUS).
status_as() {
  local waited=0
  while [ -n "${2:-}" ]; do
    grab status
    crop status "$STATUS_BAR" "status-$1"
    [ "$(compare -metric AE "$WORK/status-$1.png" "$WORK/status-$2.png" null: 2>&1)" != "0" ] && break
    [ $((waited++)) -ge 300 ] && { fail "the status bar stays as it was before $1"; break; }
  done
  settled "$main"
  grab status
  crop status "$STATUS_BAR" "status-$1"
}

# status_is NAME WHAT: the status bar shows what it showed when kept under that name (waits for the paint).
status_is() {
  local waited=0
  while [ "$waited" -lt 30 ]; do
    grab status
    crop status "$STATUS_BAR" status-now
    [ "$(compare -metric AE "$WORK/status-now.png" "$WORK/status-$1.png" null: 2>&1)" == "0" ] && return 0
    waited=$((waited + 1))
  done
  cp "$WORK/status-now.png" "$SHOTS/$SCRIPT-status-$1-now.png"
  cp "$WORK/status-$1.png" "$SHOTS/$SCRIPT-status-$1-kept.png"
  fail "$2: the status bar does not show what it showed with those records"
}

# add_stock NAME COUNT: a new article with its name and count, "OK" by Enter.
add_stock() {
  press "$TOOL_ADD"
  local id
  id=$(dialog "Nouvel article") || { fail "no article dialog for $1"; return 1; }
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  wait_no_window "^Nouvel article$" || fail "the article dialog stayed open for $1"
}

# basket_row N QUANTITY: row N of the stock into the basket, through the quantity dialog.
basket_row() {
  press "$(row_at "$1")"
  press "$TOOL_BASKET"
  dialog "Ajouter au panier" >/dev/null || { fail "no quantity dialog for row $1"; return 1; }
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  wait_no_window "^Ajouter au panier$" || fail "the quantity dialog stayed open"
}

# box ANSWER WHAT: the program's message box answered (Return: the default "Oui"; shift+Tab Return: "Non").
box() {
  local id keys=$1
  id=$(dialog Tessaroc) || { fail "no message box: $2"; return 1; }
  shot "$(tr ' ' - <<<"$2")"
  # shellcheck disable=SC2086
  xdotool key $keys
  wait_no_window "^Tessaroc$" || fail "the message box stayed open: $2"
}

# in_file_dialog TITLE PATH: the path typed into that file dialog's location field. GTK's dialog reads its
# folder after it shows and may take the keys typed meanwhile: the path is typed again while it stays open.
in_file_dialog() {
  dialog "$1" >/dev/null || { fail "no file dialog \"$1\""; return 1; }
  local try
  for try in 1 2 3; do
    xdotool key ctrl+l ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    wait_no_window "^$1$" 3 && return 0
  done
  shot "$(tr ' ' - <<<"$1")-open"
  fail "the file dialog \"$1\" stayed open"
}

start_in_out
settled "$main"
windows=$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | wc -l)

# Monday: the basket is empty; three articles in the stock, in name order.
status_as calendar
press "$TAB_BASKET"
status_as basket-empty calendar
press "$TAB_STOCK"
status_as stock-0 basket-empty
add_stock "Balance" 2
status_as stock-1 stock-0
add_stock "Acide chloré" 7
status_as stock-2 stock-1
add_stock "Pipette" 5
status_as stock-3 stock-2
expect_rows "the new stock" "Acide chloré" "Balance" "Pipette"

# Two of them into the basket.
basket_row 1 3
basket_row 2 1
press "$TAB_BASKET"
expect_rows "the basket" "Acide chloré" "Balance"
status_as basket-2 basket-empty
shot basket

# The order form: the school's name given as asked, "Oui" to the form without the provider's address,
# then "Oui" to emptying the basket.
file_menu "$main" 6
box Return "filling the school in first"
school=$(dialog Etablissement) || fail "no school dialog"
if [ -n "${school:-}" ]; then
  xdotool key ctrl+a
  xdotool type --delay 20 "Lycée Marie Curie"
  xdotool key Return
  wait_no_window "^Etablissement$" || fail "the school dialog stayed open"
fi
box Return "a form without address"
in_file_dialog "Enregistrer un bon de commande" "$WORK/out/Commande.pdf"
box Return "emptying the basket"
eventually test -s "$WORK/out/Commande.pdf" || fail "no order form written"
form=$(pdftotext -enc UTF-8 "$WORK/out/Commande.pdf" - 2>&1)
[[ "$form" == *"Acide chloré"*"Balance"* && "$form" == *"Lycée Marie Curie"* ]] || fail "the order form lacks its rows: $form"
row_shows none 1 || fail "the emptied basket still shows a row"
status_is basket-empty "the emptied basket"
shot basket-emptied

# Back to the stock: its articles are all there, then edited and sorted.
press "$TAB_STOCK"
shot stock-after-order
# Blank rows stand for no article: nothing after this could be read on the page.
text_in_row 1 || { fail "the stock page shows blank rows after the basket was emptied"; finish; }
status_is stock-3 "the stock after the basket was emptied"
expect_rows "the stock after the basket was emptied" "Acide chloré" "Balance" "Pipette"
press "$(row_at 2)"
xdotool key Return
props=$(dialog "Propriétés de Balance") || fail "no properties for Balance"
if [ -n "${props:-}" ]; then
  xdotool key ctrl+a
  xdotool type --delay 20 "Balance de précision"
  xdotool key Return
  wait_no_window "^Propriétés de Balance$" || fail "the properties of Balance stayed open"
fi
expect_rows "the edited stock" "Acide chloré" "Balance de précision" "Pipette"
press "$HEADER_QUANTITY"
expect_rows "the stock sorted by quantity" "Balance de précision" "Pipette" "Acide chloré"
shot stock-sorted

# Wednesday: the pipettes into the basket, then a new stock imported over the old one.
basket_row 2 4
file_menu "$main" 5
box Return "replacing the stock"
in_file_dialog "Importer" "$WORK/in/Stock.csv"
box Return "the import's report"
expect_rows "the imported stock" "Acide sulfurique" "Zinc"
status_is stock-2 "the imported stock"

# The basket still holds the pipettes.
press "$TAB_BASKET"
shot basket-after-import
text_in_row 1 || fail "the basket page shows a blank row after the stock import"
expect_rows "the basket after the stock import" "Pipette"
press "$TAB_STOCK"
press "$TAB_BASKET"
status_as basket-pipette
expect_rows "the basket shown again" "Pipette"

# Thursday: a room, a procedure, and the room booked for the procedure.
tools_menu "$main" 2
rooms=$(dialog Salles) || fail "no rooms dialog"
if [ -n "${rooms:-}" ]; then
  xdotool key Tab Return
  dialog "Nouvelle salle" >/dev/null || fail "no room dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "Salle 12"
  xdotool key Return
  wait_no_window "^Nouvelle salle$" || fail "the room dialog stayed open"
  settled "$rooms"
  xdotool key shift+Tab Tab Tab Return
  wait_no_window "^Salles$" || fail "the rooms dialog stayed open"
fi
press "$TAB_MANIPS"
press "$TOOL_ADD"
dialog "Nouvelle manipulation" >/dev/null || fail "no procedure dialog"
xdotool key ctrl+a
xdotool type --delay 20 "Titrage"
xdotool key Return
wait_no_window "^Nouvelle manipulation$" || fail "the procedure dialog stayed open"
text_in_row 1 || fail "the new procedure shows no row"
expect_rows "the procedures" "Titrage"

press "$TAB_CALENDAR"
settled "$main"
grab calendar
# The grid's lines (#DCDCDC): the last hour line and the columns' edges.
line=$(/usr/bin/convert "$WORK/calendar.png" -crop 1x1024+100+0 +repage txt:- | grep -i "#DCDCDC" |
  sed 's/^0,\([0-9]*\):.*/\1/' | tail -1)
columns=($(/usr/bin/convert "$WORK/calendar.png" -crop "1280x1+0+$((line - 99))" +repage txt:- | grep -i "#DCDCDC" |
  sed 's/^\([0-9]*\),0:.*/\1/' | head -8))
[ "${#columns[@]}" -ge 7 ] || { fail "no calendar grid: ${columns[*]}"; finish; }
# Monday's column, from 20:00 to 21:30 (40 pixels an hour, the grid scrolled to its end).
x=$(((columns[0] + columns[1]) / 2))
top=$((line + 1 - 4 * 40 + 5))
bottom=$((top + 60))
# Each step once the program has taken the last, as a hand drags: all of a drag at once to a busy program
# can draw nothing.
xdotool mousemove --window "$main" "$x" "$top" mousedown 1
settle
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$main" "$x" $((top + step * 10))
  settle
done
xdotool mouseup 1
settle
# A drag that loses the pointer's capture on a busy display ends without the dialog; the booking drawn
# is there all the same and opens with a double click.
booking=$(wait_window "^Propriétés de Nouvel évènement$" 10) ||
  { xdotool mousemove --window "$main" "$x" $((top + 30)) click --repeat 2 1
    booking=$(wait_window "^Propriétés de Nouvel évènement$"); } ||
  fail "drawing a booking did not open its properties"
[ -n "${booking:-}" ] && settled "$booking"
if [ -n "${booking:-}" ]; then
  xdotool key ctrl+a
  xdotool type --delay 20 "TP titrage"
  xdotool mousemove --window "$booking" $EVENT_ROOM click 1
  settle
  xdotool type --delay 20 "Salle 12"
  xdotool mousemove --window "$booking" $EVENT_MANIP click 1
  settle
  xdotool type --delay 20 "Titrage"
  settle
  shot booking
  xdotool key Return
  wait_no_window "^Propriétés de Nouvel évènement$" || fail "the booking's properties stayed open"
fi
xdotool mousemove --window "$main" "$x" $((top + 30)) click --repeat 2 1
settle
opened=$(wait_window "^Propriétés de TP titrage$") ||
  { shot booking-not-reopened
    fail "the booking is not in the grid; open: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"; }
[ -n "${opened:-}" ] && { settled "$opened"; xdotool key Escape; wait_no_window "^Propriétés de TP titrage$"; }
xdotool mousemove 1270 1015
press "$TAB_MANIPS"
expect_rows "the procedures after the booking" "Titrage"

# Friday: the acetone label printed through GTK's print-to-file printer.
press "$TAB_LABELS"
settled "$main"
grab labels-empty
# The search box selects its text once it has the focus: typing starts once the window is still.
press "$SEARCH_BOX"
settled "$main"
xdotool type --delay 40 "acétone"
xdotool key Escape Return
waited=0
while :; do
  xdotool search --onlyvisible --name "^Tessaroc$" >/dev/null 2>&1 && { shot search; fail "the search gave a message"; break; }
  grab labels-found
  [ "$(compare -metric AE "$WORK/labels-found.png" "$WORK/labels-empty.png" -crop 300x120+150+310 null: 2>&1)" != "0" ] && break
  [ "$waited" -ge 600 ] && { fail "the search showed no label"; break; }
  waited=$((waited + 1))
done
settled "$main"
# Each step of the drag once the program has taken the last: a busy program that reads the press late
# would find the button already up.
xdotool mousemove --window "$main" $LABEL_VIEW mousedown 1
settle
for step in 1 2 3 4 5; do xdotool mousemove_relative 12 0; settle; done
xdotool mousemove --window "$main" $SLOT_0
settle
xdotool mouseup 1
settle
# The search box's completions gone (a click while they show only closes them).
waited=0
while [ "$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | wc -l)" -gt "$windows" ]; do
  [ $((waited++)) -ge 100 ] && { fail "a popup stays open on the labels page"; break; }
  xdotool key Escape
done
press "$TOOL_PRINT"
# GTK's print dialog asks the print system for its printers first: slow on a busy machine.
print=$(wait_window "^Imprimer$" 90) && settled "$print" || { shot no-print-dialog; fail "no print dialog"; }
if [ -n "${print:-}" ]; then
  xdotool mousemove --window "$print" 150 100 click 1
  settled "$print"
  xdotool key Return
  wait_no_window "^Imprimer$" || fail "the print dialog stayed open"
fi
eventually test -s "$WORK/out/sortie.pdf" || fail "no label sheet printed"
eventually pdfinfo "$WORK/out/sortie.pdf" >/dev/null 2>&1
sheet=$(pdftotext -enc UTF-8 "$WORK/out/sortie.pdf" - 2>&1)
[[ "${sheet,,}" == *"acétone"* ]] || fail "the printed sheet has no acetone label: $sheet"

# The week's document: the stock imported, the pipettes in the basket, the booking in its room for its
# procedure.
press "$TAB_BASKET"
status_is basket-pipette "the basket at the end of the week"
file_menu "$main" 4
in_file_dialog "Enregistrer sous" "$WORK/out/Semaine.tqx"
main=$(wait_window "^Semaine.tqx - Tessaroc$") || fail "saving did not name the document"
stock=$(section "$WORK/out/Semaine.tqx" stock)
[[ "$stock" == *"<name>Zinc</name>"* && "$stock" == *"<name>Acide sulfurique</name>"* && "$stock" != *Pipette* ]] ||
  fail "the saved stock is not the imported one: $stock"
[[ "$(section "$WORK/out/Semaine.tqx" basket)" == *"<name>Pipette</name>"* ]] || fail "the saved basket lost the pipettes"
event=$(section "$WORK/out/Semaine.tqx" calendar)
[[ "$event" == *"<name>TP titrage</name>"*"<location>Salle 12</location>"*"<manip>Titrage</manip>"* ]] ||
  fail "the booking is not saved in its room for its procedure: $event"
file_menu "$main" 0
wait_exit "$APP" || fail "the program did not quit"

finish
