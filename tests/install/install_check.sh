#!/usr/bin/env bash
# What an installation holds and does, from `cmake --install` of an existing
# build into a temporary DESTDIR (no package is built): the installed programs
# answer with no display or D-Bus session and work on a new data directory, the
# desktop entry and AppStream data pass their validators, the icon is there in
# every size, the man pages render without a warning, and the bash completion
# completes from the installed program.
#   install_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || {
  cat "$work/install.log" >&2
  exit 1
}
usr=$work/root/usr
app_id=$(sed -n 's/^set(LUMAREST_APP_ID \(.*\))$/\1/p' "$source/CMakeLists.txt")
version=$(sed -n 's/^project(Lumarest VERSION \([0-9.]*\)$/\1/p' "$source/CMakeLists.txt")
[ -n "$app_id" ] && [ -n "$version" ] || fail "no LUMAREST_APP_ID or project version in CMakeLists.txt"

# The programs, away from any display, Wayland or D-Bus session.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb "$@"; }
for program in lumarest lumarest-cli; do
  first=$(headless "$usr/bin/$program" --version | head -n 1) || fail "$program --version exited non-zero"
  [ "$first" = "$program $version" ] || fail "$program --version says \"$first\", not \"$program $version\""
  headless "$usr/bin/$program" --data-dir "$work/untouched" --help | grep -q '^uso: '"$program"' ' ||
    fail "$program --help shows no usage"
done
[ ! -e "$work/untouched" ] || fail "--help created the data directory"
changelog_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "debian/changelog is at $changelog_version, CMakeLists.txt at $version"

headless "$usr/bin/lumarest-cli" --data-dir "$work/ledger" init >"$work/init.out" || fail "lumarest-cli init failed"
grep -q '^category_seeding: 14 ' "$work/init.out" || fail "lumarest-cli init: $(cat "$work/init.out")"
[ -f "$work/ledger/corvalune.sqlite" ] || fail "lumarest-cli init wrote no ledger"
# The cloud's commands load lumarest-cli's remote module from where it was installed:
# with no provider chosen, the answer is to choose one, not that the module is missing.
cloud=$(headless "$usr/bin/lumarest-cli" --data-dir "$work/ledger" backup list 2>&1 || true)
[[ $cloud == *"Conecta un proveedor primero"* ]] || fail "lumarest-cli backup list: $cloud"

# Desktop entry, AppStream data and icon.
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" || {
  cat "$work/appstream.log" >&2
  fail "appstreamcli validate $metainfo"
}
grep -qx "Icon=lumarest" "$desktop" || fail "the desktop entry names another icon"
[ -f "$usr/share/icons/hicolor/scalable/apps/lumarest.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/lumarest.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "$png is missing or not ${size}x${size}"
done

# Man pages: they render without a warning, and lumarest-cli's lists every command of its --help.
for page in lumarest lumarest-cli; do
  file=$usr/share/man/man1/$page.1
  warnings=$(MANWIDTH=80 man -l --warnings "$file" 2>&1 >/dev/null) || fail "man -l $file failed"
  [ -z "$warnings" ] || fail "man -l $file warns: $warnings"
done
sed -n '/^\.SH COMANDOS/,/^\.SH /p' "$usr/share/man/man1/lumarest-cli.1" >"$work/commands.roff"
commands=$(headless "$usr/bin/lumarest-cli" --help | sed -n '/^Comandos:$/,/^$/s/^  \([a-z_-]*\).*/\1/p')
[ -n "$commands" ] || fail "lumarest-cli --help lists no commands"
for command in $commands; do
  grep -qxF ".B ${command//-/\\-}" "$work/commands.roff" || fail "the man page's COMANDOS lacks $command"
done

# The bash completion, as bash-completion loads it, driving the installed program.
headless "$usr/bin/lumarest-cli" --data-dir "$work/ledger" account add --name "Cuenta corriente" >/dev/null
headless "$usr/bin/lumarest-cli" --data-dir "$work/ledger" card add --name "Visa Oro" --limit 100 --cutoff-day 1 \
  --payment-day 5 >/dev/null
complete_line() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1/share/bash-completion/completions/lumarest-cli"
    COMP_LINE=$2 COMP_POINT=${#2}
    read -ra COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _lumarest_cli
    printf "%s\n" "${COMPREPLY[@]}"' complete "$usr" "$1"
}
expect_completion() {
  local got
  got=$(complete_line "$1" | paste -sd '|')
  [ "$got" = "$2" ] || fail "completing \"$1\" gives \"$got\", not \"$2\""
}
cli=$usr/bin/lumarest-cli
expect_completion "$cli acc" "account"
expect_completion "$cli tx add --ty" "--type"
expect_completion "$cli account add --owner " "own|third"
expect_completion "$cli --data-dir $work/ledger tx add --account Cu" 'Cuenta\ corriente'
expect_completion "$cli --data-dir $work/ledger tx add --card \"Vi" "Visa Oro"
expect_completion "$cli --data-dir $work/ledger card remove " 'Visa\ Oro'

[ "$failures" -eq 0 ] || exit 1
echo "install check: passed"
