/*
 * Writes three-page files whose middle page carries the costly input. Each public function makes
 * only the content or the annotation; writeWithSecondPage compresses the content and puts its page
 * between the two plain ones.
 */
#include "support/LibraryBoundPdf.h"

#include "support/PdfBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace folivex::testing {

namespace {

std::string deflated(const std::string& data) {
    // compressBound gives the worst case; compress2 then sets size to the bytes really used, and
    // the rest is cut off.
    uLongf size = compressBound(uLong(data.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), 9) != Z_OK)
        throw std::runtime_error("the content could not be compressed");
    packed.resize(size);
    return packed;
}

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

void writeWithSecondPage(const std::string& path, const std::string& content, PageSetup setup = {}) {
    PdfBuilder pdf;
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 1) Tj ET");
    // A reader needs this entry to inflate the stream; the rest of the caller's setup, such as
    // annotations, is kept.
    setup.contentEntries = "/Filter /FlateDecode";
    pdf.addPage(deflated(content), setup);
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 3) Tj ET");
    pdf.write(path);
}

}  // namespace

void writeEndlessNumbersPdf(const std::string& path) { writeWithSecondPage(path, repeated("0 ", size_t(100) << 20)); }

void writeEndlessSavesPdf(const std::string& path) { writeWithSecondPage(path, repeated("q ", 3'000'000)); }

void writeEndlessFieldPdf(const std::string& path) {
    PageSetup setup;
    // <FEFF01> is the byte order mark and then one byte, half of a UTF-16 unit.
    setup.annotations = {"<< /Type /Annot /Subtype /Widget /Rect [10 10 160 20] /FT /Tx /Ff 4096 /V <FEFF01> "
                         "/DA (0 g /Helv 11 Tf) >>"};
    writeWithSecondPage(path, "", setup);
}

}  // namespace folivex::testing
