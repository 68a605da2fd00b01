# shellcheck shell=bash
# The Windows stage of scripts/package (--windows): the MinGW-w64 cross build with the cached
# static Qt (scripts/windows-qt), `cpack -G "NSIS;ZIP"`, then the installer checked under Wine
# in a fresh prefix: a silent install, its files, Start-menu shortcut and uninstall registry
# entry, veldo-link.exe --version, the window shown on a virtual X server, a silent uninstall
# that leaves nothing behind, and the zip holding the same files. Also: no update file (.mmc,
# .xup) in the installer, the zip or the install; the licence page's text in the installer;
# the version information of every .exe; the Add/Remove entry's location and size; a
# reinstall over the same version; the installer and the uninstaller refusing to run while
# the window does; a reinstall and an upgrade into the folder the user chose, and an install
# elsewhere leaving no uninstaller behind; "Yes" to the reinstall question, then Cancel,
# keeping the installed copy; the installer's own texts in each of the wizard's languages,
# and the wizard taking the language of Windows' display.
# Sourced by scripts/package after setup.sh, not run.

# shellcheck source=scripts/windows.sh
source "$ROOT_DIR/scripts/windows.sh"   # veldo_find_wine, veldo_find_wineserver

VELDO_WINDOWS_PACKAGING_PACKAGES=(nsis python3 xvfb xauth x11-utils p7zip-full icoutils xdotool)

VELDO_PRODUCT_NAME="VELDO USB Link"
VELDO_UNINSTALL_KEY="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$VELDO_PRODUCT_NAME"
# The main window's title (app/CDravolen_SetupDlg.h).
VELDO_WINDOW_TITLE="Dravolen Racing VELDO USB Link"

VELDO_CHECK_FAILURES=0

veldo_check() {  # veldo_check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "  ok    $what"
  else
    echo "  FAIL  $what"
    VELDO_CHECK_FAILURES=$((VELDO_CHECK_FAILURES + 1))
  fi
}

# Waits up to SECONDS for COMMAND to succeed.
veldo_wait_for() {  # veldo_wait_for SECONDS COMMAND...
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 2; i++)); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

veldo_wine() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$VELDO_WINE_LOADER" "$@"
}

# A reinstall and an upgrade keep the folder the user installed into: an install into a
# folder of the user's choice, a file of the user's in its Firmware folder; the same version
# again, then an "upgrade" (the entry's version made older), each with no /D; then one with
# /D naming another folder, which takes the install there and leaves in the old folder only
# the user's file. Every time: nothing in the default folder, no second uninstaller.
veldo_check_kept_folder() {  # veldo_check_kept_folder SETUP VERSION EXPECTED_TREE
  local setup=$1 version=$2 expected=$3
  local drive="$WINEPREFIX/drive_c"
  local default_folder="$drive/Program Files/$VELDO_PRODUCT_NAME"
  local chosen="$drive/Tools/VELDO Link" chosen_win="C:\\Tools\\VELDO Link"
  local other="$drive/Other/VELDO" other_win="C:\\Other\\VELDO"
  local with_mine reg
  with_mine=$( (echo "$expected"; echo Firmware/my-notes.txt) | LC_ALL=C sort)
  echo "== A reinstall and an upgrade keep the install's folder ($chosen_win)"
  # /D ends the command line and is read unquoted to its end, so its words go as separate
  # arguments (as "_?=" does above).
  local to_chosen to_other
  read -r -a to_chosen <<<"/D=$chosen_win"
  read -r -a to_other <<<"/D=$other_win"
  veldo_check "a silent install into $chosen_win (/D)" veldo_wine "$setup" /S "${to_chosen[@]}"
  veldo_wait_for 60 test -f "$chosen/Uninstall.exe" || true
  veldo_check "  the install is there" test "$(veldo_list_tree "$chosen" 2>/dev/null)" = "$expected"
  echo "mine" >"$chosen/Firmware/my-notes.txt"
  local round
  for round in reinstall upgrade; do
    if [ "$round" = upgrade ]; then
      veldo_wine reg add "$VELDO_UNINSTALL_KEY" /v DisplayVersion /d 0.0.1 /f >/dev/null 2>&1 || true
    fi
    veldo_check "a silent $round without /D runs" veldo_wine start /wait /unix "$setup" /S
    veldo_wait_for 60 test -f "$chosen/Uninstall.exe" || true
    veldo_check "  into $chosen_win, the user's file kept" test "$(veldo_list_tree "$chosen" 2>/dev/null)" = "$with_mine"
    veldo_check "  nothing in the default folder" test ! -e "$default_folder"
    reg=$(veldo_wine reg query "$VELDO_UNINSTALL_KEY" 2>&1 || true)
    veldo_check "  Add/Remove programs: InstallLocation $chosen_win" veldo_reg_has "$reg" InstallLocation "$chosen_win"
    veldo_check "  Add/Remove programs: DisplayVersion $version" veldo_reg_has "$reg" DisplayVersion "$version"
  done
  veldo_check "a silent install with /D=$other_win over the one in $chosen_win runs" \
    veldo_wine "$setup" /S "${to_other[@]}"
  veldo_wait_for 60 test -f "$other/Uninstall.exe" || true
  veldo_check "  the install is in $other_win" test "$(veldo_list_tree "$other" 2>/dev/null)" = "$expected"
  veldo_check "  $chosen_win keeps only the user's file (no uninstaller left behind)" \
    test "$(veldo_list_tree "$chosen" 2>/dev/null)" = "$(printf 'Firmware/\nFirmware/my-notes.txt')"
  reg=$(veldo_wine reg query "$VELDO_UNINSTALL_KEY" 2>&1 || true)
  veldo_check "  Add/Remove programs: InstallLocation $other_win" veldo_reg_has "$reg" InstallLocation "$other_win"
  veldo_check "its uninstaller runs silently (/S)" veldo_wine start /wait /unix "$other/Uninstall.exe" /S
  veldo_check "  and removes $other_win" veldo_wait_for 60 test ! -e "$other"
  veldo_check "  and the Add/Remove programs entry" veldo_wait_for 60 veldo_reg_key_gone "$VELDO_UNINSTALL_KEY"
  rm -rf "$drive/Tools" "$drive/Other"
}

# The script's Finish page starts the window by its own path, and no path in it has ".\".
veldo_finish_page_path_ok() {  # veldo_finish_page_path_ok PROJECT_NSI
  grep -qxF '  !define MUI_FINISHPAGE_RUN "$INSTDIR\Dravolen_Setup.exe"' "$1" && ! grep -qF '\.\' "$1"
}

# The wizard's languages (NSIS's names) and, for each, the label Windows gives a message box's
# Retry button in it: "... is running" must name the button that is there.
declare -A VELDO_RETRY_LABEL=(
  [English]=Retry [German]=Wiederholen [SimpChinese]=重试 [TradChinese]=重試 [Japanese]=再試行
  [French]=Réessayer [Spanish]=Reintentar [Italian]=Riprova
)

# The texts InstallerTexts.nsh gives (its LangString names), one a line.
veldo_installer_text_names() {  # veldo_installer_text_names TEXTS_NSH
  sed -n 's/^LangString \(VELDO_[A-Z_]*\) .*/\1/p' "$1" | LC_ALL=C sort -u
}

# One installer text in one language, as written in InstallerTexts.nsh.
veldo_installer_text() {  # veldo_installer_text TEXTS_NSH NAME LANGUAGE
  local upper
  upper=$(tr '[:lower:]' '[:upper:]' <<<"$3")
  sed -n "s/^LangString $2 \\\${LANG_$upper} \"\(.*\)\"\$/\1/p" "$1"
}

# The script offers exactly the wizard's languages, every text it uses is one of
# InstallerTexts.nsh, and each language has each text, not empty.
veldo_installer_texts_complete() {  # veldo_installer_texts_complete PROJECT_NSI TEXTS_NSH
  local script=$1 texts=$2 offered wanted name language missing=0
  offered=$(sed -n 's/^ *!insertmacro MUI_LANGUAGE "\([A-Za-z]*\)".*/\1/p' "$script" | LC_ALL=C sort)
  wanted=$(printf '%s\n' "${!VELDO_RETRY_LABEL[@]}" | LC_ALL=C sort)
  if [ "$offered" != "$wanted" ]; then
    echo "        the script offers: $(tr '\n' ' ' <<<"$offered")"
    missing=1
  fi
  for name in $(grep -o '\$(VELDO_[A-Z_]*)' "$script" | tr -d '$()' | LC_ALL=C sort -u); do
    grep -qxF "$name" <(veldo_installer_text_names "$texts") || { echo "        $name is not in $texts"; missing=1; }
  done
  for name in $(veldo_installer_text_names "$texts"); do
    for language in $wanted; do
      [ -n "$(veldo_installer_text "$texts" "$name" "$language")" ] || { echo "        no $name in $language"; missing=1; }
    done
  done
  [ "$missing" = 0 ]
}

# In each language, "... is running" names that language's Retry button.
veldo_running_text_names_retry() {  # veldo_running_text_names_retry TEXTS_NSH
  local language wrong=0
  for language in "${!VELDO_RETRY_LABEL[@]}"; do
    grep -qF -- "${VELDO_RETRY_LABEL[$language]}" <<<"$(veldo_installer_text "$1" VELDO_RUNNING "$language")" ||
      { echo "        $language does not name \"${VELDO_RETRY_LABEL[$language]}\""; wrong=1; }
  done
  [ "$wrong" = 0 ]
}

# The wizard, started in the locale LANG_NAME on a virtual X server, has the title TITLE
# (NSIS's caption in that language): the installer picks the language of Windows' display.
veldo_check_wizard_language() {  # veldo_check_wizard_language SETUP LANG_NAME TITLE
  local setup=$1 locale=$2 title=$3 wineserver
  wineserver=$(veldo_find_wineserver "$VELDO_WINE_LOADER")
  "$wineserver" -k 2>/dev/null || true
  if ! veldo_start_xvfb; then
    veldo_check "a virtual X server (Xvfb) for the wizard" false
    return
  fi
  LANG=$locale LC_ALL=$locale DISPLAY=$VELDO_XVFB_DISPLAY env -u WAYLAND_DISPLAY "$VELDO_WINE_LOADER" "$setup" >/dev/null 2>&1 &
  local setup_pid=$!
  veldo_check "with LANG=$locale the wizard is \"$title\"" \
    veldo_wait_for 60 veldo_setup_wizard_titled "$VELDO_XVFB_DISPLAY" "$title"
  kill "$setup_pid" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  wait "$setup_pid" 2>/dev/null || true
  kill "$VELDO_XVFB_PID" 2>/dev/null || true
  wait "$VELDO_XVFB_PID" 2>/dev/null || true
}
veldo_setup_wizard_titled() { veldo_setup_window_widths "$1" "$2" | awk '$1 >= 400 { found = 1 } END { exit !found }'; }

# The widths of the installer's windows now on DISPLAY, one a line: its question boxes are
# narrow (about 320 px), its wizard wide (about 500 px).
veldo_setup_window_widths() {  # veldo_setup_window_widths DISPLAY TITLE
  xwininfo -display "$1" -root -tree 2>/dev/null | grep -F "\"$2\": (" |
    sed -n 's/.*) *\([0-9]*\)x[0-9]*+.*/\1/p'
}
veldo_process_gone() { ! kill -0 "$1" 2>/dev/null; }
veldo_setup_box_shown() { veldo_setup_window_widths "$1" "$2" | awk '$1 < 400 { found = 1 } END { exit !found }'; }
veldo_setup_wizard_alone() {
  veldo_setup_window_widths "$1" "$2" | awk '$1 < 400 { box = 1 } $1 >= 400 { wizard = 1 } END { exit !(wizard && !box) }'
}

# "Yes" to "already installed. Reinstall it?", then the wizard cancelled: the installed copy
# is still there, whole, with its Add/Remove entry. Interactive, on a virtual X server; the
# keys go to the focused box (Return: its default button, Yes).
veldo_check_cancel_keeps_install() {  # veldo_check_cancel_keeps_install SETUP VERSION EXPECTED_TREE
  local setup=$1 version=$2 expected=$3 wineserver
  wineserver=$(veldo_find_wineserver "$VELDO_WINE_LOADER")
  local drive="$WINEPREFIX/drive_c" folder_win="C:\\Tools\\VELDO Link" title="$VELDO_PRODUCT_NAME $version Setup"
  local folder="$drive/Tools/VELDO Link" to_folder reg
  echo "== \"Yes\" to the reinstall question, then Cancel: the installed copy stays"
  read -r -a to_folder <<<"/D=$folder_win"
  veldo_check "a silent install into $folder_win (/D)" veldo_wine "$setup" /S "${to_folder[@]}"
  "$wineserver" -k 2>/dev/null || true
  if ! veldo_start_xvfb; then
    veldo_check "a virtual X server (Xvfb) for the wizard" false
    return
  fi
  local display=$VELDO_XVFB_DISPLAY
  DISPLAY=$display env -u WAYLAND_DISPLAY "$VELDO_WINE_LOADER" "$setup" >/dev/null 2>&1 &
  local setup_pid=$!
  veldo_check "  the question comes" veldo_wait_for 60 veldo_setup_box_shown "$display" "$title"
  DISPLAY=$display xdotool key Return
  veldo_check "  \"Yes\": the wizard comes" veldo_wait_for 60 veldo_setup_wizard_alone "$display" "$title"
  veldo_check "  the installed copy is still whole while the wizard is open" \
    test "$(veldo_list_tree "$folder" 2>/dev/null)" = "$expected"
  DISPLAY=$display xdotool key Escape
  veldo_check "  Cancel asks to quit" veldo_wait_for 30 veldo_setup_box_shown "$display" "$title"
  DISPLAY=$display xdotool key Return
  veldo_check "  the installer has ended" veldo_wait_for 30 veldo_process_gone "$setup_pid"
  veldo_check "  the installed copy is still there, whole" test "$(veldo_list_tree "$folder" 2>/dev/null)" = "$expected"
  reg=$(veldo_wine reg query "$VELDO_UNINSTALL_KEY" 2>&1 || true)
  veldo_check "  with its Add/Remove programs entry" veldo_reg_has "$reg" InstallLocation "$folder_win"
  kill "$setup_pid" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  wait "$setup_pid" 2>/dev/null || true
  kill "$VELDO_XVFB_PID" 2>/dev/null || true
  wait "$VELDO_XVFB_PID" 2>/dev/null || true
  veldo_check "its uninstaller runs silently (/S)" veldo_wine start /wait /unix "$folder/Uninstall.exe" /S
  veldo_check "  and removes $folder_win" veldo_wait_for 60 test ! -e "$folder"
  rm -rf "$drive/Tools"
}

veldo_project_version() {
  sed -n 's/^project(VeldoUsbLink VERSION \([0-9.]*\) .*/\1/p' "$ROOT_DIR/CMakeLists.txt"
}

# The files of a folder, relative to it, sorted (folders end in "/").
veldo_list_tree() {
  (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort)
}

veldo_reg_has() {  # veldo_reg_has REG_QUERY_OUTPUT NAME VALUE
  printf '%s\n' "$1" | tr -d '\r' | grep -Eq "^ +$2 +REG_SZ +$(printf '%s' "$3" | sed 's/[][\.*^$]/\\&/g')\$"
}

veldo_reg_dword() {  # veldo_reg_dword REG_QUERY_OUTPUT NAME: prints the value in decimal
  local hex
  hex=$(printf '%s\n' "$1" | tr -d '\r' | sed -n "s/^ \+$2 \+REG_DWORD \+0x\([0-9a-fA-F]\+\)\$/\1/p")
  [ -n "$hex" ] && echo $((16#$hex))
}

# The estimated size (KiB) is what the folder's files take, give or take a KiB a file.
veldo_size_matches() {  # veldo_size_matches KIB FOLDER
  local bytes files
  bytes=$(find "$2" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  files=$(find "$2" -type f | wc -l)
  [ -n "$1" ] && [ "$1" -gt 0 ] && [ $(( $1 - bytes / 1024 )) -le "$files" ] && [ $(( bytes / 1024 - $1 )) -le "$files" ]
}

# The string table of a Windows file's version resource, one KEY=VALUE a line (wrestool
# gives the resource; its texts are UTF-16, each ended by a NUL, the keys by padding too).
veldo_version_strings() {  # veldo_version_strings FILE
  wrestool -x --raw --type=16 "$1" 2>/dev/null | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' |
    awk -v keys="CompanyName FileDescription FileVersion ProductName ProductVersion" '
      BEGIN { n = split(keys, k, " ") }
      key != "" && $0 != "" { print key "=" $0; key = ""; next }
      { for (i = 1; i <= n; i++) if (length($0) >= length(k[i]) && substr($0, length($0) - length(k[i]) + 1) == k[i]) key = k[i] }'
}

# The version resource names the product, its maker and this version, and says what the
# file is.
veldo_version_resource_ok() {  # veldo_version_resource_ok FILE VERSION
  local strings
  strings=$(veldo_version_strings "$1")
  grep -qxF "ProductName=$VELDO_PRODUCT_NAME" <<<"$strings" &&
    grep -qxF "ProductVersion=$2" <<<"$strings" &&
    grep -qxF "FileVersion=$2" <<<"$strings" &&
    grep -qxF "CompanyName=Dravolen Racing" <<<"$strings" &&
    grep -q "^FileDescription=." <<<"$strings"
}

# A program's icon (the product's, res/icon/128.ico, as its group 128, square at 16, 20, 24,
# 32, 40, 48, 64 and 256 px) and its manifest
# (resource 1 of type 24), asking to run as the user who starts it, read with wrestool.
veldo_icon_and_manifest_ok() {  # veldo_icon_and_manifest_ok FILE
  local icon
  icon=$(mktemp)
  wrestool -x --type=14 --name=128 "$1" >"$icon" 2>/dev/null
  [ "$(icotool -l "$icon" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | tr '\n' ' ')" = \
    "16 20 24 32 40 48 64 256 " ] &&
    cmp -s <(icotool -l "$icon" | sed 's/--index=[0-9]* //') \
      <(icotool -l "$ROOT_DIR/res/icon/128.ico" | sed 's/--index=[0-9]* //') &&
    wrestool -x --raw --type=24 --name=1 "$1" 2>/dev/null | grep -qF 'requestedExecutionLevel level="asInvoker"'
  local ok=$?
  rm -f "$icon"
  return "$ok"
}

# The wizard's pictures in an installer or uninstaller are the product's own, byte for byte:
# 7-Zip takes them out of the plug-ins folder its pages load them from.
veldo_wizard_pictures_ours() {  # veldo_wizard_pictures_ours EXE PICTURE=OURS...
  local exe=$1 out ok=0 pair
  shift
  out=$(mktemp -d)
  for pair in "$@"; do
    7z e -y -o"$out" "$exe" "\$PLUGINSDIR/${pair%%=*}" >/dev/null 2>&1 &&
      cmp -s "$out/${pair%%=*}" "$ROOT_DIR/res/installer/${pair#*=}" || ok=1
  done
  rm -rf "$out"
  return "$ok"
}

# Names of update files (.mmc, .xup, in any case) in a list of paths, one a line.
veldo_update_files_in() {
  grep -iE '\.(mmc|xup)$' || true
}

# The texts of an NSIS installer's script header, one a line: its pages' texts (the licence
# page's among them), the branding line and its messages. The header follows the installer's
# "first header" (flags, 0xDEADBEEF, "NullsoftInst", the header's length, the data's length),
# which sits at a 512-byte boundary after the stub. With CPack's default, non-solid LZMA, the
# header is one block: its length with the top bit set, 5 bytes of LZMA properties, then the
# stream, which xz reads as a .lzma file once an 8-byte "size unknown" field follows the
# properties. A Unicode installer's texts are UTF-16; the control characters between them go.
veldo_nsis_header_texts() {  # veldo_nsis_header_texts SETUP_EXE
  local file=$1 offset=0 size header block
  size=$(stat -c %s "$file")
  while [ "$(od -An -tx1 -j $((offset + 4)) -N 16 "$file" | tr -d ' \n')" != efbeadde4e756c6c736f6674496e7374 ]; do
    offset=$((offset + 512))
    [ "$offset" -lt "$size" ] || return 1
  done
  header=$(od -An -tu4 -j $((offset + 20)) -N 4 "$file" | tr -d ' ')
  block=$(od -An -tu4 -j $((offset + 28)) -N 4 "$file" | tr -d ' ')
  [ $((block & 0x80000000)) -ne 0 ] || return 1
  block=$((block & 0x7fffffff))
  { dd if="$file" bs=1 skip=$((offset + 32)) count=5 status=none
    printf '\377\377\377\377\377\377\377\377'
    tail -c +$((offset + 38)) "$file" | head -c $((block - 5))
  } | xz --format=lzma -dc 2>/dev/null | head -c "$header" | iconv -c -f UTF-16LE -t UTF-8 | tr '\0' '\n' | tr -d '\001-\011\013-\037'
}

# Every line of the licence file is among the installer's texts, and CPack's placeholder
# ("This is an installer created using CPack ... No license provided") is not.
veldo_licence_shown() {  # veldo_licence_shown HEADER_TEXTS LICENSE_FILE
  local line
  ! grep -qF "No license provided" <<<"$1" || return 1
  while IFS= read -r line; do
    line=${line%$'\r'}
    [ -z "$line" ] || grep -qF -- "$line" <<<"$1" || return 1
  done <"$2"
}

veldo_lacks() {  # veldo_lacks TEXT STRING
  ! grep -qF -- "$2" <<<"$1"
}

veldo_reg_key_gone() {
  ! veldo_wine reg query "$1" >/dev/null 2>&1
}

veldo_window_shown() {
  xwininfo -display "$1" -root -tree 2>/dev/null | grep -qF "\"$VELDO_WINDOW_TITLE"
}

# Starts Xvfb on a free display; sets VELDO_XVFB_PID and VELDO_XVFB_DISPLAY.
veldo_start_xvfb() {
  local fifo_dir number
  fifo_dir=$(mktemp -d)
  mkfifo "$fifo_dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
  VELDO_XVFB_PID=$!
  read -r -t 30 number <"$fifo_dir/display" || number=""
  rm -rf "$fifo_dir"
  [ -n "$number" ] || return 1
  VELDO_XVFB_DISPLAY=":$number"
}

veldo_package_windows() {
  local build_dir start total_start
  build_dir=$(realpath -m "$1")  # Wine takes only absolute prefixes
  total_start=$(date +%s)
  veldo_install_packages "${VELDO_WINDOWS_PACKAGING_PACKAGES[@]}"

  local qt
  qt=$(bash "$ROOT_DIR/scripts/windows-qt" --prefix)
  if [ ! -f "$qt/veldo-windows-qt.stamp" ] || [ ! -d "$qt/lib/cmake/Qt6" ]; then
    echo "No Windows Qt in $qt: build it first with scripts/windows-qt (about 15 to 20 minutes)." >&2
    return 1
  fi
  if ! VELDO_WINE_LOADER=$(veldo_find_wine); then
    echo "No Wine (Debian package wine64) to check the installer with." >&2
    return 1
  fi
  local wineserver
  wineserver=$(veldo_find_wineserver "$VELDO_WINE_LOADER")

  echo "== Windows cross build with the Qt in $qt ($build_dir)"
  start=$(date +%s)
  # A new build folder gets no tests; one that has been built already (scripts/test's, whose
  # programs have just been tested) keeps its settings, and those programs are packaged.
  local tests=()
  [ -f "$build_dir/CMakeCache.txt" ] || tests=(-DVELDO_BUILD_TESTS=OFF)
  cmake -S "$ROOT_DIR" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT_DIR/cmake/mingw-w64-x86_64.cmake" -DVELDO_WINDOWS_QT="$qt" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
  cmake --build "$build_dir" -j2
  echo "== Windows cross build took $(veldo_seconds_since "$start") s"

  local version base setup zip
  version=$(veldo_project_version)
  base="VELDO-USB-Link-$version-win64"
  setup="$build_dir/$base-setup.exe"
  zip="$build_dir/$base.zip"
  echo "== cpack -G \"NSIS;ZIP\""
  start=$(date +%s)
  rm -f "$setup" "$zip"
  (cd "$build_dir" && cpack -G "NSIS;ZIP" >/dev/null)
  echo "== Packages made in $(veldo_seconds_since "$start") s"

  # What the install puts in its folder: the same as `cmake --install`, plus the uninstaller.
  local staging="$build_dir/windows-staging"
  rm -rf "$staging"
  cmake --install "$build_dir" --prefix "$staging" >/dev/null

  echo "== The installer's and the zip's contents"
  # No update file goes out: 7-Zip lists the files an NSIS installer holds, and the zip its own.
  local setup_files zip_files
  setup_files=$(7z l -ba -slt "$setup" 2>/dev/null | sed -n 's/^Path = //p')
  zip_files=$(cmake -E tar tf "$zip")
  veldo_check "7-Zip lists the installer's files" grep -qxF Dravolen_Setup.exe <<<"$setup_files"
  veldo_check "no update file (.mmc, .xup) in the installer" test -z "$(veldo_update_files_in <<<"$setup_files")"
  veldo_check "no update file (.mmc, .xup) in the zip" test -z "$(veldo_update_files_in <<<"$zip_files")"
  veldo_update_files_in <<<"$setup_files$zip_files" | sed 's/^/        /'
  # What the wizard's pages say, from the installer's own header.
  local texts
  texts=$(veldo_nsis_header_texts "$setup" || true)
  veldo_check "the licence page shows LICENSE.txt, not CPack's placeholder" \
    veldo_licence_shown "$texts" "$staging/LICENSE.txt"
  veldo_check "the wizard's name and branding line carry the version (\"$VELDO_PRODUCT_NAME $version\")" \
    grep -qxF "$VELDO_PRODUCT_NAME $version" <<<"$texts"
  veldo_check "the Finish page offers \"Run $VELDO_PRODUCT_NAME\"" grep -qxF "Run $VELDO_PRODUCT_NAME" <<<"$texts"
  veldo_check "a second run of the same version asks to reinstall it" \
    grep -qxF "$VELDO_PRODUCT_NAME $version is already installed. Reinstall it?" <<<"$texts"
  veldo_check "no \"Nullsoft Install System\" branding line" veldo_lacks "$texts" "Nullsoft Install System"
  veldo_check "the wizard's pictures are the product's (res/installer/wizard.bmp, header.bmp), not NSIS's stock ones" \
    veldo_wizard_pictures_ours "$setup" modern-wizard.bmp=wizard.bmp modern-header.bmp=header.bmp
  # The installer's script as CPack made it: the Finish page's program by its own path.
  local script="$build_dir/_CPack_Packages/win64/NSIS/project.nsi"
  veldo_check "the Finish page starts \$INSTDIR\\Dravolen_Setup.exe, and no path of the script has \".\\\"" \
    veldo_finish_page_path_ok "$script"
  # The installer's own texts in each of the wizard's languages.
  local texts_nsh="$ROOT_DIR/dist/windows/InstallerTexts.nsh"
  veldo_check "the wizard offers English, German, Chinese (simplified, traditional), Japanese, French, Spanish and Italian, each with every text of InstallerTexts.nsh" \
    veldo_installer_texts_complete "$script" "$texts_nsh"
  veldo_check "in each language \"... is running\" names the Retry button of that language" \
    veldo_running_text_names_retry "$texts_nsh"
  local language
  for language in German SimpChinese; do
    veldo_check "the installer holds the $language question to close the window" \
      grep -qxF "$(veldo_installer_text "$texts_nsh" VELDO_RUNNING "$language" | sed "s/\${VELDO_DISPLAY_NAME}/$VELDO_PRODUCT_NAME/")" <<<"$texts"
  done

  echo "== The installer under Wine"
  start=$(date +%s)
  export WINEPREFIX="$build_dir/wine-check" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  rm -rf "$WINEPREFIX"
  veldo_wine wineboot -i >"$build_dir/wineboot.log" 2>&1 || {
    cat "$build_dir/wineboot.log" >&2
    echo "wineboot failed" >&2
    return 1
  }
  local drive="$WINEPREFIX/drive_c"
  local folder="$drive/Program Files/$VELDO_PRODUCT_NAME"
  local menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$VELDO_PRODUCT_NAME"
  local win_folder="C:\\Program Files\\$VELDO_PRODUCT_NAME"

  veldo_check "the installer runs silently (/S)" \
    veldo_wine start /wait /unix "$setup" /S
  # The installer returns when it is done; the wait only covers a slow file system.
  veldo_wait_for 60 test -f "$folder/Uninstall.exe" || true

  local expected installed
  expected=$( (veldo_list_tree "$staging"; echo Uninstall.exe) | LC_ALL=C sort)
  installed=$(veldo_list_tree "$folder" 2>/dev/null || true)
  veldo_check "the install folder holds the programs, data and licence texts, and Uninstall.exe" \
    test "$installed" = "$expected"
  if [ "$installed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$installed") | sed 's/^/        /' || true
  fi
  local f
  for f in Dravolen_Setup.exe veldo-link.exe Firmware/ FirmwareInformation.txt FirmwareInformation_de.txt \
           FirmwareInformation_zh_CN.txt FirmwareInformation_zh_TW.txt FirmwareInformation_ja.txt \
           FirmwareInformation_fr.txt FirmwareInformation_es.txt FirmwareInformation_it.txt config.ini \
           LICENSE.txt Qt-NOTICE.txt LGPL-3.txt GPL-3.txt Qt-copyright.txt; do
    veldo_check "  $f" grep -qxF "$f" <<<"$installed"
  done
  veldo_check "no update file (.mmc, .xup) in the install" test -z "$(veldo_update_files_in <<<"$installed")"
  veldo_check "the shipped FirmwareInformation.txt says where the user's firmware goes" \
    grep -qF '%APPDATA%\veldo-link\Firmware' "$folder/FirmwareInformation.txt"
  veldo_check "the Start-menu shortcut opens Dravolen_Setup.exe" \
    grep -qaF "Dravolen_Setup.exe" "$menu/$VELDO_PRODUCT_NAME.lnk"
  veldo_check "the Start-menu folder has the uninstaller's shortcut" test -f "$menu/Uninstall.lnk"

  local reg
  reg=$(veldo_wine reg query "$VELDO_UNINSTALL_KEY" 2>&1 || true)
  printf '%s\n' "$reg" | tr -d '\r' | sed '/^$/d; s/^/        /'
  veldo_check "Add/Remove programs: DisplayName" veldo_reg_has "$reg" DisplayName "$VELDO_PRODUCT_NAME"
  veldo_check "Add/Remove programs: DisplayVersion" veldo_reg_has "$reg" DisplayVersion "$version"
  veldo_check "Add/Remove programs: Publisher" veldo_reg_has "$reg" Publisher "Dravolen Racing"
  veldo_check "Add/Remove programs: DisplayIcon" veldo_reg_has "$reg" DisplayIcon "$win_folder\\Dravolen_Setup.exe"
  veldo_check "Add/Remove programs: UninstallString" \
    veldo_reg_has "$reg" UninstallString "\"$win_folder\\Uninstall.exe\""
  veldo_check "Add/Remove programs: InstallLocation" veldo_reg_has "$reg" InstallLocation "$win_folder"
  local size
  size=$(veldo_reg_dword "$reg" EstimatedSize || true)
  veldo_check "Add/Remove programs: EstimatedSize (${size:-none} KiB) is the install folder's size" \
    veldo_size_matches "${size:-0}" "$folder"

  # Product, maker, version and description in every program the user gets, the installer
  # and the uninstaller included.
  local exe
  for exe in "$folder/Dravolen_Setup.exe" "$folder/veldo-link.exe" "$folder/Uninstall.exe" "$setup"; do
    veldo_check "version information in $(basename "$exe") ($version)" veldo_version_resource_ok "$exe" "$version"
  done
  for exe in "$folder/Dravolen_Setup.exe" "$folder/veldo-link.exe"; do
    veldo_check "$(basename "$exe") has the product's icon (16 to 256 px) and an asInvoker manifest" veldo_icon_and_manifest_ok "$exe"
  done
  veldo_check "the uninstaller's header picture is the product's" \
    veldo_wizard_pictures_ours "$folder/Uninstall.exe" modern-header.bmp=header.bmp
  veldo_check "Uninstall.exe describes itself as the uninstaller" \
    grep -qxF "FileDescription=$VELDO_PRODUCT_NAME Uninstaller" <<<"$(veldo_version_strings "$folder/Uninstall.exe")"
  veldo_check "the installer describes itself as the setup" \
    grep -qxF "FileDescription=$VELDO_PRODUCT_NAME $version Setup" <<<"$(veldo_version_strings "$setup")"

  local printed
  printed=$(veldo_wine "$win_folder\\veldo-link.exe" --version 2>&1 | tr -d '\r' || true)
  echo "        veldo-link.exe --version: $printed"
  veldo_check "the installed veldo-link.exe prints its version" test "$printed" = "veldo-link $version"

  # The window, on its own virtual X server with Qt's Windows platform, without the tour.
  # The prefix's server, started without a display, is ended first so its desktop uses it.
  "$wineserver" -k 2>/dev/null || true
  if veldo_start_xvfb; then
    DISPLAY=$VELDO_XVFB_DISPLAY QT_QPA_PLATFORM=windows \
      env -u VELDO_TOUR -u VELDO_TOUR_AGAIN -u WAYLAND_DISPLAY \
      "$VELDO_WINE_LOADER" "$win_folder\\Dravolen_Setup.exe" >"$build_dir/window.log" 2>&1 &
    local window_pid=$!
    veldo_check "the installed Dravolen_Setup.exe shows its window (\"$VELDO_WINDOW_TITLE ...\")" \
      veldo_wait_for 60 veldo_window_shown "$VELDO_XVFB_DISPLAY"
    xwininfo -display "$VELDO_XVFB_DISPLAY" -root -tree 2>/dev/null | grep -F "$VELDO_WINDOW_TITLE" |
      sed 's/^ */        /' || true
    # While the window runs, neither the installer nor the uninstaller touches its files: a
    # silent run gives up with exit code 2 (an interactive one asks to close the window).
    local code=0
    veldo_wine "$setup" /S >/dev/null 2>&1 || code=$?
    veldo_check "a silent install while the window runs gives up (exit code $code, 2 expected)" test "$code" = 2
    # "_?=FOLDER" runs the uninstaller in place (not from a copy that it starts and leaves),
    # so its exit code is its own; NSIS reads it unquoted to the end of the command line, so
    # its words go as separate arguments.
    local in_place
    read -r -a in_place <<<"_?=$win_folder"
    code=0
    veldo_wine "$folder/Uninstall.exe" /S "${in_place[@]}" >/dev/null 2>&1 || code=$?
    veldo_check "a silent uninstall while the window runs gives up (exit code $code, 2 expected)" test "$code" = 2
    veldo_check "  and the install is untouched" test "$(veldo_list_tree "$folder")" = "$expected"
    kill "$window_pid" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
    kill "$VELDO_XVFB_PID" 2>/dev/null || true
    wait "$VELDO_XVFB_PID" 2>/dev/null || true
  else
    veldo_check "a virtual X server (Xvfb) for the window" false
  fi

  # The same installer again (its question answered "Reinstall" under /S): the old copy is
  # removed first and the same files come back.
  veldo_check "a silent reinstall of the same version runs (/S)" \
    veldo_wine start /wait /unix "$setup" /S
  veldo_wait_for 60 test -f "$folder/Uninstall.exe" || true
  veldo_check "  and leaves the same install folder" test "$(veldo_list_tree "$folder")" = "$expected"
  reg=$(veldo_wine reg query "$VELDO_UNINSTALL_KEY" 2>&1 || true)
  veldo_check "  and its Add/Remove programs entry" veldo_reg_has "$reg" DisplayVersion "$version"

  # The uninstaller copies itself away and runs from there, so the folder goes a moment
  # after it returns.
  veldo_check "the uninstaller runs silently (/S)" \
    veldo_wine start /wait /unix "$folder/Uninstall.exe" /S
  veldo_check "the uninstall removes the install folder" veldo_wait_for 60 test ! -e "$folder"
  veldo_check "the uninstall removes the Start-menu folder" veldo_wait_for 60 test ! -e "$menu"
  veldo_check "the uninstall removes the Add/Remove programs entry" \
    veldo_wait_for 60 veldo_reg_key_gone "$VELDO_UNINSTALL_KEY"
  veldo_check "the uninstall leaves no Dravolen Racing registry key" \
    veldo_reg_key_gone "HKLM\\Software\\Dravolen Racing"

  veldo_check_kept_folder "$setup" "$version" "$expected"
  veldo_check_cancel_keeps_install "$setup" "$version" "$expected"
  echo "== The wizard in the language of Windows' display"
  veldo_check_wizard_language "$setup" de_DE.UTF-8 "Installation von $VELDO_PRODUCT_NAME $version"
  veldo_check_wizard_language "$setup" zh_CN.UTF-8 "$VELDO_PRODUCT_NAME $version 安装"
  veldo_check_wizard_language "$setup" fr_FR.UTF-8 "Installation de $VELDO_PRODUCT_NAME $version"
  "$wineserver" -k 2>/dev/null || true
  echo "== Wine checks took $(veldo_seconds_since "$start") s"

  # The zip unpacks into a folder named after it, with the same files as the install.
  local zipped
  zipped=$(cmake -E tar tf "$zip" | sed -n "s|^$base/||p" | sed '/^$/d' | LC_ALL=C sort)
  veldo_check "the zip holds the same files in $base/" \
    test "$zipped" = "$(veldo_list_tree "$staging")"
  if [ "$zipped" != "$(veldo_list_tree "$staging")" ]; then
    diff <(veldo_list_tree "$staging") <(echo "$zipped") | sed 's/^/        /' || true
  fi
  unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

  echo "== Done in $(veldo_seconds_since "$total_start") s"
  stat -c '%s %n' "$setup" "$zip" | awk '{ printf "%.1f MB  %s\n", $1 / 1e6, $2 }'
  if [ "$VELDO_CHECK_FAILURES" -ne 0 ]; then
    echo "$VELDO_CHECK_FAILURES check(s) failed" >&2
    return 1
  fi
  echo "$setup"
  echo "$zip"
}
