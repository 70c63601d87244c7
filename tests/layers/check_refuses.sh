#!/usr/bin/env bash
# The layer check itself, on a tree of its own: it refuses exactly the wrong includes there, each by
# file and line, and fails with status 1.
here=$(cd "$(dirname "$0")" && pwd)
expected='platform/gui/listhelpers.cpp:3: includes "model/", a layer above "platform/"
model/record.cpp:3: includes "ui/", a layer above "model/"'
output=$(bash "$here/check_includes.sh" "$here/wrong")
status=$?
if [ "$status" -eq 1 ] && [ "$output" = "$expected" ]; then
  exit 0
fi
echo "status $status (1 expected), output:"
echo "$output"
echo "expected:"
echo "$expected"
exit 1
