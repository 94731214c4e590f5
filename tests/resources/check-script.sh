#!/bin/sh
# Checks one of the reader's script files for syntax with Node.js.
# Exit 77 (skipped) when Node.js is not installed.
set -eu
script=$1
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
    echo "Node.js not found: $script not checked"
    exit 77
fi
exec "$node" --check "$script"
