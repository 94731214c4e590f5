#!/bin/sh
# Runs the reader's browser tests; exits 77 (skipped) when Chromium, Node.js
# or the test's npm packages are missing, or fails then when
# FOLIVEX_REQUIRE_BROWSERS=1 (scripts/test sets it).
#   run-browser-tests.sh SAMPLE_READER_TOOL IMAGES_FOLDER SAMPLE_TEXT_TOOL CONVERTER SAMPLE_PDF [CORPUS_DIR]
#                        [FONT_KIND_PAGES_TOOL]
# The publication tests run in Firefox ESR as well, when it is installed.
here="$(cd "$(dirname "$0")" && pwd)"
skip() {
    if [ "${FOLIVEX_REQUIRE_BROWSERS:-0}" = 1 ]; then echo "failed: $1"; exit 1; fi
    echo "skipped: $1"; exit 77
}
FOLIVEX_CHROMIUM="${FOLIVEX_CHROMIUM:-/usr/bin/chromium}"
if ! command -v node >/dev/null 2>&1; then
    skip "node is not installed"
fi
if [ ! -x "$FOLIVEX_CHROMIUM" ]; then
    skip "$FOLIVEX_CHROMIUM is not installed"
fi
if [ ! -d "$here/node_modules/playwright-core" ] || [ ! -d "$here/node_modules/puppeteer-core" ]; then
    skip "run 'npm ci' in $here (scripts/install-deps --tests does)"
fi
FOLIVEX_SAMPLE_READER="$1" FOLIVEX_IMAGES="$2" FOLIVEX_SAMPLE_TEXT="$3" FOLIVEX_CONVERTER="$4" \
FOLIVEX_SAMPLE_PDF="$5" FOLIVEX_CORPUS_DIR="${6:-}" FOLIVEX_FONT_KIND_PAGES="${7:-}" FOLIVEX_CHROMIUM="$FOLIVEX_CHROMIUM" \
    exec node --test --test-reporter=spec "$here/reader.test.mjs" "$here/text.test.mjs" "$here/converted.test.mjs" \
        "$here/publication.test.mjs" "$here/font-kinds.test.mjs" "$here/hidden-text.test.mjs"
