# bash completion for lumarest-cli: commands, sub-commands, options and their
# fixed values, account and card names. The program itself answers
# (`lumarest-cli __complete WORD...`), reading names from the ledger of a
# --data-dir already typed, so the completion follows the installed version.

# A word as typed, quotes and a leading ~/ undone (never evaluated).
_lumarest_cli_unquote() {
    local word=$1
    case $word in
        \"*) word=${word#\"}; word=${word%\"} ;;
        \'*) word=${word#\'}; word=${word%\'} ;;
        *) word=${word//\\/} ;;
    esac
    [[ $word == "~/"* ]] && word=$HOME/${word#\~/}
    printf '%s' "$word"
}

_lumarest_cli() {
    local cur prev words cword
    _init_completion -n =: || return

    local args=() word
    for word in "${words[@]:1:cword-1}"; do
        args+=("$(_lumarest_cli_unquote "$word")")
    done
    local typed
    typed=$(_lumarest_cli_unquote "$cur")

    local program
    program=$(_lumarest_cli_unquote "${words[0]}")
    local candidate
    COMPREPLY=()
    while IFS= read -r candidate; do
        # Inside an opened quote the shell keeps the text as it is; elsewhere
        # spaces and other special characters are escaped.
        if [[ $cur == [\"\']* ]]; then
            COMPREPLY+=("$candidate")
        else
            COMPREPLY+=("$(printf '%q' "$candidate")")
        fi
    done < <("$program" __complete "${args[@]}" "$typed" 2>/dev/null)
    # Nothing to offer where a file name goes: the shell's own file names.
    [[ ${#COMPREPLY[@]} -eq 0 ]] && compopt -o default
}
complete -F _lumarest_cli lumarest-cli
