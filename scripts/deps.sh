# Sourced by the project's scripts: installs the Debian packages the build, the tests and the
# app need, when any is missing. Non-interactive; through sudo when not root; `apt-get update`
# only when something has to be installed.
brisalm_packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
    libsdl2-dev libcairo2-dev libpango1.0-dev fonts-noto-core
    libcurl4-openssl-dev libssl-dev libcpp-httplib-dev openssl curl
    libasound2-dev xvfb xauth libxtst-dev libxss-dev python3
    openbox desktop-file-utils
)

brisalm_install_missing() {
    local missing=()
    local p
    for p in "${brisalm_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}
