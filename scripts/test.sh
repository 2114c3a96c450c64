#!/usr/bin/env bash
# Installs the dependencies, builds Boardlark and runs every test: once as a
# normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then every fuzz target briefly. As root it also builds the Debian package,
# installs, runs and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# The browser edition first, so that the package takes it in.
BOARDLARK_WEB_DD=1 bash scripts/build-web.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
if [ "$(id -u)" = 0 ]; then
  BOARDLARK_PACKAGE_TEST=1 ctest --test-dir build --output-on-failure -L package
fi
# The browser edition against the native program, in node and in chromium.
bash scripts/test-web.sh

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBOARDLARK_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# Each fuzz target for 10 s (about a minute for all): a regression that crashes
# or hangs on input the seeds and found inputs lead to shows here.
bash scripts/fuzz.sh 10
