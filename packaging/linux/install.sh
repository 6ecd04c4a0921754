#!/bin/sh
# Installs Zandrel from this folder for the user alone, into ~/.local (or
# the folder given with --prefix): no root needed, nothing written outside
# that folder and the user's own settings, so it works where the system's
# root is read-only. An install over an earlier one keeps its wot_paths.ini.
#
#   ./install.sh [--prefix DIR]              install
#   ./install.sh [--prefix DIR] --uninstall  remove what it installed; the
#                                            paths file and its backup stay
set -eu

here=$(cd "$(dirname "$0")" && pwd)
prefix=${HOME:?HOME is not set}/.local
action=install
while [ $# -gt 0 ]; do
    case $1 in
    --prefix) [ $# -ge 2 ] || { echo "install.sh: --prefix needs a folder" >&2; exit 2; }
        prefix=$2; shift ;;
    --prefix=*) prefix=${1#--prefix=} ;;
    --uninstall) action=uninstall ;;
    -h | --help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "install.sh: unknown option $1 (--prefix DIR, --uninstall, --help)" >&2; exit 2 ;;
    esac
    shift
done
case $prefix in
/*) ;;
*) prefix=$(pwd)/$prefix ;;
esac
case $prefix in
*'
'*) echo "install.sh: a folder whose name holds a line break cannot be installed to" >&2; exit 2 ;;
esac
home=$prefix/lib/zandrel
record=$home/installed-files.txt

# The desktop entry's Exec value for a program: its full path, so that the
# file manager reaches it whatever the PATH holds. A path of plain
# characters goes as it is (xdg-open of xdg-utils 1.1.3 would keep quotes);
# any other is quoted as the desktop entry rules say: \ " ` $ take a
# backslash inside the quotes, then every backslash is doubled as in any
# string of the entry. % is doubled either way, as it would start a field
# code.
exec_value() {
    case $1 in
    *[]\ \	\"\'\\\>\<~\|\&\;\$*?\#\(\)\`[]*)
        value=$(printf '%s\n' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/`/\\`/g' \
            -e 's/\$/\\$/g' -e 's/\\/\\\\/g')
        value="\"$value\"" ;;
    *) value=$1 ;;
    esac
    printf '%s\n' "$value" | sed -e 's/%/%%/g'
}

# A desktop entry of this folder with its Exec line naming the installed
# program: Exec=zandrel %f becomes Exec=<full path> %f.
write_entry() {
    ZANDREL_EXEC=$(exec_value "$home/$1") ZANDREL_COMMAND=$1 awk '
        index($0, "Exec=" ENVIRON["ZANDREL_COMMAND"]) == 1 {
            rest = substr($0, length("Exec=" ENVIRON["ZANDREL_COMMAND"]) + 1)
            if (rest == "" || rest == " %f") { print "Exec=" ENVIRON["ZANDREL_EXEC"] rest; next }
        }
        { print }' "$here/share/applications/$1.desktop" >"$2"
}

# The desktop's databases of the prefix, with each tool that is there; the
# icon cache only for a theme that has one, as the system's has.
update_databases() {
    if command -v update-mime-database >/dev/null 2>&1 && [ -d "$prefix/share/mime/packages" ]; then
        update-mime-database "$prefix/share/mime" || true
    fi
    if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$prefix/share/applications" ]; then
        update-desktop-database "$prefix/share/applications" || true
    fi
    if command -v gtk-update-icon-cache >/dev/null 2>&1 &&
        [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
        gtk-update-icon-cache -q -f "$prefix/share/icons/hicolor" || true
    fi
}

# Each file, written beside its place and renamed over it, so that a
# program still running keeps its own.
install_files() {
    cd "$here"
    find bin lib share \( -type f -o -type l \) | LC_ALL=C sort >"$record.new.$$" || true
    : >"$record.part"
    while IFS= read -r name; do
        target=$prefix/$name
        mkdir -p "$(dirname "$target")"
        case $name in
        lib/zandrel/wot_paths.ini)
            [ -e "$target" ] || [ -L "$target" ] || cp "$name" "$target"
            continue ;;
        share/applications/*.desktop)
            write_entry "$(basename "$name" .desktop)" "$target.part" ;;
        *) rm -f "$target.part"; cp -P "$name" "$target.part" ;;
        esac
        mv -f "$target.part" "$target"
        printf '%s\n' "$name" >>"$record.part"
    done <"$record.new.$$"
    rm -f "$record.new.$$"
    mv -f "$record.part" "$record"
}

uninstall_files() {
    if [ ! -f "$record" ]; then
        echo "install.sh: nothing to uninstall in $prefix (no $record)" >&2
        exit 1
    fi
    # The player's default for replays goes with the program that set it.
    if [ -x "$home/zandrel-setup" ]; then
        "$home/zandrel-setup" --unregister </dev/null || true
    fi
    while IFS= read -r name; do
        case $name in
        '' | /* | *..*) continue ;;
        esac
        rm -f "$prefix/$name"
    done <"$record"
    rm -f "$record"
    # What zandrel-setup made beside the paths file for its own use; the
    # file and its backup stay.
    rm -f "$home/wot_paths.ini.lock" "$home/wot_paths.ini.tmp"
    # Folders of its own left empty go; one with the paths file stays.
    for folder in lib/zandrel share/doc/zandrel; do
        rmdir "$prefix/$folder" 2>/dev/null || true
    done
}

if [ "$action" = uninstall ]; then
    uninstall_files
    update_databases
    echo "Zandrel removed from $prefix; kept: $home/wot_paths.ini, if it was there."
    exit 0
fi
mkdir -p "$home"
install_files
update_databases
echo "Zandrel installed into $prefix."
echo "Run $prefix/bin/zandrel-setup once (or \"Zandrel set-up\" from the menu):"
echo "it finds your clients and makes replays open with Zandrel."
