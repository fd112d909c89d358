#!/usr/bin/env bash
# Installs the package on a fresh Debian 12, opens the window, closes it, and removes the package
# again. Needs root, debootstrap and Debian's mirrors; not part of scripts/test.
#   tests/package/fresh_install_check.sh [DEB] [MIRROR]
#     DEB     default build/package/brimlo_*.deb (scripts/package makes it)
#     MIRROR  default http://deb.debian.org/debian
# The system is a minimal one (debootstrap --variant=minbase bookworm), so the package's own
# dependencies are all the window has: the X server and window manager run outside it, and the
# window reaches them through the display's abstract socket. Prints one line per step and
# "PASS" or "FAIL"; logs and the window's picture stay in the printed folder.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deb=${1:-$(ls "$root"/build/package/brimlo_*.deb 2>/dev/null | head -1)}
mirror=${2:-http://deb.debian.org/debian}
[[ -f $deb ]] || { echo "FAIL: no package (run scripts/package)"; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "FAIL: needs root (debootstrap, chroot)"; exit 1; }
work=$(mktemp -d /tmp/brimlo-fresh.XXXXXX)
sys=$work/bookworm
display=:${DISPLAY_NUM:-96}
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  mountpoint -q "$sys/dev/pts" && umount "$sys/dev/pts"
  mountpoint -q "$sys/proc" && umount "$sys/proc"
  rm -rf "$sys"
}
trap cleanup EXIT
failures=0
step() { echo "- $*"; }
fail() { echo "  wrong: $*"; failures=$((failures + 1)); }
installed() { [[ $(in_sys dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]; }
in_sys() { chroot "$sys" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DISPLAY="$display" DEBIAN_FRONTEND=noninteractive "$@"; }

# Opens the window as the user numbered UID (HOME is HOME), takes its picture, closes it with Escape as a user
# would, and checks where its settings went.
run_window() {
  local user=$1 home=$2 shot=$3
  chroot --userspec="$user:$user" --groups="$user" "$sys" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
    DISPLAY="$display" brimlo >"$work/brimlo-$user.log" 2>&1 & local pid=$!
  local window=""
  for _ in $(seq 1 40); do
    window=$(DISPLAY=$display xdotool search --name '^Brimlo$' 2>/dev/null | head -1)
    [[ -n $window ]] && break
    sleep 0.25
  done
  if [[ -n $window ]]; then
    sleep 1
    DISPLAY=$display import -window root "$shot"
    echo "  the window is open: $shot"
    DISPLAY=$display xdotool windowactivate --sync "$window" key Escape >>"$work/xdotool.log" 2>&1
  else
    fail "no window (see $work/brimlo-$user.log)"
  fi
  for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the window did not close on Escape"
    kill "$pid"
  fi
  wait "$pid"
  local status=$?
  [[ $status -eq 0 ]] || fail "brimlo exited with status $status"
  if [[ -f $sys$home/.config/brimlo/Brimlo.ini ]]; then
    echo "  settings written to $home/.config/brimlo/Brimlo.ini"
  else
    fail "no $home/.config/brimlo/Brimlo.ini"
  fi
  [[ -e $sys/usr/bin/Brimlo.ini ]] && fail "a settings file beside /usr/bin/brimlo"
}

# Installs the package with apt-get OPTIONS..., lists its files, runs brimlo-search.
install_package() {
  in_sys sh -c "cd /tmp && apt-get install -y $* ./$name" >"$work/apt-install$*.log" 2>&1 ||
    fail "apt-get install (see $work/apt-install$*.log)"
  grep -E '^(E|W): ' "$work/apt-install$*.log" && fail "apt-get install complained"
  echo "  $(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/apt-install$*.log")"
  in_sys dpkg-query -W -f='  installed: ${Package} ${Version}\n' brimlo || fail "not installed"
  in_sys dpkg -L brimlo >"$work/files.txt"
  in_sys brimlo-search --sectors 6,5,5,4 --target 10 --count | grep -qx 4 &&
    echo "  brimlo-search: $(in_sys brimlo-search --version)" || fail "brimlo-search does not run"
}

# Removes the package and checks that none of its files is left.
remove_package() {
  in_sys apt-get remove --purge -y brimlo >"$work/apt-remove.log" 2>&1 ||
    fail "apt-get remove (see $work/apt-remove.log)"
  grep -E '^(E|W): ' "$work/apt-remove.log" && fail "apt-get remove complained"
  installed brimlo && fail "still installed"
  local path
  while read -r path; do
    [[ -f $sys$path || -L $sys$path ]] && fail "left behind: $path"
  done <"$work/files.txt"
  echo "  removed; $(grep -c '' "$work/files.txt") paths of the package checked"
}

step "debootstrap bookworm (minbase) from $mirror"
debootstrap --variant=minbase bookworm "$sys" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { echo "FAIL: debootstrap (see $work/debootstrap.log)"; exit 1; }
mount -t proc proc "$sys/proc"
mount --bind /dev/pts "$sys/dev/pts"
install -m 644 "$deb" "$sys/tmp/"
name=$(basename "$deb")

step "apt-get install ./$name"
in_sys apt-get update >"$work/apt-update.log" 2>&1 || fail "apt-get update"
install_package
in_sys dpkg-query -W -f='  recommended: ${Package} ${Version}\n' xorriso || fail "no xorriso"

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 & pids+=($!)
sleep 1
DISPLAY=$display openbox >"$work/openbox.log" 2>&1 & pids+=($!)
sleep 1

step "the window as root, under Xvfb with openbox"
run_window 0 /root "$work/window-root.png"

step "apt-get remove --purge brimlo"
remove_package

step "apt-get autoremove --purge; apt-get install --no-install-recommends ./$name"
in_sys apt-get autoremove --purge -y >"$work/apt-autoremove.log" 2>&1 || fail "apt-get autoremove"
install_package --no-install-recommends
installed xorriso && fail "xorriso came without the recommendations"

step "the window as an unprivileged user, with the package's dependencies alone"
in_sys useradd -m tester || fail "useradd"
run_window "$(in_sys id -u tester)" /home/tester "$work/window-tester.png"

step "apt-get remove --purge brimlo"
remove_package

echo "logs: $work"
if [[ $failures -eq 0 ]]; then echo PASS; else echo FAIL; exit 1; fi
