#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The folders are layers:
# platform <- model <- ui <- stock, planning, labels <- shell; a file may include its own folder and
# those below it (the three page folders stand side by side).
set -u
root=${1:-.}
cd "$root" || exit 2

rank() {
  case $1 in
    platform) echo 0 ;;
    model) echo 1 ;;
    ui) echo 2 ;;
    stock|planning|labels) echo 3 ;;
    shell) echo 4 ;;
    *) echo -1 ;;
  esac
}

status=0
for folder in platform model ui stock planning labels shell; do
  [ -d "$folder" ] || continue
  own=$(rank "$folder")
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$rest")
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes \"$target/\", a layer above \"$folder/\""
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' --include='*.h' --include='*.cpp' "$folder")
done
exit $status
