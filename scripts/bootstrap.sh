#!/bin/sh
# Installs every Debian package the build, the game and the tests need. Safe to run again.
# The game builds its own Box2D (third_party/box2d); libbox2d-dev is the system library that a
# benchmark compares that build against; jq reads that benchmark's results; clang builds the fuzzers.
set -eu

PACKAGES="build-essential cmake pkg-config git
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
libbox2d-dev libtweeny-dev nlohmann-json3-dev
libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev
libgtest-dev libgmock-dev libbenchmark-dev
libgl1-mesa-dri libegl1
appstream desktop-file-utils
clang libclang-rt-14-dev jq"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "bootstrap: missing packages:$missing" >&2
    echo "bootstrap: run as root: apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
