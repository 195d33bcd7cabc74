#!/bin/sh
# Makes the pictures in docs/ from the generated content in data/:
#   docs/flower_points.png     flower.jpg with the preset chain marked
#   docs/theory_ru_page1.png   first page of the Russian part of theory.pdf
#   docs/theory_en_page1.png   first page of the English part
# Needs the generator built by content/generate.sh and pdftoppm/pdftotext
# (Debian package poppler-utils).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data="$here/../data"
docs="$here/../docs"
mkdir -p "$docs"

export QT_QPA_PLATFORM=offscreen
export TZ=UTC
export QT_HASH_SEED=0
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$here/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

"$here/build/vantrel_content" docs "$data" "$docs"

pdf="$data/theory.pdf"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')

# The English part starts on the first page carrying its title.
en=""
i=1
while [ "$i" -le "$pages" ]; do
    if pdftotext -f "$i" -l "$i" "$pdf" - | grep -q "A short guide to the numbers"; then
        en=$i
        break
    fi
    i=$((i + 1))
done
if [ -z "$en" ]; then
    echo "docs.sh: English part not found in $pdf" >&2
    exit 1
fi

page() { # page number, output name
    tmp="$docs/.page"
    pdftoppm -png -r 60 -f "$1" -l "$1" -singlefile "$pdf" "$tmp"
    mv "$tmp.png" "$docs/$2"
    echo "wrote $docs/$2 (page $1)"
}
page 1 theory_ru_page1.png
page "$en" theory_en_page1.png
