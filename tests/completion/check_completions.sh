#!/usr/bin/env bash
# The bash completions, sourced into bash with bash-completion's helpers and called as bash calls
# them: the words they offer for each command line, among files of every kind; and that they know
# every command and option the programs' own --help lists.
# Usage: check_completions.sh COMPLETIONS_FOLDER BIN_FOLDER
set -uo pipefail
completions=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "bash-completion is not installed ($helpers)"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
touch a.nfla b.swf c.png d.svg e.txt 'f g.nfla'
mkdir sub

# What the completion of the program offers for the line up to its end, one word a line, sorted.
offered() {
    local line=$1
    bash --norc --noprofile -c '
        source "$1" >/dev/null 2>&1
        source "$2/nfla"
        source "$2/nubiro-flash"
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        read -r -a COMP_WORDS <<<"$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        function=$(complete -p "${COMP_WORDS[0]}" | sed -E "s/.*-F ([^ ]+).*/\1/")
        "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' _ "$helpers" "$completions" "$line" 2>/dev/null | grep -v '^$' | sort | tr '\n' ' ' | sed 's/ $//'
}

status=0
expect() {
    local line=$1 wanted=$2
    local got
    got=$(offered "$line")
    if [ "$got" != "$wanted" ]; then
        echo "'$line': offered [$got], wanted [$wanted]"
        status=1
    fi
}

# Commands and the tool's own options.
expect "nfla " "cat export info pack pdf png render replay svg"
expect "nfla re" "render replay"
expect "nfla -" "--help --version"
expect "nfla frob " ""
# Each command's options.
expect "nfla cat -" "--help"
expect "nfla pack a -" "--help"
expect "nfla export --" "--help"
expect "nfla info -" "--help"
expect "nfla svg -" "--help"
expect "nfla png a.nfla --" "--help --scale --size"
expect "nfla pdf -" "--help"
expect "nfla render --" "--frame --help --scale"
expect "nfla replay --" "--format --fps --help --scale --seconds"
expect "nfla replay a.nfla --f" "--format --fps"
# Option values: formats for --format, nothing for a number.
expect "nfla replay a.nfla - --format " "gif svg swf webp"
expect "nfla replay a.nfla - --format=s" "svg swf"
expect "nfla png a.nfla --scale " ""
expect "nfla png a.nfla --size " ""
expect "nfla render b.swf --frame " ""
# Files by the extension each operand takes, folders always.
expect "nfla cat " "a.nfla f g.nfla sub"
expect "nfla pack " "a.nfla b.swf c.png d.svg e.txt f g.nfla sub"
expect "nfla pack e.txt " "a.nfla f g.nfla sub"
expect "nfla export " "a.nfla f g.nfla sub"
expect "nfla export a.nfla " "b.swf sub"
expect "nfla info " "a.nfla b.swf f g.nfla sub"
expect "nfla render " "b.swf sub"
expect "nfla render b.swf " "c.png sub"
expect "nfla render --scale 2 b.swf " "c.png sub"
expect "nfla render --scale=2 b.swf " "c.png sub"
expect "nfla svg a.nfla " "d.svg sub"
expect "nfla png a.nfla " "c.png sub"
expect "nfla png a.nfla c.png " ""
expect "nfla png --size 256 a.nfla " "c.png sub"
expect "nfla pdf " "a.nfla f g.nfla sub"
expect "nfla pdf a.nfla " "sub"
expect "nfla replay " "a.nfla f g.nfla sub"
expect "nfla replay a.nfla " "b.swf d.svg sub"
expect "nfla replay --format svg a.nfla " "d.svg sub"
expect "nfla replay a.nfla --seconds 3 " "b.swf d.svg sub"
expect "nfla cat -- " "a.nfla f g.nfla sub"
# nubiro-flash: its options, and one edit file.
expect "nubiro-flash -" "-- --help --version -h"
expect "nubiro-flash " "a.nfla f g.nfla sub"
expect "nubiro-flash -- " "a.nfla f g.nfla sub"
expect "nubiro-flash a.nfla " ""

# Every command and option the programs list, known to their completions.
known=$(cat "$completions/nfla")
for command in $("$bin/nfla" --help | awk '$1 == "nfla" { print $2 }'); do
  grep -q "\[$command\]=" <<<"$known" || { echo "the nfla completion lacks the command $command"; status=1; }
  for option in $("$bin/nfla" "$command" --help | head -n 1 | grep -oE -- '--[a-z]+'); do
    grep -q "\[$command\]=\"[^\"]*$option" <<<"$known" ||
      { echo "the nfla completion lacks $command's option $option"; status=1; }
  done
done
for option in $(LANG=C "$bin/nubiro-flash" --help | grep -oE -- '(^| )-(-[a-z]*|[a-z])\b' | sort -u); do
  grep -q -- "$option" "$completions/nubiro-flash" ||
    { echo "the nubiro-flash completion lacks the option $option"; status=1; }
done
[ "$status" -eq 0 ] && echo "completions check passed"
exit "$status"
