# The Debian packages that building, playing and testing need.
# Sourced by play.sh and test.sh.
packages="cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev fonts-ipafont-gothic xvfb xauth"

install_missing_packages() {
    local missing=""
    for p in $packages; do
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
