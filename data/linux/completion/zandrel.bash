# Bash completion of zandrel and zandrel-setup: their options, replays
# (.wotreplay and .mtreplay, in any case) and folders for the launcher,
# folders for the set-up. Installed under both names.

_zandrel_replays() {
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$1"))
    COMPREPLY+=($(compgen -f -X '!*.[wW][oO][tT][rR][eE][pP][lL][aA][yY]' -- "$1"))
    COMPREPLY+=($(compgen -f -X '!*.[mM][tT][rR][eE][pP][lL][aA][yY]' -- "$1"))
}

_zandrel() {
    local cur=${COMP_WORDS[COMP_CWORD]} options=true word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -- ]] && options=false
        [[ $word != -* ]] && [[ $1 == zandrel ]] && ! [[ " ${COMP_WORDS[*]:1:i} " == *" --list "* ]] &&
            return 0
    done
    COMPREPLY=()
    if $options && [[ $cur == -* ]]; then
        if [[ $1 == zandrel-setup ]]; then
            COMPREPLY=($(compgen -W '-h --help --version --dry-run --register --unregister --' -- "$cur"))
        else
            COMPREPLY=($(compgen -W '-h --help --version --dry-run --list --json --playable --unplayable --' \
                -- "$cur"))
        fi
        return 0
    fi
    compopt -o filenames 2>/dev/null
    if [[ $1 == zandrel-setup ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        _zandrel_replays "$cur"
    fi
}

complete -F _zandrel zandrel zandrel-setup
