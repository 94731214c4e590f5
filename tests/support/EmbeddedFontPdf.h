// Small PDFs that show "Hello" in a font program embedded the way each
// kind of PDF font embeds it, made from Debian's font packages: TrueType
// (DejaVu), Type 1 (Computer Modern), bare CFF and OpenType CFF (Latin
// Modern), CID-keyed TrueType (DejaVu).
#pragma once

#include "support/PdfBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace folivex::testing {

enum class EmbeddedKind { TrueType, Type1, Type1C, OpenTypeCff, CidTrueType };

struct EmbeddedFontPdf {
    std::string name;
    PdfBuilder pdf;
    // The program as FreeType reads it from the PDF, to look the expected
    // glyphs up in.
    std::vector<uint8_t> program;
    double advance = 0;  // what the PDF gives every glyph, thousandths of an em
};

inline const std::string SampleText = "Hello";

// The page of a simple font's fixture: its content stream, showing text in
// /F1, and resources beside the font (say, /ExtGState). Empty content: the
// sample in one line at 24 pt. The composite fixture keeps its own page.
struct SamplePage {
    std::string content;
    std::string resources;
};

// Nothing when the font package is not installed. `program` replaces the
// embedded bytes (a damaged program).
std::optional<EmbeddedFontPdf> embeddedFontPdf(EmbeddedKind kind,
                                               std::optional<std::vector<uint8_t>> program = std::nullopt,
                                               const SamplePage& page = {});

std::vector<EmbeddedKind> allEmbeddedKinds();

// The glyph indices FreeType gives the sample's letters in `program`.
std::vector<unsigned> sampleGlyphs(const std::vector<uint8_t>& program);

}  // namespace folivex::testing
