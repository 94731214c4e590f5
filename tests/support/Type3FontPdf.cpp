/*
 * Builds the objects of a Type 3 font in a fixture PDF: one content stream per glyph procedure, an
 * optional ToUnicode stream, and the font dictionary that ties them together. The font's object
 * number is reserved before its dictionary is written, so that its own resources can refer to it.
 * A second function writes a ToUnicode CMap body that can be given to the font through its setup.
 */
#include "support/Type3FontPdf.h"

#include <cstdio>

namespace folivex::testing {

namespace {

constexpr int FirstCode = 'a';

// Pads with zeros to at least `digits` upper-case digits: 0x41 with 4 gives "0041". A larger value
// is not cut.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Each search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again without end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

int addType3Font(PdfBuilder& pdf, const std::vector<std::string>& procedures, const Type3FontSetup& setup) {
    std::string charProcs, names, widths;
    for (size_t i = 0; i < procedures.size(); ++i) {
        // The first procedure is named "a", the second "b". The same name is the key in CharProcs
        // and the entry in Differences, which is how a code finds its procedure.
        std::string name(1, char(FirstCode + int(i)));
        charProcs += "/" + name + " " + PdfBuilder::ref(pdf.addStream("", procedures[i])) + " ";
        names += "/" + name + " ";
        // In glyph space; the FontMatrix scales 1000 by 0.001 to one em, so at 20 points a glyph
        // advances 20 points.
        widths += "1000 ";
    }
    // A placeholder that fixes the object number, which "{self}" in the resources needs before the
    // dictionary can be written.
    int font = pdf.addObject("null");
    std::string toUnicode;
    if (!setup.toUnicode.empty()) toUnicode = " /ToUnicode " + PdfBuilder::ref(pdf.addStream("", setup.toUnicode));
    // With two procedures this gives Differences [97 /a /b ], FirstChar 97 and LastChar 98, with
    // two widths to match that range.
    pdf.setObject(font, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
                        " /CharProcs << " +
                            charProcs + ">> /Encoding << /Type /Encoding /Differences [" + std::to_string(FirstCode) +
                            " " + names + "] >> /FirstChar " + std::to_string(FirstCode) + " /LastChar " +
                            std::to_string(FirstCode + int(procedures.size()) - 1) + " /Widths [" + widths +
                            "] /Resources << " + replaced(setup.resources, "{self}", PdfBuilder::ref(font)) + " >>" +
                            toUnicode + " >>");
    return font;
}

std::string singleByteToUnicode(const std::vector<std::pair<int, char32_t>>& codes) {
    std::string body = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T3 def "
                       "1 begincodespacerange <00> <FF> endcodespacerange " +
                       std::to_string(codes.size()) + " beginbfchar ";
    // The pair 97 and U+0041 becomes "<61> <0041>", so a shown "a" is read as "A".
    for (const auto& [code, point] : codes) body += "<" + hex(unsigned(code), 2) + "> <" + hex(point, 4) + "> ";
    return body + "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
}

}  // namespace folivex::testing
