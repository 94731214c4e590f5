// Small PDFs that show "Hello" in a font program embedded the way each
// kind of PDF font embeds it, made from Debian's font packages: TrueType
// (DejaVu), Type 1 (Computer Modern), bare CFF and OpenType CFF (Latin
// Modern), CID-keyed TrueType (DejaVu), CID-keyed CFF (Latin Modern's
// letters under CIDs that are not their places, made with fontTools).
#pragma once

#include "support/PdfBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace folivex::testing {

enum class EmbeddedKind { TrueType, Type1, Type1C, OpenTypeCff, CidTrueType, CidCff };

struct EmbeddedFontPdf {
    std::string name;
    PdfBuilder pdf;
    // The program as FreeType reads it from the PDF, to look the expected
    // glyphs up in.
    std::vector<uint8_t> program;
    // The glyph FreeType draws for each letter of the sample from it.
    std::vector<unsigned> sampleGlyphs;
    double advance = 0;  // what the PDF gives every glyph, thousandths of an em
};

inline const std::string SampleText = "Hello";

// The page of a simple font's fixture: its content stream, showing text in
// /F1, and resources beside the font (say, /ExtGState). Empty content: the
// sample in one line at 24 pt, after `textState` (a text matrix, horizontal
// scaling). The composite fixture keeps its own page.
struct SamplePage {
    std::string content{};
    std::string resources{};
    std::string textState{};
    // The content streams of further pages with the same resources (a
    // simple font's fixture only).
    std::vector<std::string> laterPages{};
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
