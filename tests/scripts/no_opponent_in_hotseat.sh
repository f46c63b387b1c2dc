#!/bin/sh
# The hotseat program must carry nothing of the computer opponent.
set -eu
if nm -C "$1" | grep -E 'RunComputerTurn|RunComputerCombat|WaitForPress' ; then
  echo "vennick-hotseat links the computer opponent" >&2
  exit 1
fi
echo "vennick-hotseat links nothing of the computer opponent"
