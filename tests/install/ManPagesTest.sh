#!/bin/bash
# The man pages as man shows them: each is rendered with groff (man's formatter) as plain
# text, and its footer must name the package and its version ("VELDO USB Link 2.4.0");
# the lists that the pages carry must come out as lists: each row's tag at the list's
# indent and its text in the list's text column, as man(7)'s .TP lays them out (7 and
# 14 columns), never run into the paragraph before or after.
# Usage: ManPagesTest.sh GROFF VERSION PAGE.1.gz...
set -u
shopt -s extglob
groff=$1 version=$2
shift 2
if [ ! -x "$groff" ]; then
    echo "FAIL: groff not found (Debian package groff-base): the man pages cannot be rendered"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The page rendered as plain text, 80 columns, without bold or underlining.
render() {
    gzip -dc "$1" | "$groff" -man -Tutf8 -P-cbou -rLL=80n 2>&1
}

# Whether the rendered page holds TAG as a list item whose text begins with WORDS: TAG at
# column 8, WORDS at column 15, on TAG's line with spaces between or, for a tag too wide
# for the indent, on the next line.
# Justified lines may hold several spaces between words: they count as one.
has_item() {
    local text=$1 tag=$2 words=$3
    local indent="       " column="              "
    local previous="" line gap item_text
    while IFS= read -r line; do
        item_text=${line:14}
        item_text=${item_text//+( )/ }
        if [ "$previous" = "$indent$tag" ] && [ "${line:0:14}" = "$column" ] && [ "${item_text:0:${#words}}" = "$words" ]; then
            return 0
        fi
        gap=$((7 - ${#tag}))
        if [ "$gap" -gt 0 ] && [ "${line:0:$((7 + ${#tag}))}" = "$indent$tag" ] &&
            [ "${line:$((7 + ${#tag})):$gap}" = "${column:0:$gap}" ] && [ "${item_text:0:${#words}}" = "$words" ]; then
            return 0
        fi
        previous=$line
    done <<<"$text"
    return 1
}

for page in "$@"; do
    name=$(basename "$page" .1.gz)
    if [ ! -f "$page" ]; then
        fail "$name: $page is missing"
        continue
    fi
    text=$(render "$page")
    footer=$(grep -v '^ *$' <<<"$text" | tail -n 1)
    upper=$(tr '[:lower:]' '[:upper:]' <<<"$name")
    if [[ ! "$footer" =~ ^VELDO\ USB\ Link\ ${version//./\\.}\ +.*\ +${upper}\(1\)$ ]]; then
        fail "$name: the footer does not name VELDO USB Link $version: '$footer'"
    fi
    # TAG|the words its text begins with
    items=()
    case $name in
    veldo-link)
        items=("0|success" "1|the update failed" "2|the USB Link" "3|the device" "4|the update file" "5|flash --expect"
               "64|usage error" "71|the system" "74|the output" "130|the command was stopped by SIGINT"
               "VELDO_EXTRA_PORTS|further ports")
        ;;
    veldo-sim)
        items=("EXCHANGE|esc-heartbeat," "KIND|silent, wrong" "OPTION|after=N" "--fault FAULT|a fault"
               "--device KIND|device behind")
        ;;
    Dravolen_Setup)
        items=("--lang LANGUAGE|The window's language" "-h, --help|Print a short help"
               "-V, --version|Print the program's name and version (\"Dravolen_Setup $version\")"
               "VELDO_EXTRA_PORTS|Further ports")
        ;;
    esac
    for item in "${items[@]}"; do
        has_item "$text" "${item%%|*}" "${item#*|}" || fail "$name: '${item%%|*}' is not a list item beginning '${item#*|}'"
    done
    echo "$name: footer '$footer', ${#items[@]} list items checked"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "every man page names its version and renders its lists"
