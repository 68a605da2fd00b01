#!/usr/bin/env bash
# The docs check itself: on pages of its own, it must report a link to a missing file, a
# link to a heading the page does not have, a figure that the command no longer prints, a
# runnable sh block that fails and a "..." whose next line never comes, and nothing else;
# the same pages put right must pass.
#
#   tests/docs/check-docs-catches.sh SOURCE_DIR BUILD_DIR
#
# ctest runs it as test_unit_docs_check.
set -uo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
check=$source_dir/tests/docs/check-docs.sh
work=$(mktemp -d "${VELDO_SCRATCH_DIR:-${TMPDIR:-/tmp}}/veldo-docs-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A tree of pages: README.md and docs/GUIDE.md, with PACKETS as the figure shown for the
# sample file, LINK and ANCHOR as the guide's links, SH as the runnable sh block's command and
# AFTER as a line of the help.
write_pages() {
    local tree=$1 packets=$2 link=$3 anchor=$4 sh=$5 after=$6
    rm -rf "$tree"
    mkdir -p "$tree/docs"
    touch "$tree/docs/picture.png"
    cat >"$tree/README.md" <<PAGE
# A page

See [the guide](docs/GUIDE.md) and ![a picture](docs/picture.png).

\`\`\`console runnable
\$ veldo-link check build/bin/Firmware/Vextor_V1.6.mmc
build/bin/Firmware/Vextor_V1.6.mmc: ESC update file, valid
  Intel HEX: sound
  packets: $packets
  bytes: 3974
  time at 19200 baud: 4.2 s
\`\`\`
PAGE
    cat >"$tree/docs/GUIDE.md" <<PAGE
# The guide

Back to [the front page](../README.md#$anchor), on to [elsewhere]($link), or the web
(https://example.org/, [a site](https://example.org/)); \`[not a link](nowhere.md)\`.

\`\`\`sh runnable
$sh
\`\`\`

\`\`\`console runnable
\$ veldo-link --help
Usage: veldo-link COMMAND [ARGUMENTS]
...
$after
...
\`\`\`

\`\`\`sh
this block is not marked runnable and is never run
\`\`\`
PAGE
}

# Wrong: a figure, a link, a command, a line the help does not have.
write_pages "$work/wrong" 183 missing.md no-such-heading false "  this line is not in the help"
output=$(bash "$check" "$work/wrong" "$build_dir" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "pages with faults: exit status $status, not 1"
for expected in \
    "FAIL: docs/GUIDE.md:3: the link to ../README.md#no-such-heading names no heading of ../README.md" \
    "FAIL: docs/GUIDE.md:3: the link to missing.md names no file" \
    "FAIL: README.md:6: \$ veldo-link check build/bin/Firmware/Vextor_V1.6.mmc" \
    "  expected:   packets: 183" \
    "  printed:    packets: 182" \
    "FAIL: docs/GUIDE.md:6: the sh block ended with an error" \
    "FAIL: docs/GUIDE.md:11: \$ veldo-link --help" \
    "2 pages, 4 links, 3 runnable blocks, 5 failures"; do
    grep -qxF -- "$expected" <<<"$output" || fail "pages with faults: no line \"$expected\""
done

# Right: the same pages put right pass.
write_pages "$work/right" 182 GUIDE.md a-page "veldo-link --version | grep -q veldo-link" \
    "  -V, --version  show the version and exit"
output_right=$(bash "$check" "$work/right" "$build_dir" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "pages without faults: exit status $status, not 0"
grep -qxF "2 pages, 4 links, 3 runnable blocks, 0 failures" <<<"$output_right" ||
    fail "pages without faults: not every link and block was seen"

if [ "$failures" -ne 0 ]; then
    echo "--- the check's output on the pages with faults:"
    echo "$output"
    echo "--- on the pages without:"
    echo "$output_right"
    exit 1
fi
echo "the docs check catches a dead link, a missing heading, a wrong figure, a failing block and a missing line"
