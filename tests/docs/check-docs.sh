#!/usr/bin/env bash
# The docs check: README.md and every docs/**/*.md are read, and
#  - every relative link or picture, [text](PATH) and ![alt](PATH), must name a file or folder
#    that exists (relative to the page; web addresses are not fetched), and a PATH#ANCHOR or
#    #ANCHOR into a page one of its headings;
#  - every fenced block marked runnable is run, in a scratch folder that holds the source
#    tree's top-level entries as links and `build` as a link to the build tree, with the
#    build's bin/ first on PATH, no extra ports and an empty user data folder:
#      ```sh runnable       the block is one bash script (set -euo pipefail): it must exit 0
#      ```console runnable  each "$ COMMAND" line is run by bash, and the lines after it up to
#                           the next "$ " are its output (stdout and stderr together), which
#                           must be exactly what the command prints; a line "..." stands for
#                           any number of lines. So a figure shown there (the packets and the
#                           time `veldo-link check` gives for a sample file) is recomputed.
#    Only cheap commands that work in a build tree are marked: no device, no display.
#
#   tests/docs/check-docs.sh SOURCE_DIR BUILD_DIR    exit status 1 on any failure
#
# ctest runs it as test_unit_docs.
set -uo pipefail

source_dir=$(cd "${1:?usage: check-docs.sh SOURCE_DIR BUILD_DIR}" && pwd)
build_dir=$(cd "${2:?usage: check-docs.sh SOURCE_DIR BUILD_DIR}" && pwd)

failures=0
blocks=0
links=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d "${VELDO_SCRATCH_DIR:-${TMPDIR:-/tmp}}/veldo-docs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The folder the blocks run in: the source tree's entries by link, `build` the build tree.
run_dir=$work/tree
mkdir -p "$run_dir" "$work/home" "$work/data"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
    [ -e "$entry" ] || continue
    name=$(basename "$entry")
    case "$name" in build|.git) continue ;; esac
    ln -s "$entry" "$run_dir/$name"
done
ln -s "$build_dir" "$run_dir/build"

# Runs one command or script text ($1: "script" or "command") in the run folder, its
# output in $work/out.
run_in_tree() {
    local kind=$1 text=$2
    (
        cd "$run_dir" || exit 1
        unset VELDO_EXTRA_PORTS VELDO_TRACE VELDO_LANG LANGUAGE
        export PATH="$build_dir/bin:$PATH" HOME=$work/home XDG_DATA_HOME=$work/data LC_ALL=C.UTF-8
        if [ "$kind" = script ]; then
            # A block that fails half-way leaves no program it started in the background.
            timeout 60 bash -c "trap 'kill \$(jobs -p) 2>/dev/null || true' EXIT
set -euo pipefail
$text"
        else
            timeout 60 bash -c "$text"
        fi
    ) >"$work/out" 2>&1 </dev/null
}

# Whether the lines of file $1 (the output) match the lines of file $2 (the expected
# text, where a line "..." matches any number of lines). On a mismatch, says where.
matches() {
    awk -v expected="$2" '
        BEGIN { while ((getline line < expected) > 0) want[++n] = line }
        { got[++m] = $0 }
        END {
            i = 1; j = 1
            while (i <= n) {
                if (want[i] == "...") {
                    if (i == n) exit 0
                    while (j <= m && got[j] != want[i + 1]) j++
                    if (j > m) { print "  no line \"" want[i + 1] "\" after the \"...\""; exit 1 }
                    i++
                    continue
                }
                if (j > m) { print "  output ends before \"" want[i] "\""; exit 1 }
                if (got[j] != want[i]) { print "  expected: " want[i]; print "  printed:  " got[j]; exit 1 }
                i++; j++
            }
            if (j <= m) { print "  further output: " got[j]; exit 1 }
        }' "$1"
}

# Runs a console block (file $2, of page $1 from line $3): each "$ " command and its output.
run_console_block() {
    local page=$1 block=$2 start=$3 command="" line number=0 command_line=0
    : >"$work/expected"
    flush() {
        [ -n "$command" ] || return 0
        run_in_tree command "$command"
        local why
        if ! why=$(matches "$work/out" "$work/expected"); then
            fail "$page:$command_line: \$ $command"
            echo "$why"
            sed 's/^/  | /' "$work/out" | head -20
        fi
        command=""
        : >"$work/expected"
    }
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        if [[ "$line" == '$ '* ]]; then
            flush
            command=${line#'$ '}
            command_line=$((start + number))
        elif [ -n "$command" ]; then
            printf '%s\n' "$line" >>"$work/expected"
        fi
    done <"$block"
    flush
}

# The anchors of a page's headings, one a line, as GitHub makes them: lower case, no
# punctuation but "-" and "_", a space a "-".
headings() {
    awk '
        /^[[:space:]]*```/ { fenced = !fenced; next }
        !fenced && /^#+ / {
            text = tolower($0)
            sub(/^#+ /, "", text)
            gsub(/[^a-z0-9 _-]/, "", text)
            gsub(/ /, "-", text)
            print text
        }' "$1"
}

# The pages.
mapfile -t pages < <(cd "$source_dir" && { [ -f README.md ] && echo README.md; find docs -name '*.md' 2>/dev/null | sort; })

for page in "${pages[@]}"; do
    page_dir=$(dirname "$source_dir/$page")

    # Links outside code: fenced blocks and `code spans` are left out.
    while IFS=$'\t' read -r line_number target; do
        links=$((links + 1))
        file=${target%%#*}
        anchor=""
        [[ "$target" == *'#'* ]] && anchor=${target#*#}
        [ -n "$file" ] || file=$(basename "$page")
        if [ ! -e "$page_dir/$file" ]; then
            fail "$page:$line_number: the link to $file names no file"
        elif [ -n "$anchor" ] && [[ "$file" == *.md ]] && ! headings "$page_dir/$file" | grep -qxF -- "$anchor"; then
            fail "$page:$line_number: the link to $target names no heading of $file"
        fi
    done < <(awk '
        /^[[:space:]]*```/ { fenced = !fenced; next }
        fenced { next }
        {
            text = $0
            gsub(/`[^`]*`/, "", text)
            while (match(text, /\]\([^) ]+( "[^"]*")?\)/)) {
                target = substr(text, RSTART + 2, RLENGTH - 3)
                sub(/ ".*$/, "", target)
                text = substr(text, RSTART + RLENGTH)
                if (target ~ /^(https?:|mailto:)/) continue
                print NR "\t" target
            }
        }' "$source_dir/$page")

    # Runnable blocks: each written to its own file with its kind, page and first line.
    rm -f "$work"/block-*
    awk -v out="$work/block-" '
        !inside && /^[[:space:]]*```+(sh|console) runnable[[:space:]]*$/ {
            inside = 1; count++
            indent = match($0, /[^[:space:]]/) - 1
            kind = ($0 ~ /console/) ? "console" : "sh"
            file = out sprintf("%03d", count)
            print kind " " NR > (file ".info"); close(file ".info")
            printf "" > file
            next
        }
        inside && /^[[:space:]]*```+[[:space:]]*$/ { inside = 0; close(file); next }
        inside { print substr($0, indent + 1) >> file }' "$source_dir/$page"
    for info in "$work"/block-*.info; do
        [ -e "$info" ] || continue
        read -r kind start <"$info"
        block=${info%.info}
        blocks=$((blocks + 1))
        if [ "$kind" = sh ]; then
            if ! run_in_tree script "$(cat "$block")"; then
                fail "$page:$start: the sh block ended with an error"
                sed 's/^/  | /' "$work/out" | tail -20
            fi
        else
            run_console_block "$page" "$block" "$start"
        fi
    done
done

# A marker that no longer reads as one would leave nothing to run: the README shows at least
# its set-up commands' cheap neighbours, so none at all is a failure.
if [ "$blocks" -eq 0 ]; then
    fail "no runnable block in README.md or docs/"
fi

echo "${#pages[@]} pages, $links links, $blocks runnable blocks, $failures failures"
[ "$failures" -eq 0 ]
