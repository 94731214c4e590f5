#include "html/RotatedTextPainter.h"

#include "html/DrawableGeometry.h"
#include "platform/Utf8.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace folivex::html {

namespace {

constexpr const char* FallbackFamily = "Arial";
// Faces are measured at this size so that hinting does not skew the ratios.
constexpr double MeasuringSize = 1000;
// Glyphs larger than this are filled as outlines rather than rendered into
// glyph images, which would need memory by the square of their size.
constexpr double LargestCachedGlyph = 1024;

// The run's UTF-16 units as UTF-8; unpaired surrogates become U+FFFD and
// zero units are left out (cairo would stop at them).
std::string runTextAsUtf8(const engine::TextRun& run) {
    std::string out;
    std::u16string piece;
    const size_t length = run.text.size();
    for (size_t i = 0; i < length; ++i) {
        char16_t unit = run.text[i];
        if (unit != 0) piece += unit;
        if (unit == 0 || i + 1 == length) {
            out += platform::utf16ToUtf8(piece);  // a zero unit also parts a surrogate pair
            piece.clear();
        }
    }
    return out;
}

bool hasPaintableText(const engine::TextRun& run) {
    return run.orientation != 0 && !run.text.empty() && run.size != 0 && !run.hidden && !run.drawnByProcedure;
}

// A face name that begins with "@" names the vertical-writing variant of
// the face after it; the plain face is used, turned by the run's angle.
std::string familyOf(const engine::TextRun& run) {
    if (!run.faceName.empty() && run.faceName[0] == '@') return run.faceName.substr(1);
    return run.faceName.empty() ? std::string(FallbackFamily) : run.faceName.str();
}

// The average character width the run asks for: the face's own when the
// advance equals the size, else half the advance.
int32_t requestedAverageWidth(const engine::TextRun& run) {
    return run.advance == run.size ? 0 : std::abs(run.advance / 2);
}

double averageWidthPerEm(cairo_scaled_font_t* scaled) {
    if (cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT) return 0;
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    double ratio = 0;
    if (face && face->units_per_EM > 0) {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF) ratio = double(os2->xAvgCharWidth) / face->units_per_EM;
    }
    if (face) cairo_ft_scaled_font_unlock_face(scaled);
    return ratio;
}

// Runs whose glyphs are stretched more than this to their advance keep the
// face's own width: the advance then is no glyph's (spacing, kerning).
constexpr double WidestAdvanceFit = 2.0;

// For a run of one glyph with an advance along its baseline: the horizontal
// scale that gives the face's glyph the PDF's advance, so that glyphs are
// as wide as the PDF draws them and spaced as it spaces them.
std::optional<double> advanceFit(const engine::TextRun& run, const std::string& text, cairo_font_face_t* face,
                                 double em) {
    double advance = std::hypot(run.exactAdvance, run.exactAdvanceY);
    if (run.exactAdvanceY == 0 || !(advance > 0) || !std::isfinite(advance)) return std::nullopt;
    bool oneCodePoint = run.text.size() == 1 || (run.text.size() == 2 && run.text[0] >= 0xD800 && run.text[0] < 0xDC00);
    if (!oneCodePoint) return std::nullopt;
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, em, em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    std::optional<double> scale;
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(scaled, text.c_str(), &extents);
        double natural = extents.x_advance;
        if (natural > 0 && advance / natural <= WidestAdvanceFit && advance / natural >= 1 / WidestAdvanceFit) {
            scale = advance / natural;
        }
    }
    cairo_scaled_font_destroy(scaled);
    return scale;
}

}  // namespace

RotatedTextPainter::RotatedTextPainter(cairo_t* context) : context_(context) {}

RotatedTextPainter::~RotatedTextPainter() {
    for (auto& entry : faces_) cairo_font_face_destroy(entry.second.face);
}

RotatedTextPainter::Face RotatedTextPainter::makeFace(const std::string& family, bool bold, bool italic) {
    Face result;
    result.face = cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                             bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    if (cairo_font_face_status(result.face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(result.face);
        result.face = nullptr;
        return result;
    }
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, MeasuringSize, MeasuringSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(result.face, &size, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(scaled, &extents);
        double cell = (extents.ascent + extents.descent) / MeasuringSize;
        if (cell > 0 && std::isfinite(cell)) result.cellPerEm = cell;
        result.averageWidthPerEm = averageWidthPerEm(scaled);
    }
    cairo_scaled_font_destroy(scaled);
    return result;
}

const RotatedTextPainter::Face* RotatedTextPainter::faceFor(const std::string& family, bool bold, bool italic) {
    std::string key = family;
    key += bold ? "\x01" : "\x02";
    key += italic ? "\x01" : "\x02";
    auto found = faces_.find(key);
    if (found == faces_.end()) found = faces_.emplace(key, makeFace(family, bold, italic)).first;
    return found->second.face ? &found->second : nullptr;
}

// Lines thinner than this would leave no pixel of a hard-edged raster.
constexpr double ThinnestOutlineStroke = 1;

void RotatedTextPainter::paintOutline(const engine::TextRun& run) {
    const engine::GlyphOutline& outline = *run.outline;
    cairo_new_path(context_);
    for (const std::vector<engine::ExactPoint>& contour : outline.contours) {
        bool first = true;
        for (const engine::ExactPoint& p : contour) {
            if (!(std::abs(p.x) <= DrawableLimit && std::abs(p.y) <= DrawableLimit)) return;
            if (first) cairo_move_to(context_, p.x, p.y);
            else cairo_line_to(context_, p.x, p.y);
            first = false;
        }
        cairo_close_path(context_);
    }
    cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
    cairo_antialias_t shapes = cairo_get_antialias(context_);
    // Glyphs are smoothed, as the PDF's renderer draws them.
    cairo_set_antialias(context_, CAIRO_ANTIALIAS_GRAY);
    if (outline.fill) {
        cairo_set_source_rgba(context_, engine::redOf(run.color) / 255.0, engine::greenOf(run.color) / 255.0,
                              engine::blueOf(run.color) / 255.0, run.alpha / 255.0);
        cairo_fill_preserve(context_);
    }
    if (outline.stroke) {
        cairo_set_source_rgba(context_, engine::redOf(outline.strokeColor) / 255.0,
                              engine::greenOf(outline.strokeColor) / 255.0, engine::blueOf(outline.strokeColor) / 255.0,
                              outline.strokeAlpha / 255.0);
        cairo_set_line_width(context_, std::max(outline.lineWidth, ThinnestOutlineStroke));
        cairo_set_line_join(context_, CAIRO_LINE_JOIN_MITER);
        cairo_stroke_preserve(context_);
    }
    cairo_set_antialias(context_, shapes);
    cairo_new_path(context_);
}

bool RotatedTextPainter::mayPaint(const engine::TextRun& run) {
    return (run.outline && !run.hidden) || hasPaintableText(run);
}

void RotatedTextPainter::paint(const engine::TextRun& run) {
    if (run.outline && !run.hidden) {
        paintOutline(run);
        return;
    }
    if (!hasPaintableText(run)) return;
    std::string text = runTextAsUtf8(run);
    if (text.empty()) return;
    const Face* face = faceFor(familyOf(run), run.bold, run.italic);
    if (!face) face = faceFor(FallbackFamily, run.bold, run.italic);
    if (!face) return;

    // The size is the em cut to whole pixels: the middle of that pixel, as
    // the page's HTML text asks for.
    double em = std::abs(double(run.size)) + 0.5;
    double widthScale = 1;
    if (std::optional<double> fitted = advanceFit(run, text, face->face, em)) {
        widthScale = *fitted;
    } else if (int32_t averageWidth = requestedAverageWidth(run); averageWidth > 0 && face->averageWidthPerEm > 0) {
        widthScale = averageWidth / (face->averageWidthPerEm * em);
    }

    double largestSide = std::max(em, em * widthScale);
    if (!(largestSide <= DrawableLimit) || std::abs(run.x) > DrawableLimit || std::abs(run.y) > DrawableLimit) return;

    double angle = run.orientation / 10.0 * std::numbers::pi / 180.0;
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_rotate(&fontMatrix, -angle);  // counter-clockwise on a page whose y grows downwards
    cairo_matrix_scale(&fontMatrix, em * widthScale, em);

    cairo_set_font_face(context_, face->face);
    cairo_set_font_matrix(context_, &fontMatrix);
    cairo_set_source_rgba(context_, engine::redOf(run.color) / 255.0, engine::greenOf(run.color) / 255.0,
                          engine::blueOf(run.color) / 255.0, run.alpha / 255.0);
    cairo_new_path(context_);
    cairo_move_to(context_, run.x, run.y);
    if (largestSide <= LargestCachedGlyph) {
        cairo_show_text(context_, text.c_str());
    } else {
        cairo_text_path(context_, text.c_str());
        cairo_fill(context_);
    }
    cairo_new_path(context_);
}

}  // namespace folivex::html
