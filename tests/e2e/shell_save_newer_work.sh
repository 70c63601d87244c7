# Window A and window B on one document, B read-only. A adds an article, saves and quits; B's
# "Enregistrer" does not write the file back over A's work: it asks for a name, and B stays read-only
# until it saves elsewhere. A's article is still in the file at the end.
source "$(dirname "$0")/shell_common.bash"
source "$(dirname "$0")/stock_common.bash"

mkdir -p "$WORK/docs" "$WORK/out"
doc="$WORK/docs/Commun.tqx"
write_document "$doc" "Lycee Curie" "$(user_block Administrateur '' 2 1 0)"

start_wm
start_app "$doc"
first=$APP
main=$(wait_window "^Commun.tqx - Tessaroc$") || { fail "window A did not open the file"; finish; }
windowA=$main
start_app "$doc"
second=$APP
windowB=$(wait_window "^Commun.tqx \(Lecture seule\) - Tessaroc$") || { fail "window B is not read-only"; finish; }
answer_box "read-only notice" - Return

main=$windowA
click_at "$TAB_STOCK"
add_article "Article de A" 4
file_menu "$windowA" 3
saved_by_a() { [[ "$(section "$doc" stock)" == *"<name>Article de A</name>"* ]]; }
eventually saved_by_a || fail "A's save did not write its article"
file_menu "$windowA" 0
wait_exit "$first" || fail "window A did not quit"

# B's "Enregistrer": a name is asked; cancelled, nothing is written.
file_menu "$windowB" 3
dialog=$(wait_window "^Enregistrer sous$") || fail "B's save asked for no name"
if [ -n "$dialog" ]; then
  shot b-save-as
  keys_to "$dialog" Escape
  wait_no_window "^Enregistrer sous$" || fail "the save dialog stayed"
fi
xdotool search --onlyvisible --name "^Commun.tqx \(Lecture seule\) - Tessaroc$" >/dev/null || fail "B's title lost its read-only mark"
[[ "$(section "$doc" stock)" == *"<name>Article de A</name>"* ]] || fail "A's article is gone from the file"

# Saved elsewhere, B's title follows.
main=$windowB
save_as "$WORK/out/Copie B.tqx" "Copie B.tqx"
[[ "$(section "$doc" stock)" == *"<name>Article de A</name>"* ]] || fail "A's article is gone from the file"
file_menu "$main" 0
wait_exit "$second" || fail "window B did not quit"

finish
