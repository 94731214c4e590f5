/*
 * Decides which glyphs of simple symbol fonts have no usable Unicode and turns such glyphs into
 * flattened pixel contours. A glyph is found by its name in the font's embedded program, which
 * FreeType opens once per font and document. FreeType then walks the outline through four
 * callbacks that collect points in an OutlineWalk, each point passing through a GlyphTransform on
 * the way. startDocument has to run before the first outline, since without an XRef no font
 * program is read.
 */
#include "engine/SymbolGlyphs.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cctype>
#include <cmath>
#include <cstring>

// The library does not export the run-time type information of every font
// class, so the sanitizer's dynamic type check cannot look at them; the
// font has been checked to be a simple one before each cast.
#define FOLIVEX_NO_DYNAMIC_TYPE_CHECK __attribute__((no_sanitize("vptr")))

namespace folivex::engine {

namespace {

constexpr Unicode PrivateUseFirst = 0xE000;
constexpr Unicode PrivateUseLast = 0xF8FF;
// Straight pieces per curve of a flattened outline.
constexpr int CurvePieces = 8;

// The length is checked first, so a name with too few or too many digits fails whatever its
// characters are.
bool isHexName(const char* digits, size_t minimum, size_t maximum) {
    size_t length = std::strlen(digits);
    if (length < minimum || length > maximum) return false;
    for (size_t i = 0; i < length; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(digits[i]))) return false;
    }
    return true;
}

bool isPrivateUse(Unicode u) { return u >= PrivateUseFirst && u <= PrivateUseLast; }

// Glyph units to device pixels: the font's units per em, then the text
// size, text matrix and page transform, from the glyph's origin.
struct GlyphTransform {
    double unitsPerEm = 1000;
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    double originX = 0, originY = 0;

    // Divides by the em before the matrix is applied: with 1000 units per em, gx = 500, m11 = 12,
    // m21 = 0 and originX = 100, x is 106 before rounding.
    PixelPoint apply(double gx, double gy) const {
        gx /= unitsPerEm;
        gy /= unitsPerEm;
        return {roundToPixel(gx * m11 + gy * m21 + originX), roundToPixel(gx * m12 + gy * m22 + originY)};
    }
};

// Collects the contours during one FT_Outline_Decompose call. The last point is kept in unrounded
// glyph units, because the next curve starts there and a rounded start would bend it.
struct OutlineWalk {
    const GlyphTransform* transform = nullptr;
    std::vector<PixelPath> contours;
    double lastX = 0, lastY = 0;

    void add(double x, double y) {
        PixelPoint p = transform->apply(x, y);
        PixelPath& contour = contours.back();
        // Points that round to the same pixel as the one before are dropped, so small curves do
        // not pile up equal points.
        if (contour.empty() || contour.back().x != p.x || contour.back().y != p.y) contour.push_back(p);
        lastX = x;
        lastY = y;
    }
};

OutlineWalk& walkOf(void* user) { return *static_cast<OutlineWalk*>(user); }

// Opens a new contour. FreeType calls this first for each contour, which is why add can rely on
// contours.back().
int moveTo(const FT_Vector* to, void* user) {
    OutlineWalk& walk = walkOf(user);
    walk.contours.emplace_back();
    walk.add(double(to->x), double(to->y));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    walkOf(user).add(double(to->x), double(to->y));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineWalk& walk = walkOf(user);
    // The start is copied because add overwrites lastX and lastY at every step.
    double x0 = walk.lastX, y0 = walk.lastY;
    for (int i = 1; i <= CurvePieces; ++i) {
        // Runs from 1/8 to 1, leaving out the start, which is already in the contour. At t = 1 the
        // other weights are 0, so the curve ends exactly on its end point.
        double t = double(i) / CurvePieces, s = 1 - t;
        walk.add(s * s * x0 + 2 * s * t * double(control->x) + t * t * double(to->x),
                 s * s * y0 + 2 * s * t * double(control->y) + t * t * double(to->y));
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OutlineWalk& walk = walkOf(user);
    double x0 = walk.lastX, y0 = walk.lastY;
    for (int i = 1; i <= CurvePieces; ++i) {
        double t = double(i) / CurvePieces, s = 1 - t;
        // The four cubic Bézier weights, which add up to 1. Halfway, at t = 0.5, they are 0.125,
        // 0.375, 0.375 and 0.125.
        double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        walk.add(a * x0 + b * double(c1->x) + c * double(c2->x) + d * double(to->x),
                 a * y0 + b * double(c1->y) + c * double(c2->y) + d * double(to->y));
    }
    return 0;
}

bool drawableType(GfxFontType type) { return type == fontType1 || type == fontType1C || type == fontType1COT; }

}  // namespace

bool isStandardGlyphName(const char* name) {
    if (!name || !*name) return false;
    // Names such as uni2713 or u1F600 carry their code point in themselves and pass without a
    // table lookup.
    if (std::strncmp(name, "uni", 3) == 0 && isHexName(name + 3, 4, 4)) return true;
    if (name[0] == 'u' && isHexName(name + 1, 4, 6)) return true;
    if (!globalParams) return false;
    Unicode u = globalParams->mapNameToUnicodeAll(name);
    // The lookup gives 0 for a name it does not know.
    return u != 0 && !isPrivateUse(u);
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK bool hasUntrustworthyUnicode(const GfxFont& font, CharCode code) {
    // Each of these conditions leaves the glyph to be captured as ordinary text. The CID check
    // also protects the cast to Gfx8BitFont below.
    if (font.isCIDFont() || font.hasToUnicodeCMap() || !font.isSymbolic() || !drawableType(font.getType())) {
        return false;
    }
    if (code > 255) return false;
    const char* name = static_cast<const Gfx8BitFont&>(font).getCharName(int(code));
    return name && !isStandardGlyphName(name);
}

// Owns a font program together with the face opened on it. FreeType reads from these bytes without
// copying them, so they must outlive the face; the destructor body closes the face before the
// vector is freed.
struct SymbolGlyphs::LoadedFont {
    std::vector<unsigned char> program;
    FT_Face face = nullptr;
    ~LoadedFont() {
        if (face) FT_Done_Face(face);
    }
};

SymbolGlyphs::SymbolGlyphs() {
    FT_Library library = nullptr;
    // If FreeType does not start, library_ stays null and outline gives none for every glyph.
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

SymbolGlyphs::~SymbolGlyphs() {
    // The faces have to go first: FT_Done_FreeType destroys those still open, and LoadedFont would
    // then close them a second time.
    fonts_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void SymbolGlyphs::startDocument(XRef* xref) {
    xref_ = xref;
    // Fonts are keyed by object number and generation, which mean another font in another
    // document.
    fonts_.clear();
}

SymbolGlyphs::LoadedFont* SymbolGlyphs::fontOf(GfxFont& font) {
    const Ref* id = font.getID();
    if (!id || !library_ || !xref_) return nullptr;
    // One lookup both finds the entry and makes room for a new one, so each font's program is read
    // at most once per document, even when reading fails.
    auto [found, added] = fonts_.try_emplace({id->num, id->gen});
    if (added) {
        // A font that cannot be read stays in the map without a face.
        auto loaded = std::make_unique<LoadedFont>();
        if (std::optional<std::vector<unsigned char>> program = font.readEmbFontFile(xref_)) {
            loaded->program = std::move(*program);
            FT_Face face = nullptr;
            if (FT_New_Memory_Face(static_cast<FT_Library>(library_), loaded->program.data(),
                                   FT_Long(loaded->program.size()), 0, &face) == 0) {
                loaded->face = face;
            }
        }
        found->second = std::move(loaded);
    }
    return found->second->face ? found->second.get() : nullptr;
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<std::vector<PixelPath>> SymbolGlyphs::outline(GfxState* state,
                                                                                          CharCode code, double x,
                                                                                          double y) {
    const std::shared_ptr<GfxFont>& font = state ? state->getFont() : nullptr;
    if (!font || font->isCIDFont() || code > 255) return std::nullopt;
    LoadedFont* loaded = fontOf(*font);
    const char* name = static_cast<const Gfx8BitFont&>(*font).getCharName(int(code));
    if (!loaded || !name) return std::nullopt;
    // Gives 0, the index of the .notdef glyph, when the face has no glyph of this name.
    FT_UInt glyph = FT_Get_Name_Index(loaded->face, name);
    if (glyph == 0 ||
        FT_Load_Glyph(loaded->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        loaded->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return std::nullopt;
    }
    GlyphTransform transform;
    if (loaded->face->units_per_EM > 0) transform.unitsPerEm = loaded->face->units_per_EM;
    state->getFontTransMat(&transform.m11, &transform.m12, &transform.m21, &transform.m22);
    // Horizontal scaling stretches only the glyph's x axis, so m21 and m22 stay as they are.
    transform.m11 *= state->getHorizScaling();
    transform.m12 *= state->getHorizScaling();
    transform.originX = x;
    transform.originY = y;
    // One infinite or NaN value would spoil every point, so it is refused before any is rounded.
    for (double v : {transform.m11, transform.m12, transform.m21, transform.m22, x, y}) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    OutlineWalk walk;
    walk.transform = &transform;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    if (FT_Outline_Decompose(&loaded->face->glyph->outline, &funcs, &walk) != 0) return std::nullopt;
    // A member of a local is not moved by itself on return; without the move the contours would be
    // copied.
    return std::move(walk.contours);
}

}  // namespace folivex::engine
