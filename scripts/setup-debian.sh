#!/usr/bin/env bash
# Makes sure this Debian machine has what the project needs.
#   setup-debian.sh run    build and run the program natively
#   setup-debian.sh test   also the Windows cross builds, wine64 and the test tools
# As root it installs what is missing; otherwise it names the missing packages.
set -euo pipefail

run_packages=(cmake make g++)
test_packages=(libgtest-dev googletest libpcre2-dev pkg-config python3 locales
               g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64
               clang libclang-rt-14-dev libbenchmark-dev strace time
               desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

need_locale=false
if [ "${1:-run}" = test ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  need_locale=true
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_locale; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -gt 0 ] && echo "Missing Debian packages: ${missing[*]}" >&2 &&
    echo "Install them with: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  $need_locale && echo "Missing locale ru_RU.UTF-8: enable it in /etc/locale.gen and run locale-gen" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if $need_locale; then
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
