# A document named on the command line (relative path) with two users asks for a login; a
# cancelled login leaves a new document with an empty school, and the file still becomes the
# first recent file, by its absolute path.
source "$(dirname "$0")/shell_common.bash"

mkdir -p "$WORK/docs" "$WORK/out"
write_document "$WORK/docs/Labo.tqx" "Lycee Pasteur" \
  "$(user_block Administrateur adm 2 1 0)" "$(user_block Marie secret 1 0 1)"

start_wm
(cd "$WORK/docs" && exec "$EXE" Labo.tqx >"$WORK/app.log" 2>&1) &
APP=$!
PIDS+=("$APP")
ident=$(wait_window "^Identification$") || { fail "no login asked"; finish; }
shot login
keys_to "$ident" Escape
wait_no_window "^Identification$" || fail "the login stayed open"
main=$(wait_window "^Sans titre.tqx - Tessaroc$") || fail "no new document after the cancelled login"

# What is in memory now: saved elsewhere, it carries no school name from the refused file.
save_as "$WORK/out/Nouveau.tqx" Nouveau.tqx
[ -s "$WORK/out/Nouveau.tqx" ] || fail "nothing saved"
saved=$(file_text "$WORK/out/Nouveau.tqx")
[[ "$saved" == *"<school>"* ]] || fail "the saved document has no school section"
[[ "$saved" == *"Pasteur"* ]] && fail "the refused file's school stayed in memory"
[[ "$saved" == *"Marie"* ]] && fail "the refused file's users stayed in memory"

file_menu "$main" 0
wait_exit "$APP" || fail "the program did not quit"
options=$(file_text "$OPTIONS")
expected="<mru>$WORK/out/Nouveau.tqx</mru>"$'\r\n'"<mru>$WORK/docs/Labo.tqx</mru>"
[[ "$options" == *"$expected"* ]] || fail "recent files are not as expected: $options"

finish
