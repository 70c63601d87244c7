# Three stock articles added through the article dialog, the list sorted by "Quantité" (twice:
# descending), the top row put in the basket, the document saved and opened again: the stock and the
# basket come back as they were.
source "$(dirname "$0")/shell_common.bash"
source "$(dirname "$0")/stock_common.bash"

HEADER_COUNT="287 117"

mkdir -p "$WORK/out"
start_wm
start_app
main=$(wait_window "^Sans titre.tqx - Tessaroc$") || { fail "no main window"; finish; }
click_at "$TAB_STOCK"

add_article "Balance" 2
add_article "bécher" 12
add_article "Acide" 7
shot added

# Descending counts: bécher (12) on top; that row goes to the basket, 3 of it.
click_at "$HEADER_COUNT"
click_at "$HEADER_COUNT"
click_at "$ROW_FIRST"
shot sorted
to_basket 3

save_as "$WORK/out/Stock.tqx" "Stock.tqx"
[ -s "$WORK/out/Stock.tqx" ] || { fail "nothing saved"; finish; }
stock=$(section "$WORK/out/Stock.tqx" stock)
basket=$(section "$WORK/out/Stock.tqx" basket)
# The stock keeps the order of insertion, whatever the list showed.
nl=$'\n'
[[ "$stock" == *"<name>Balance</name>$nl<count>2</count>"*"<name>bécher</name>$nl<count>12</count>"*"<name>Acide</name>$nl<count>7</count>"* ]] ||
  fail "the stock is not as added: $stock"
[[ "$basket" == *"<name>bécher</name>$nl<count>3</count>"* ]] || fail "the basket does not hold 3 of the top row (bécher): $basket"
[[ "$basket" == *"Balance"* || "$basket" == *"Acide"* ]] && fail "the basket holds another article: $basket"
file_menu "$main" 0
wait_exit "$APP" || fail "the program did not quit after saving"

# Opened again and saved under another name: the same stock and basket.
start_app "$WORK/out/Stock.tqx"
main=$(wait_window "^Stock.tqx - Tessaroc$") || { fail "the saved document did not open"; finish; }
click_at "$TAB_STOCK"
shot reopened
save_as "$WORK/out/Again.tqx" "Again.tqx"
[ "$(section "$WORK/out/Again.tqx" stock)" == "$stock" ] || fail "the stock changed on the way: $(section "$WORK/out/Again.tqx" stock)"
[ "$(section "$WORK/out/Again.tqx" basket)" == "$basket" ] || fail "the basket changed on the way: $(section "$WORK/out/Again.tqx" basket)"
file_menu "$main" 0
wait_exit "$APP" || fail "the program did not quit"

finish
