#!/usr/bin/env bash
# The start-up benchmark on an X server of its own: Xvfb at 1280 x 1024 with
# a session bus, as a desktop has. Usage: bench/startup.sh BUILD [startup_bench options]
set -u
build=$(cd "${1:?usage: bench/startup.sh BUILD [options]}" && pwd)
shift
source "$(dirname "$0")/../tests/e2e/lib/xvfb_session.bash"
start_xvfb
"$build/bench/startup_bench" "$@"
