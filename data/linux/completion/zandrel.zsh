#compdef zandrel zandrel-setup
# Zsh completion of zandrel and zandrel-setup: their options, replays
# (.wotreplay and .mtreplay) and folders.

case $service in
zandrel)
  _arguments -S \
    '(- *)'{-h,--help}'[show what the program does and its options]' \
    '(- *)--version[show the program'\''s version]' \
    '(--list --json --playable --unplayable)--dry-run[show which client would start and how, starting nothing]' \
    '(--dry-run)--list[show the replays of folders, or the replays named]' \
    '(--dry-run)--json[with --list, one JSON object per replay]' \
    '(--dry-run --unplayable)--playable[with --list, only the replays a client plays]' \
    '(--dry-run --playable)--unplayable[with --list, only the replays no client plays]' \
    '*:replay:_files -g "*.(#i)(wotreplay|mtreplay)(-.)"'
  ;;
zandrel-setup)
  _arguments -S \
    '(- *)'{-h,--help}'[show what the program does and its options]' \
    '(- *)--version[show the program'\''s version]' \
    '(--register --unregister)--dry-run[show what was found, writing nothing]' \
    '(--dry-run --unregister *)--register[open replays with zandrel]' \
    '(--dry-run --register *)--unregister[remove that link]' \
    '*:folder:_files -/'
  ;;
esac
