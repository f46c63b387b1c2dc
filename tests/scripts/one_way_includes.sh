#!/usr/bin/env bash
# The folders under src/ include one way, each only from the layers below it:
# platform <- state <- rules <- screen <- opponent, flow <- apps.
# Fails on an include that points upward or sideways, and on a folder with no place in that order.
set -euo pipefail
src=${1:-$(dirname "$0")/../../src}

declare -A rank=([platform]=0 [state]=1 [rules]=2 [screen]=3 [opponent]=4 [flow]=4 [apps]=5)

status=0
while IFS= read -r -d '' file; do
  folder=$(basename "$(dirname "$file")")
  if [ -z "${rank[$folder]+set}" ]; then
    echo "src/$folder has no place in the order of layers ($file)"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    included=${target%%/*}
    [ "$included" = "$target" ] && continue  # a file of the same folder
    [ "$included" = "$folder" ] && continue
    if [ -z "${rank[$included]+set}" ] || [ "${rank[$included]}" -ge "${rank[$folder]}" ]; then
      echo "$file:$line: src/$folder must not include $target"
      status=1
    fi
  done < <(grep -n -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
           sed -E 's/^([0-9]+):.*"([^"]+)"$/\1:\2/')
done < <(find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$status" -eq 0 ]; then
  echo "every include under src/ points down the layers"
fi
exit "$status"
