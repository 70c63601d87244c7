# "Enregistrer sous" through GTK's real save dialog: a name typed without an extension is saved
# with the filter's ".tqx", so that "Ouvrir" shows it; saving that name again asks before the file
# the extension now names is replaced: "Non" shows the dialog again, "Oui" replaces it.
source "$(dirname "$0")/shell_common.bash"

mkdir -p "$WORK/out"
start_wm
start_app
main=$(wait_window "^Sans titre.tqx - Tessaroc$") || { fail "no main window"; finish; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1

save_as "$WORK/out/Labo" Labo.tqx
[ -s "$WORK/out/Labo.tqx" ] || fail "Labo.tqx was not written"
[ -e "$WORK/out/Labo" ] && fail "a file without extension was written"
# The desktop's recent files name the file written, not the name typed.
recent="$HOME/.local/share/recently-used.xbel"
for _ in $(seq 1 600); do
  grep -q "href=\"file://$WORK/out/Labo.tqx\"" "$recent" 2>/dev/null && ! grep -q "href=\"file://$WORK/out/Labo\"" "$recent" && break
  sleep 0.1
done
grep -q "href=\"file://$WORK/out/Labo.tqx\"" "$recent" 2>/dev/null || fail "the recent files do not name Labo.tqx"
grep -q "href=\"file://$WORK/out/Labo\"" "$recent" 2>/dev/null && fail "the recent files name Labo, which does not exist"
# A name typed whole is recorded too, though the dialog took it without GTK's own accept.
mkdir -p "$WORK/copies"
save_as "$WORK/copies/Copie.tqx" Copie.tqx
for _ in $(seq 1 600); do
  grep -q "href=\"file://$WORK/copies/Copie.tqx\"" "$recent" 2>/dev/null && break
  sleep 0.1
done
grep -q "href=\"file://$WORK/copies/Copie.tqx\"" "$recent" 2>/dev/null || fail "the recent files do not name Copie.tqx"
first=$(stat -c %y "$WORK/out/Labo.tqx")
sleep 1.1

# The same name again: GTK has nothing to ask about "Labo", the program asks about Labo.tqx.
file_menu "$main" 4
save_file "Enregistrer sous" "$WORK/out/Labo"
answer_box "replacing Labo.tqx" replace-question shift+Tab Return
dialog=$(wait_window "^Enregistrer sous$" 60) && {
  shot dialog-again
  keys_to "$dialog" Escape
  wait_no_window "^Enregistrer sous$" || fail "the save dialog stayed open"
} || fail "the save dialog did not come back after No"
[ "$(stat -c %y "$WORK/out/Labo.tqx")" = "$first" ] || fail "Labo.tqx was replaced after No"

xdotool windowactivate --sync "$main" >/dev/null 2>&1
file_menu "$main" 4
save_file "Enregistrer sous" "$WORK/out/Labo"
answer_box "replacing Labo.tqx" - Return
replaced() { [ "$(stat -c %y "$WORK/out/Labo.tqx")" != "$first" ]; }
eventually replaced || fail "Labo.tqx was not replaced after Yes"
[ -e "$WORK/out/Labo" ] && fail "a file without extension was written"
ls "$WORK/out" >"$WORK/listing"
[ "$(cat "$WORK/listing")" = "Labo.tqx" ] || fail "the folder holds $(tr '\n' ' ' <"$WORK/listing")"

xdotool windowactivate --sync "$main" >/dev/null 2>&1
file_menu "$main" 0
wait_exit "$APP" || fail "the program did not quit"
finish
