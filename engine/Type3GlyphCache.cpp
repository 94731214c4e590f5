/*
 * Keeps the page records a Type 3 glyph's drawing produced and repeats them, shifted by whole
 * pixels, when the same key comes up again. type3GlyphKeyOf builds the key from the graphics
 * state, keep copies the records a glyph appended to the page, and replay looks them up and moves
 * them to the new origin. Both keep and replay demand that the glyph's extent lies strictly inside
 * the page, so a drawing cut at an edge is neither stored nor produced by a shift. A glyph that is
 * a single image may also hold a stamp, which replay hands to the GlyphStrip instead of copying
 * the record.
 */
#include "engine/Type3GlyphCache.h"

#include "engine/ColorBytes.h"
#include "engine/RecordSize.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace folivex::engine {

namespace {

// Inverted on purpose: the first include replaces all four sides. It also remains the extent of a
// glyph without records.
constexpr PixelRect NoExtent{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

// Grows `extent` by the rectangle from (left, top) to (right, bottom).
void include(PixelRect& extent, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // Saturates instead of wrapping, so a far-off coordinate still fails insidePage.
    auto clamp = [](int64_t v) {
        return int32_t(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    extent.left = std::min(extent.left, clamp(left));
    extent.top = std::min(extent.top, clamp(top));
    extent.right = std::max(extent.right, clamp(right));
    extent.bottom = std::max(extent.bottom, clamp(bottom));
}

// The pixels the records may paint; none when one of them is not plain
// paint that can be moved.
std::optional<PixelRect> movableExtent(const std::vector<PageElement>& records) {
    PixelRect extent = NoExtent;
    for (const PageElement& record : records) {
        if (const auto* polygon = std::get_if<FillPolygon>(&record)) {
            for (PixelPoint p : polygon->points) include(extent, p.x, p.y, int64_t(p.x) + 1, int64_t(p.y) + 1);
        } else if (const auto* line = std::get_if<LineSegment>(&record)) {
            // Reaches the full width plus one to each side: a line of width 3 from x 10 to x 20
            // gets an extent from 6 to 24.
            int64_t reach = int64_t(line->width) + 1;
            include(extent, std::min(line->x0, line->x1) - reach, std::min(line->y0, line->y1) - reach,
                    std::max(line->x0, line->x1) + reach, std::max(line->y0, line->y1) + reach);
        } else if (const auto* image = std::get_if<ImageBlock>(&record)) {
            include(extent, image->x, image->y, int64_t(image->x) + image->destWidth,
                    int64_t(image->y) + image->destHeight);
        } else if (const auto* path = std::get_if<PaintedPath>(&record)) {
            // A stroke reaches half its width beyond the path, a mitred corner more.
            double reach = path->stroke ? path->stroke->width * std::max(1.0, path->stroke->miterLimit) / 2 + 1 : 1;
            for (const ExactPoint& p : path->shape.points) {
                // Converting a non-finite double to an integer is undefined, so one such point
                // rejects the whole drawing.
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
                include(extent, int64_t(std::floor(p.x - reach)), int64_t(std::floor(p.y - reach)),
                        int64_t(std::ceil(p.x + reach)), int64_t(std::ceil(p.y + reach)));
            }
        } else {
            return std::nullopt;  // text, clips and layers belong to where they were drawn
        }
    }
    return extent;
}

// Strictly inside the page: nothing of it was cut at the page's edge.
bool insidePage(const PixelRect& extent, PageBounds bounds) {
    return extent.left > 0 && extent.top > 0 && extent.right < bounds.width && extent.bottom < bounds.height;
}

// Handles the same four kinds movableExtent accepts. A kind added there alone would be replayed at
// its old place.
void moveRecord(PageElement& record, int32_t dx, int32_t dy) {
    if (auto* polygon = std::get_if<FillPolygon>(&record)) {
        for (PixelPoint& p : polygon->points) p = {p.x + dx, p.y + dy};
    } else if (auto* line = std::get_if<LineSegment>(&record)) {
        line->x0 += dx;
        line->x1 += dx;
        line->y0 += dy;
        line->y1 += dy;
    } else if (auto* image = std::get_if<ImageBlock>(&record)) {
        image->x += dx;
        image->y += dy;
        // The image's matrix carries its own translation, which must move along with x and y.
        image->toPage.e += dx;
        image->toPage.f += dy;
    } else if (auto* path = std::get_if<PaintedPath>(&record)) {
        for (ExactPoint& p : path->shape.points) p = {p.x + dx, p.y + dy};
    }
}

}  // namespace

std::optional<Type3GlyphKey> type3GlyphKeyOf(GfxState* state, CharCode code) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font) return std::nullopt;
    const Ref* id = font->getID();
    if (!id) return std::nullopt;
    // Only the four linear entries enter the key. The translation is left out, so a glyph shown
    // elsewhere on the page finds the same drawing.
    const auto& ctm = state->getCTM();
    GfxRGB fill{}, stroke{};
    state->getFillRGB(&fill);
    state->getStrokeRGB(&stroke);
    return Type3GlyphKey{id->num,
                         id->gen,
                         code,
                         {ctm[0], ctm[1], ctm[2], ctm[3]},
                         colorWordOf(fill),
                         colorWordOf(stroke),
                         opacityByte(state->getFillOpacity()),
                         opacityByte(state->getStrokeOpacity()),
                         state->getLineWidth()};
}

// True means the glyph is dealt with, even if it is blank or page is null; false leaves the page
// untouched.
bool Type3GlyphCache::replay(const Type3GlyphKey& key, PixelPoint origin, PageBounds bounds, PageContent* page,
                             GlyphStrip& strip, size_t& grownBytes) const {
    auto found = drawings_.find(key);
    if (found == drawings_.end()) return false;
    const Drawing& drawing = found->second;
    // A drawing kept at origin x 100 and asked for at 130 gives dx 30, so an extent from 98 to 110
    // becomes 128 to 140.
    int64_t dx = int64_t(origin.x) - drawing.origin.x, dy = int64_t(origin.y) - drawing.origin.y;
    if (drawing.records.empty()) return true;
    PixelRect moved = NoExtent;
    include(moved, drawing.extent.left + dx, drawing.extent.top + dy, drawing.extent.right + dx,
            drawing.extent.bottom + dy);
    // Past this check the shift fits 32 bits, as the extent lay inside a page both before and
    // after it.
    if (!insidePage(moved, bounds)) return false;
    if (page == nullptr) return true;
    if (drawing.stamp) {
        grownBytes += strip.stamp(*page, *drawing.stamp, int32_t(dx), int32_t(dy));
        return true;
    }
    for (const PageElement& record : drawing.records) {
        moveRecord(page->elements.emplace_back(record), int32_t(dx), int32_t(dy));
    }
    return true;
}

void Type3GlyphCache::keep(const Type3GlyphKey& key, PixelPoint origin, PageBounds bounds, const PageContent& page,
                           size_t first) {
    // With 40 elements and first 37, the glyph's records are the last three. A first beyond the
    // end is refused before the unsigned subtraction can wrap.
    if (first > page.elements.size() || page.elements.size() - first > MostRecordsPerDrawing) return;
    std::vector<PageElement> records(page.elements.begin() + std::ptrdiff_t(first), page.elements.end());
    std::optional<PixelRect> extent = movableExtent(records);
    if (!extent || (!records.empty() && !insidePage(*extent, bounds))) return;
    size_t bytes = sizeof(Drawing);
    for (const PageElement& record : records) bytes += recordBytes(record);
    // Makes room by dropping every drawing, not just the oldest.
    if (drawings_.size() >= MostDrawings || bytes_ + bytes > MostBytes) clear();
    if (bytes > MostBytes) return;
    std::optional<ImageBlock> stamp;
    if (records.size() == 1) {
        if (const auto* image = std::get_if<ImageBlock>(&records.front())) stamp = stampableGlyph(*image);
    }
    if (stamp) bytes += stamp->pixels.size();
    // A drawing already stored under this key stays, and its bytes are not counted twice.
    auto [kept, added] = drawings_.try_emplace(key, Drawing{origin, *extent, std::move(records), std::move(stamp)});
    if (added) bytes_ += bytes;
}

void Type3GlyphCache::clear() {
    drawings_.clear();
    bytes_ = 0;
}

}  // namespace folivex::engine
