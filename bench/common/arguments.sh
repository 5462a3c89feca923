# A benchmark script's arguments, as bench/common/Arguments.h reads a program's: sourced, after
# the script sets `usage` (its usage text, first line its name and arguments).
#   arguments_read MOST "$@"         --help or -h prints the usage and ends with 0; an option, or
#                                     more than MOST arguments, is refused
#   arguments_number NAME VALUE LEAST  a whole number of at least LEAST, or refused
#   arguments_words NAME VALUE WORD... words each one of the WORDs, or refused
# A refusal prints why and the usage to standard error and ends the script with 2.

arguments_refuse() {
    printf '%s: %s\nusage: %s\n' "$(basename "$0")" "$1" "$usage" >&2
    exit 2
}

arguments_read() {
    local most=$1 arg
    shift
    for arg in "$@"; do
        if [[ $arg == --help || $arg == -h ]]; then
            printf 'usage: %s\n' "$usage"
            exit 0
        fi
    done
    for arg in "$@"; do
        [[ $arg == -* ]] && arguments_refuse "$arg: unknown option"
    done
    (($# <= most)) || arguments_refuse "${*:most+1:1}: one argument too many"
}

arguments_number() {
    [[ $2 =~ ^[0-9]{1,9}$ ]] && ((10#$2 >= $3)) || arguments_refuse "$1 $2: not a whole number of at least $3"
}

arguments_words() {
    local name=$1 words=$2 word allowed
    shift 2
    [[ -n ${words// /} ]] || arguments_refuse "$name: empty"
    for word in $words; do
        for allowed in "$@"; do [[ $word == "$allowed" ]] && continue 2; done
        arguments_refuse "$name $word: not one of $*"
    done
}
