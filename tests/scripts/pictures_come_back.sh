#!/usr/bin/env bash
# Spoils the build's pictures in several ways, builds the pictures target and checks that every
# picture is back, byte for byte. Whatever happens, the build's fx/ and files/ folders are put
# back as they were (with any set-up file a player left in files/), so no other test is spoiled.
# usage: pictures_come_back.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
bin=$build/bin
saved=$(mktemp -d)
cp -a "$bin/fx" "$bin/files" "$saved/"
restore() {
  rm -rf "$bin/fx" "$bin/files"
  cp -a "$saved/fx" "$saved/files" "$bin/"
}
trap 'restore; rm -rf "$saved"' EXIT

failures=0
check_case() {
  local name=$1 spoil=$2
  restore
  eval "$spoil"
  if ! "$cmake" --build "$build" --target pictures >"$saved/build.log" 2>&1; then
    echo "FAIL $name: the build failed"
    cat "$saved/build.log"
    failures=$((failures + 1))
    return
  fi
  local missing=0 differ=0 stale=0
  for picture in "$saved"/fx/*.png "$saved"/files/*.png; do
    local shown=${picture#"$saved"/}
    if [ ! -f "$bin/$shown" ]; then
      missing=$((missing + 1))
    elif ! cmp -s "$picture" "$bin/$shown"; then
      differ=$((differ + 1))
    elif [ "$bin/$shown" -ot "$build/vennick-pictures" ]; then
      stale=$((stale + 1))
    fi
  done
  if [ $((missing + differ + stale)) -ne 0 ]; then
    echo "FAIL $name: after the build $missing pictures are missing, $differ differ, $stale are older than the generator"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

count=$(ls "$saved"/fx/*.png "$saved"/files/*.png | wc -l)
[ "$count" -eq 101 ] || { echo "expected the build's 101 pictures, found $count"; exit 1; }

check_case "the fx folder deleted" 'rm -rf "$bin/fx"'
check_case "the files folder deleted" 'rm -rf "$bin/files"'
check_case "one picture deleted" 'rm "$bin/fx/box.png"'
check_case "one picture older than the generator" 'touch -d 2000-01-01 "$bin/files/sq185.png"'

[ "$failures" -eq 0 ] || exit 1
echo "Every picture deleted from $bin came back with the next build."
