#!/bin/sh
# Runs a test with a runtime folder of its own under a short path: a unix socket's path may not exceed
# 107 bytes, however deep the clone is.
XDG_RUNTIME_DIR=$(mktemp -d /tmp/tavrin-run.XXXXXX) || exit 1
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
"$@"
