#!/bin/sh
# Checks the files of the Debian package, its Depends line, and that its desktop
# entry, manual page and software-centre entry are accepted by their tools.
set -u
deb=$1/quellmark.deb
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
"$here/check_installed_tree.sh" "$work/root/usr" || fail "the package's files"
# Named after the component's id, which the tree check below compares.
metainfo=$(echo "$work"/root/usr/share/metainfo/*.metainfo.xml)

# Each package once, whether plain or with a version, and the one providing
# every library the binary needs among them.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | grep .)
twice=$(echo "$names" | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names $twice more than once: $depends"
echo "$names" | grep -q -- "-dev$" && fail "Depends names a build-only package: $depends"
echo "$names" | grep -qx fonts-dejavu-core || fail "Depends lacks the font's package: $depends"
binary="$work/root/usr/libexec/quellmark/quellmark"
for library in $(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}'); do
    # By the library's own directory, as one package may give it under /lib and another under /usr/lib.
    found=$(ldd "$binary" | awk -v lib="$library" '$1 == lib {print $3}')
    [ -n "$found" ] || fail "the loader finds no $library"
    owner=$(dpkg -S "*/$(basename "$(dirname "$found")")/$library" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $library"
    echo "$names" | grep -qx "$owner" || fail "Depends lacks $owner, which holds $library: $depends"
done

desktop-file-validate "$work/root/usr/share/applications/quellmark.desktop" || fail "desktop entry rejected"

# man sends its warnings to standard error.
man --warnings -l "$work/root/usr/share/man/man6/quellmark.6.gz" 2>"$work/man.err" >"$work/man.txt" || fail "man failed"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "manual page gives warnings"; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES OUTPUT "EXIT STATUS"; do
    grep -qx "$section" "$work/man.txt" || fail "manual page lacks $section"
done

appstreamcli validate --no-net "$metainfo" || fail "metainfo rejected"
# The tree check also finds the desktop entry the metainfo names.
appstreamcli validate-tree --no-net "$work/root" || fail "installed tree rejected by appstream"
echo "package: files, Depends, desktop entry, manual page and metainfo checked"
