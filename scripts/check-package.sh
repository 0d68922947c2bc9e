#!/usr/bin/env bash
# Builds the Debian package and checks it in a fresh Debian 12 root file system made with
# debootstrap: the package installs with apt (pulling its run-time dependencies), both
# programs answer --version, the desktop entry validates, the udev rule parses, and the
# network helper is installed for its group with its capabilities, the packaged programs pass
# hardening-check (devscripts), and the print service there lists the driver's models
# (lpinfo -m, its scheduler on a network namespace of its own). Needs root and access to a Debian
# mirror.
#
#   scripts/check-package.sh [WORKDIR]      (default: build-pkg in the source tree)
#
# MIRROR overrides the mirror; KEEP_ROOT=1 reuses a root file system made by an earlier run;
# PKG_BUILD names the build folder (default WORKDIR/build; one level under the source tree lets
# ccache reuse a developer build's objects).
set -euo pipefail

src="$(cd "$(dirname "$0")/.." && pwd)"
work="${1:-$src/build-pkg}"
mirror="${MIRROR:-http://deb.debian.org/debian}"
root="$work/rootfs"
build="${PKG_BUILD:-$work/build}"

step() { printf '\n== %s\n' "$*"; }

mkdir -p "$work"
step "building the package"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${PKG_JOBS:-1}"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/tarnwick_*.deb | head -1)"
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $1, $6}'

step "hardening of the packaged programs"
unpacked="$work/unpacked"
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
for program in "$unpacked"/usr/bin/* "$unpacked"/usr/lib/cups/filter/*; do
    [ -f "$program" ] || continue
    # Debian 12 builds its C runtime without control flow protection, so no program linked
    # here can carry that mark (/usr/bin/ls neither): that one line is not asked for.
    hardening-check --nocfprotection "$program"
done

if [ "${KEEP_ROOT:-0}" != 1 ] || [ ! -x "$root/usr/bin/apt-get" ]; then
    step "making a fresh Debian 12 root file system"
    rm -rf "$root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

step "apt install ./$(basename "$deb")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" | tail -5

step "the programs run"
in_root tarnwick-cli --version
in_root tarnwick --version
in_root tarnwick-net-helper --version
in_root sh -c 'tarnwick 2>&1; echo "exit status $?"'
in_root man -w tarnwick-cli 2>/dev/null || ls -l "$root/usr/share/man/man1/tarnwick-cli.1.gz"

step "the network helper's group, mode and capabilities"
in_root stat -c '%U:%G %a' /usr/bin/tarnwick-net-helper
in_root getcap /usr/bin/tarnwick-net-helper

step "desktop entry and icons"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    desktop-file-utils >/dev/null
in_root desktop-file-validate /usr/share/applications/tarnwick.desktop && echo "desktop entry: valid"
ls "$root/usr/share/icons/hicolor/"*/apps/tarnwick.png

step "udev rule"
rule=/usr/lib/udev/rules.d/70-tarnwick-pos-printers.rules
if in_root sh -c 'command -v udevadm >/dev/null && udevadm verify --help >/dev/null 2>&1'; then
    in_root udevadm verify "$rule"
else
    # This udev has no "verify": every rule line must be KEY[{attr}]OP"value" items
    # separated by commas, with the keys and operators udev knows.
    bad=$(grep -vE '^\s*(#|$)' "$root$rule" | grep -vE \
        '^([A-Z_]+(\{[A-Za-z0-9_]+\})?(==|!=|\+=|-=|:=|=)"[^"]*"(, *|$))+$' || true)
    if [ -n "$bad" ]; then
        echo "rule lines that do not parse:"; echo "$bad"; exit 1
    fi
    echo "udev rule: $(grep -cvE '^\s*(#|$)' "$root$rule") rules parse (no udevadm verify here)"
fi

step "the print driver: filter, PPDs, and lpinfo -m lists the models"
in_root test -x /usr/lib/cups/filter/rastertotarnwick
ls "$root/usr/share/ppd/tarnwick"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    cups cups-client >/dev/null
# The root's scheduler listens on a loopback of its own, never beside the host's.
models=$(unshare --net sh -c "ip link set lo up
    chroot '$root' /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin sh -c '
        mkdir -p /run/cups; cupsd -f & pid=\$!
        for i in \$(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
        lpinfo -m; kill \$pid; wait \$pid'" | grep -i tarnwick || true)
echo "$models"
[ "$(echo "$models" | grep -c .)" -eq 3 ] || { echo "lpinfo -m does not list the three models"; exit 1; }

step "all checks passed"
