# Fish completion of zandrel and zandrel-setup: their options, replays
# (.wotreplay and .mtreplay) and folders. Installed under both names.

complete -c zandrel -s h -l help -d 'Show what the program does and its options'
complete -c zandrel -l version -d "Show the program's version"
complete -c zandrel -l dry-run -d 'Show which client would start and how, starting nothing'
complete -c zandrel -l list -d 'Show the replays of folders, or the replays named'
complete -c zandrel -l json -d 'With --list, one JSON object per replay'
complete -c zandrel -l playable -d 'With --list, only the replays an installed client plays'
complete -c zandrel -l unplayable -d 'With --list, only the replays no installed client plays'
# The files of the folder being typed whose names end so, in any case, and
# its folders.
function __zandrel_replays
    for path in (commandline -ct)*
        if test -d $path
            echo $path/
        else if string match -qri -- '\.(wot|mt)replay$' $path
            echo $path
        end
    end
end
complete -c zandrel -f -a '(__zandrel_replays)'

complete -c zandrel-setup -s h -l help -d 'Show what the program does and its options'
complete -c zandrel-setup -l version -d "Show the program's version"
complete -c zandrel-setup -l dry-run -d 'Show what was found, writing nothing'
complete -c zandrel-setup -l register -d 'Open replays with zandrel'
complete -c zandrel-setup -l unregister -d 'Remove that link'
complete -c zandrel-setup -f -a '(__fish_complete_directories)'
