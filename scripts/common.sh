# Shared by ./play, ./check and .ci/run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs whatever scripts/packages.txt names and the machine lacks.
install_packages() {
    local wanted missing sudo=()
    wanted=$(grep -vE '^(#|$)' "$root/scripts/packages.txt" | sort)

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

# build PRESET [TARGET...]: configures the preset if need be, then builds the targets, or everything.
build() {
    local preset=$1 options=()
    shift
    [ -z "${CI:-}" ] || options=(-DKESTRAVA_WERROR=ON)
    if [ ! -f "$root/build/$preset/build.ninja" ] || [ -n "${CI:-}" ]; then
        cmake -S "$root" --preset "$preset" "${options[@]}"
    fi
    cmake --build "$root/build/$preset" ${1:+--target "$@"}
}

run_tests() {
    (cd "$root" && ctest --preset "$1" --parallel "$(nproc)")
}
