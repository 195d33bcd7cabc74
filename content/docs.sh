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

# shellcheck source-path=SCRIPTDIR source=env.sh
. "$here/env.sh"

"$here/build/vantrel_content" docs "$data" "$docs"

pdf="$data/theory.pdf"

# The English part starts on the first page carrying its title; pdftotext
# ends every page with a form feed.
en=$(pdftotext "$pdf" - | awk -v RS='\f' '/A short guide to the numbers/{print NR; exit}')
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
