# The Debian packages, one list for each use. Each script installs the lists
# of what it runs; a new package goes into the list of the use that needs it.
build_packages="cmake ninja-build g++ qt6-base-dev"
game_packages="fonts-mona"                    # what the game needs at run time
test_packages="libgtest-dev libgmock-dev desktop-file-utils xvfb openbox libxcb1-dev"  # test libraries and tools that only tests run
bench_packages="xvfb libx11-dev libxdamage-dev libxtst-dev"

# install_missing_packages PACKAGE...: installs those that are not installed.
install_missing_packages() {
    local missing=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        # Without recommends: Qt's GTK platform theme would slow the start-up.
        apt-get install -y -q --no-install-recommends $missing
    fi
}
