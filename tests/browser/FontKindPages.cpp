// Writes the one-page PDF of each kind of embedded font the tests know
// (support/EmbeddedFontPdf) into FOLDER as KIND.pdf, for the browser test
// that compares the converted page's glyphs with the PDF library's
// rendering; lists the kinds written, one a line. Kinds whose font package
// is not installed are left out.
//   folivex-font-kind-pages FOLDER
#include "support/EmbeddedFontPdf.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: folivex-font-kind-pages FOLDER\n", stderr);
        return 2;
    }
    using namespace folivex::testing;
    for (EmbeddedKind kind : allEmbeddedKinds()) {
        std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(kind);
        if (!fixture) continue;
        fixture->pdf.write(std::string(argv[1]) + "/" + fixture->name + ".pdf");
        std::printf("%s\n", fixture->name.c_str());
    }
    return 0;
}
