#!/usr/bin/env bash
# Makes sure this Debian machine has what the project needs.
#   setup-debian.sh run    build and run the program natively
#   setup-debian.sh test   also the Windows cross builds, wine64 and the test tools
# As root it installs what is missing; otherwise it names the missing packages.
set -euo pipefail

run_packages=(cmake make g++ libexpat1-dev libyaml-dev)
test_packages=(libgtest-dev googletest libpcre2-dev pkg-config python3 locales clang-format
               g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64
               clang libclang-rt-14-dev libbenchmark-dev strace time
               desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
               gtk-update-icon-cache dpkg-dev fakeroot
               lintian rpm rpmlint makepkg pacman-package-manager libarchive-tools appstream
               man-db binutils util-linux zsh fish)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The tests run in ru_RU.UTF-8 and check the console in a legacy charset too;
# the Ukrainian manual pages are shown in uk_UA.UTF-8.
test_locales=("ru_RU.UTF-8 UTF-8" "ru_RU.KOI8-R KOI8-R" "uk_UA.UTF-8 UTF-8")
missing_locales=()
if [ "${1:-run}" = test ]; then
  for l in "${test_locales[@]}"; do
    # locale -a spells ru_RU.UTF-8 as ru_RU.utf8.
    locale -a 2>/dev/null | grep -qiFx "$(echo "${l%% *}" | tr -d '-')" || missing_locales+=("$l")
  done
fi
need_locale=false
[ ${#missing_locales[@]} -gt 0 ] && need_locale=true

if [ ${#missing[@]} -eq 0 ] && ! $need_locale; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -gt 0 ] && echo "Missing Debian packages: ${missing[*]}" >&2 &&
    echo "Install them with: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  $need_locale && echo "Missing locales: ${missing_locales[*]%% *}: enable them in /etc/locale.gen and run locale-gen" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if $need_locale; then
  for l in "${missing_locales[@]}"; do
    sed -i "s/^# *\($l\)\$/\1/" /etc/locale.gen
    grep -qx "$l" /etc/locale.gen || echo "$l" >> /etc/locale.gen
  done
  locale-gen >/dev/null
fi
