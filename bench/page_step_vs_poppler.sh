#!/bin/sh
# Times the page step (bench_page_step: extract, paint, encode, write the
# page HTML) against pdftohtml -c and pdftoppm at 100 dpi, with the shared
# speed tool, on text-heavy and on image- or vector-heavy corpus PDFs.
#
#   bench/page_step_vs_poppler.sh [BUILD-DIR] [PDF:PAGES ...]
#
# BUILD-DIR defaults to build/ (bench_page_step must be built there).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ $# -gt 0 ] && shift
# The shared folder sits beside the repository; FOLIVEX_SHARED_DIR names another.
shared="${FOLIVEX_SHARED_DIR:-$root/../shared}"
corpus="$shared/corpus"
bench="$build/bench/bench_page_step"
[ -x "$bench" ] || { echo "build bench_page_step first: cmake --build $build --target bench_page_step" >&2; exit 2; }

if [ $# -eq 0 ]; then
    # text-heavy, then image- and vector-heavy
    set -- tracemonkey.pdf:14 sicp.pdf:60 GeoTopo-komprimiert.pdf:40 \
           chelsea_pdta.pdf:20 imagemagick-images.pdf:6 nlp2004slides.pdf:20 vector.pdf:1 issue12810.pdf:1
fi

for item in "$@"; do
    pdf="${item%%:*}"
    pages="${item#*:}"
    [ -f "$pdf" ] || pdf="$corpus/$pdf"
    echo "== $(basename "$pdf") ($pages pages)"
    "$shared/tools/speed" "$pdf" --pages "$pages" --runs 3 \
        "$bench {pdf} {out} --first {first} --last {last}" \
        'pdftohtml -q -c -zoom 1.3889 -fmt png -f {first} -l {last} {pdf} {out}/doc' \
        'pdftoppm -r 100 -png -f {first} -l {last} {pdf} {out}/pg'
done
