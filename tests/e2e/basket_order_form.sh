# Two stock articles put in the basket, the order form written through the real dialogs (the school's
# name given first, as the program asks), "Oui" to emptying the basket: the PDF holds both articles and
# the school, the basket is empty and the document modified (quitting asks to save it, and the saved
# document has an empty basket).
source "$(dirname "$0")/shell_common.bash"
source "$(dirname "$0")/stock_common.bash"

mkdir -p "$WORK/out"
start_wm
french_keyboard
start_app
main=$(wait_window "^Sans titre.tqx - Tessaroc$") || { fail "no main window"; finish; }
click_at "$TAB_STOCK"
add_article "Balance" 2
add_article "Acide chloré" 7

# The first row (Acide chloré, in name order) then the next one (Balance) go to the basket.
click_at "$ROW_FIRST"
to_basket 3
click_at "$ROW_FIRST"
xdotool key Down
settle
to_basket 1
click_at "$TAB_BASKET"
settle
shot basket

# "Enregistrer un bon de commande..." (the sixth item: the menu skips the disabled "Importer..."). The
# school's name is empty, so the program offers to fill it in.
file_menu "$main" 6
answer_box "filling the school in first" school-question Return
school=$(wait_window "^Etablissement$") || fail "no school dialog"
if [ -n "${school:-}" ]; then
  settle
  keys_to "$school" ctrl+a
  xdotool type --delay 20 "Lycée Marie Curie"
  shot school
  xdotool key Return
  wait_no_window "^Etablissement$" || { fail "the school dialog stayed open"; keys_to "$school" Escape; }
fi
# The articles have no provider, so no address: the program says so first, and "Oui" goes on.
answer_box "a form without address" no-address Return
save_file "Enregistrer un bon de commande" "$WORK/out/Commande labo.pdf"
answer_box "emptying the basket" emptying Return
settle
shot emptied

pdf="$WORK/out/Commande labo.pdf"
[ -s "$pdf" ] || { fail "no order form written"; finish; }
pdfinfo "$pdf" | grep -q "^Title: *Bon de commande$" || fail "the order form has no title: $(pdfinfo "$pdf")"
pdfinfo "$pdf" | grep -q "^Pages: *1$" || fail "the order form does not have one page"
text=$(pdftotext -enc UTF-8 "$pdf" -)
for expected in "Acide chloré" "Balance" "Lycée Marie Curie"; do
  [[ "$text" == *"$expected"* ]] || fail "the order form lacks \"$expected\": $text"
done
pdftoppm -r 60 -png -singlefile "$pdf" "$SHOTS/$SCRIPT-form"

# The emptied basket is a change of the document: quitting asks, "Oui" saves it under a name.
file_menu "$main" 0
answer_box "saving the emptied basket" - Return
save_file "Enregistrer sous" "$WORK/out/Labo.tqx"
wait_exit "$APP" || fail "the program did not quit after saving"
[ -s "$WORK/out/Labo.tqx" ] || { fail "the document was not saved"; finish; }
saved=$(file_text "$WORK/out/Labo.tqx" | tr -d '\r')
[[ "$saved" == *"<name>Lycée Marie Curie</name>"* ]] || fail "the school was not kept: $saved"
basket=$(sed -n '/^<basket>/,/^<\/basket>/p' <<<"$saved")
[[ "$basket" == *"<name>"* ]] && fail "the basket was not emptied: $basket"
stock=$(sed -n '/^<stock>/,/^<\/stock>/p' <<<"$saved")
[[ "$stock" == *"<name>Balance</name>"* && "$stock" == *"<name>Acide chloré</name>"* ]] ||
  fail "the stock changed: $stock"

finish
