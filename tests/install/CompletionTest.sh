#!/bin/bash
# The bash completion of veldo-link: each row gives the words typed so far (the last one
# is being completed) and the completions expected, sorted. Runs in a scratch folder
# holding update files of both kinds, another file, a folder, and a stand-in veldo-link
# whose `ports` lists two ports.
# Usage: CompletionTest.sh COMPLETION_FILE
set -u
completion=$(realpath "$1") || exit 1
base=${TMPDIR:-${VELDO_SCRATCH_DIR:?set TMPDIR or VELDO_SCRATCH_DIR}}
mkdir -p "$base"
scratch=$(mktemp -d "$base/veldo-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch Vextor_V1.6.mmc Rapid_V2.0.mmc Card_V1.40.xup notes.txt 'With space.mmc'
mkdir updates
cat > fake-veldo-link <<'FAKE'
#!/bin/sh
[ "$1" = ports ] || exit 64
printf 'link\tttyUSB0\t/dev/ttyUSB0\tVELDO USB Link (ttyUSB0)\n'
printf -- '-\tttyS0\t/dev/ttyS0\tSerial port\n'
FAKE
chmod +x fake-veldo-link

# shellcheck source=/dev/null
source "$completion" || exit 1
[ "$(complete -p veldo-link)" = "complete -F _veldo_link veldo-link" ] || { echo "FAIL: not registered for veldo-link"; exit 1; }

failures=0
check() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _veldo_link ./fake-veldo-link "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: [$*] gave '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

#     expected (sorted, "|" between)                 words
check 'check|doctor|flash|identify|ports'             veldo-link ''
check 'identify'                                      veldo-link i
check '--help|--version'                              veldo-link --
check 'card|esc|fix'                                  veldo-link identify --device ''
check 'card'                                          veldo-link flash --device c
check 'esc'                                           veldo-link flash --device = e
check '--all|--device|--expect|--force|--help|--json|--port|--trace' veldo-link flash --
check '--device|--help|--json|--port|--trace'         veldo-link identify --
check '--help|--json|--trace'                         veldo-link ports --
check ''                                              veldo-link ports ''
check '--help|--json|--report|--trace'                veldo-link doctor -
check '--json'                                        veldo-link doctor --j
check ''                                              veldo-link doctor --port ''
check 'ttyS0|ttyUSB0'                                 veldo-link identify --device esc --port ''
check 'ttyUSB0'                                       veldo-link flash --port = ttyU
check 'Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|updates' veldo-link flash --device esc ''
check 'Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|updates' veldo-link flash --device fix ''
check 'Card_V1.40.xup|updates'                        veldo-link flash --device card ''
check 'Card_V1.40.xup|updates'                        veldo-link flash --device=card --port ttyS0 ''
check 'Card_V1.40.xup|updates'                        veldo-link flash --device = card --port ttyS0 ''
check 'Vextor_V1.6.mmc'                               veldo-link flash --device esc V
check 'Card_V1.40.xup|Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|updates' veldo-link flash ''
check ''                                              veldo-link identify --device esc ''
check '--device|--force|--help|--json'                veldo-link check --
check 'Card_V1.40.xup|Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|updates' veldo-link check ''
check 'Card_V1.40.xup|updates'                        veldo-link check --device card ''
check 'Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|updates' veldo-link check --json --device = fix ''
check 'card|esc|fix'                                  veldo-link check Card_V1.40.xup --device ''
check ''                                              veldo-link check --port ''
check 'Card_V1.40.xup|Rapid_V2.0.mmc|Vextor_V1.6.mmc|With space.mmc|fake-veldo-link|notes.txt|updates' veldo-link doctor --trace ''
check 'notes.txt'                                     veldo-link flash --device esc --trace n
check 'notes.txt'                                     veldo-link doctor --report n
check 'notes.txt'                                     veldo-link identify --trace = n
check 'notes.txt'                                     veldo-link ports --trace n
check ''                                              veldo-link check --trace ''
check ''                                              veldo-link flash --device esc --expect ''

# The completion leaves the shell's extglob setting as it found it.
shopt -q extglob && { echo "FAIL: extglob left on"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all completion cases passed"
[ "$failures" -eq 0 ]
