# A document without write permission opens read-only with its notice; "Enregistrer" asks for another
# name and, cancelled, leaves the file as it was; "Enregistrer sous" elsewhere works and ends the
# read-only state.
source "$(dirname "$0")/shell_common.bash"

mkdir -p "$WORK/docs" "$WORK/out"
doc="$WORK/docs/Lecture.tqx"
write_document "$doc" "College Jean Moulin" "$(user_block Administrateur '' 2 1 0)"
chmod a-w "$doc"
cp -p "$doc" "$WORK/before.tqx"

start_wm
start_app "$doc"
main=$(wait_window "^Lecture.tqx \(Lecture seule\) - Tessaroc$") || { fail "no read-only title"; finish; }
answer_box "read-only notice" notice Return

file_menu "$main" 3
dialog=$(wait_window "^Enregistrer sous$") || fail "saving a read-only document asks for no other name"
[ -n "$dialog" ] && { shot save-as; keys_to "$dialog" Escape; wait_no_window "^Enregistrer sous$" || fail "the save dialog stayed"; }
cmp -s "$doc" "$WORK/before.tqx" || fail "the read-only file changed"
xdotool search --onlyvisible --name "^Lecture.tqx \(Lecture seule\) - Tessaroc$" >/dev/null || fail "title changed"

# The title without its read-only mark: the copy is writable.
save_as "$WORK/out/Copie.tqx" Copie.tqx
[ "$(head -c 2 "$WORK/out/Copie.tqx" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "the copy is not a document"
[[ "$(file_text "$WORK/out/Copie.tqx")" == *"College Jean Moulin"* ]] || fail "the copy lost the school"
cmp -s "$doc" "$WORK/before.tqx" || fail "the read-only file changed"

finish
