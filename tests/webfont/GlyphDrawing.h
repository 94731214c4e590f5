// Drawing glyphs with FreeType to compare a written font with its source:
// a wrong glyph, a moved or a mangled outline shows as ink in the wrong place.
#pragma once

#include "webfont/OpenTypeBuilder.h"
#include "webfont/WebFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace folivex::test {

// A FreeType face over bytes that outlive it, drawing glyphs at one size.
class Rasterizer {
public:
    explicit Rasterizer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        ok_ = FT_Init_FreeType(&library_) == 0 &&
              FT_New_Memory_Face(library_, bytes_.data(), FT_Long(bytes_.size()), 0, &face_) == 0 &&
              FT_Set_Pixel_Sizes(face_, 0, 64) == 0;
    }
    ~Rasterizer() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return ok_; }
    // The glyph's coverage on a canvas of fixed placement, so positions count too.
    std::vector<int> draw(unsigned glyph) {
        std::vector<int> canvas(Size * Size, 0);
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return canvas;  // nothing drawn
        const FT_GlyphSlot slot = face_->glyph;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                int x = slot->bitmap_left + int(col) + Size / 4, y = Size / 2 + int(row) - slot->bitmap_top;
                if (x >= 0 && x < Size && y >= 0 && y < Size)
                    canvas[y * Size + x] = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
            }
        return canvas;
    }

private:
    static constexpr int Size = 160;
    std::vector<uint8_t> bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

// Builds the font of `request` and draws each of its glyphs against the
// source program's glyph: they differ by at most 2 % of the glyph's ink (curves
// are flattened a little differently as cubics; a wrong or moved outline
// differs by far more).
inline void expectDrawnAsSource(std::vector<uint8_t> source, const webfont::FontProgram& program,
                                const webfont::WebFontRequest& request, const std::string& what) {
    auto font = webfont::buildOpenType(&program, request);
    ASSERT_TRUE(font.ok()) << what << ": " << font.failure().message;
    Rasterizer original(std::move(source)), written(*font);
    ASSERT_TRUE(original.ok() && written.ok()) << what;
    // The written font holds the glyphs in code-point order.
    std::vector<webfont::GlyphSlot> slots = request.glyphs;
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.codePoint < b.codePoint; });
    long allInk = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        std::vector<int> expected = original.draw(slots[i].glyphIndex), actual = written.draw(unsigned(i + 1));
        if (slots[i].blank) expected.assign(actual.size(), 0);
        ASSERT_FALSE(expected.empty()) << what;
        ASSERT_EQ(actual.size(), expected.size()) << what;
        long ink = 0, difference = 0;
        for (size_t p = 0; p < expected.size(); ++p) {
            ink += expected[p];
            difference += std::abs(expected[p] - actual[p]);
        }
        EXPECT_LE(difference, ink / 50 + 255) << what << " glyph " << slots[i].glyphIndex;
        allInk += ink;
    }
    EXPECT_GT(allInk, 0) << what;
}

}  // namespace folivex::test
