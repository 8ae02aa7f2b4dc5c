#!/usr/bin/env bash
# Set-up, build and run in one step:
#   ./zq.sh run              install what is needed, build, start the desktop program
#   ./zq.sh test             install what is needed, build, run the whole test suite
#   ./zq.sh test --sanitize  the same in build-asan/ under AddressSanitizer + UBSan
#   ./zq.sh package          install what is needed, build, make the Debian package
# Safe to run again: packages already present are not installed twice, builds are incremental.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6sql6-sqlite
          libsqlite3-dev libgl-dev libchm-dev fp-utils xvfb xauth x11-utils fonts-dejavu-core
          qt6-translations-l10n python3-pyatspi at-spi2-core dbus-x11
          poppler-utils dpkg-dev fakeroot file desktop-file-utils appstream libxml2-utils
          shared-mime-info lintian udev)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

build() { # build-dir [cmake options...]
    local dir=$1; shift
    [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

command=${1:-}
case "$command" in
run)
    install_packages
    build build
    exec build/bin/zqpyrant-setup
    ;;
test)
    install_packages
    if [ "${2:-}" = "--sanitize" ]; then
        build build-asan -DZQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
        export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
        ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
    else
        build build
        ctest --test-dir build --output-on-failure --parallel "$(nproc)"
    fi
    ;;
package)
    install_packages
    build build
    (cd build && cpack -G DEB)
    ls build/package/*.deb
    ;;
*)
    sed -n '2,7p' "$0"
    exit 2
    ;;
esac
