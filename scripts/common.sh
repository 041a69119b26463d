# Shared by ./play, ./check and .ci/run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [check]: installs whatever scripts/packages.txt names and the machine lacks; with "check", also what
# scripts/check_packages.txt names.
install_packages() {
    local wanted missing sudo=() lists=("$root/scripts/packages.txt")
    [ "${1:-}" != check ] || lists+=("$root/scripts/check_packages.txt")
    wanted=$(cat "${lists[@]}" | grep -vE '^(#|$)' | sort)

    if ! command -v apt-get >/dev/null; then
        if ! hash c++ cmake ninja pkg-config || [ ! -d "$root/build" ]; then
            echo "This is not Debian or Ubuntu. Make sure that your system's equivalents of these are installed:" >&2
            echo "   " $wanted >&2
        fi
        return
    fi

    missing=$(comm -23 <(echo "$wanted") <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
        awk '$1 == "installed" { print $2 }' | sort -u))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET...]: configures the preset if need be, then builds the targets, or everything. The tests and the
# benchmarks are part of the build unless with_tests=OFF, which ./play sets; a build without them gets them back as
# soon as a caller wants them.
with_tests=ON
build() {
    local preset=$1 dir=$root/build/$1 options=(-DKESTRAVA_TESTS=$with_tests)
    shift
    [ -z "${CI:-}" ] || options+=(-DKESTRAVA_WERROR=ON)
    if [ ! -f "$dir/build.ninja" ] || [ -n "${CI:-}" ] ||
        { [ $with_tests = ON ] && grep -q '^KESTRAVA_TESTS:BOOL=OFF' "$dir/CMakeCache.txt"; }; then
        cmake -S "$root" --preset "$preset" "${options[@]}"
    fi
    cmake --build "$dir" ${1:+--target "$@"}
}

run_tests() {
    (cd "$root" && ctest --preset "$1" --parallel "$(nproc)")
}
