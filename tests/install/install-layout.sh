#!/bin/sh
# Installs the build tree into a scratch prefix and checks what an installed
# copy needs: the files in their places, a valid desktop entry, pictures
# that the manual's links reach, and a converter that finds its program
# folder under share/ from <prefix>/bin.
#   install-layout.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr

fail() { echo "install-layout: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/folivex-convert share/folivex/config.ini share/folivex/images/pg_next.gif \
    share/folivex/images/ui/start_convert.png share/folivex/images/ui/frames_none@2x.png \
    share/folivex/manual/index.html share/applications/folivex.desktop \
    share/icons/hicolor/16x16/apps/folivex.png share/icons/hicolor/256x256/apps/folivex.png \
    share/icons/hicolor/scalable/apps/folivex.svg share/man/man1/folivex.1.gz \
    share/metainfo/org.folivex.Folivex.metainfo.xml share/doc/folivex/copyright; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/folivex.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.folivex.Folivex.metainfo.xml" >/dev/null ||
        fail "the AppStream description is not valid"
fi

# Every picture and page the manual links to is installed with it.
manual=$prefix/share/folivex/manual
for target in $(grep -o -E '(src|href)="[^"#:]+"' "$manual/index.html" | sed -E 's/^(src|href)="//; s/"$//'); do
    [ -e "$manual/$target" ] || fail "the manual links to $target, which is not installed"
done

# The installed converter: its pictures come from share/folivex/images, its
# settings never land in bin/.
mkdir -p "$scratch/work" "$scratch/home"
cp "$source/samples/sample.pdf" "$scratch/work/"
HOME=$scratch/home XDG_CONFIG_HOME='' "$prefix/bin/folivex-convert" --quiet "$scratch/work/sample.pdf" >/dev/null ||
    fail "the installed folivex-convert failed"
[ -f "$scratch/work/sample/index.htm" ] || fail "no index.htm from the installed converter"
[ -f "$scratch/work/sample/images/pg_next.gif" ] || fail "the installed converter found no navigation pictures"
[ ! -e "$scratch/work/sample/images/ui" ] || fail "the window's pictures were copied into the output"
[ ! -e "$prefix/bin/Settings.ini" ] || fail "settings were written into bin/"
echo "install-layout: the installed copy is complete and runs"
