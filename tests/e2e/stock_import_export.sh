# Through the real file dialogs: a hand-built CSV file imported into the empty stock (which tells
# what it read), the stock
# exported again; an export that cannot be written names the file in a message; a second import
# asks before replacing the stock, and "Non" keeps it.
source "$(dirname "$0")/shell_common.bash"

TAB_STOCK="310 50"

mkdir -p "$WORK/in" "$WORK/out"
printf 'Nom;Quantit\xe9;Seuil;Prix unitaire\r\nzinc;4;5;1,50 \x80\r\nAcide chlorhydrique;9;1;12\r\n' >"$WORK/in/Labo.csv"

start_wm
start_app
main=$(wait_window "^Sans titre.tqx - Tessaroc$") || { fail "no main window"; finish; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool mousemove --window "$main" $TAB_STOCK click 1
settle

# Importer... (the empty stock is replaced without a question), then what it read.
file_menu "$main" 5
choose_file "Importer" "$WORK/in/Labo.csv"
answer_box "the import's report" import-report Return
settle
shot imported

# Exporter... to a place that cannot hold a file: the message names it.
file_menu "$main" 6
choose_file "Exporter" "/proc/Stock.csv"
box=$(wait_window "^Tessaroc$" 60) && {
  shot export-failed
  keys_to "$box" Return
  wait_no_window "^Tessaroc$" || fail "the failure message stayed open"
} || fail "no message for the failed export"

file_menu "$main" 6
choose_file "Exporter" "$WORK/out/Stock.csv"
eventually test -s "$WORK/out/Stock.csv" || fail "the stock was not exported"
settle
exported=$(iconv -f WINDOWS-1252 -t UTF-8 "$WORK/out/Stock.csv" 2>/dev/null | tr -d '\r')
[[ "$exported" == "Nom;Quantité;Seuil;Fournisseur;Référence;Prix unitaire;"* ]] || fail "no stock header: $exported"
[[ "$exported" == *$'\n'"zinc;4;5;;;1,50 €;"* ]] || fail "zinc was not imported: $exported"
[[ "$exported" == *$'\n'"Acide chlorhydrique;9;1;;;12,00 €;"* ]] || fail "the acid was not imported: $exported"

# A second import asks first; "Non" (the button left of the default "Oui") keeps the stock.
file_menu "$main" 5
answer_box "replacing the stock" question shift+Tab Return
settle
xdotool search --onlyvisible --name "^Importer$" >/dev/null 2>&1 && fail "the file dialog opened after No"

xdotool windowactivate --sync "$main" >/dev/null 2>&1
file_menu "$main" 0
answer_box "quitting the imported document" - shift+Tab shift+Tab Return
wait_exit "$APP" || fail "the program did not quit"

finish
