# Two instances on one document: the second gets it read-only, and its save fails without
# touching the file.
source "$(dirname "$0")/shell_common.bash"

mkdir -p "$WORK/docs"
doc="$WORK/docs/Commun.tqx"
write_document "$doc" "Lycee Curie" "$(user_block Administrateur '' 2 1 0)"
cp -p "$doc" "$WORK/before.tqx"

start_wm
start_app "$doc"
first=$APP
wait_window "^Commun.tqx - Tessaroc$" >/dev/null || { fail "the first instance did not open the file"; finish; }
start_app "$doc"
second=$(wait_window "^Commun.tqx \(Lecture seule\) - Tessaroc$") || { fail "the second instance is not read-only"; finish; }
answer_box "read-only notice" notice Return

file_menu "$second" 3
answer_box "the second instance's save" save-error Return
cmp -s "$doc" "$WORK/before.tqx" || fail "the shared file changed"

file_menu "$second" 0
wait_exit "$APP" || fail "the second instance did not quit"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"

finish
