/*
 * Writes a three-page file whose second page multiplies its drawing through nested form XObjects.
 * Forms are added from the innermost outwards, since each one names the object number of the form
 * it draws.
 */
#include "support/NestedFormPdf.h"

#include "support/PdfBuilder.h"

namespace folivex::testing {

namespace {

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

}  // namespace

void writeNestedFormPdf(const std::string& path, int depth, const std::string& leaf, int leafTimes) {
    PdfBuilder pdf;
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 1) Tj ET");
    const std::string formEntries = "/Type /XObject /Subtype /Form /BBox [0 0 612 792]";
    int inner = pdf.addStream(formEntries, repeated(leaf, leafTimes));
    // Depth 6 adds five forms around the leaf form; with the page's own ten calls the leaf form
    // runs 10^6 times. A depth of 1 or less leaves only the leaf form.
    for (int level = 1; level < depth; ++level) {
        inner = pdf.addStream(formEntries + " /Resources << /XObject << /F " + PdfBuilder::ref(inner) + " >> >>",
                              repeated("/F Do\n", 10));
    }
    PageSetup nested;
    // Setting resources replaces the default ones, so F1 is named again for a leaf that shows
    // text.
    nested.resources = "/XObject << /F " + PdfBuilder::ref(inner) +
                       " >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                       "/BaseFont /Helvetica >> >>";
    pdf.addPage(repeated("/F Do\n", 10), nested);
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 3) Tj ET");
    pdf.write(path);
}

}  // namespace folivex::testing
