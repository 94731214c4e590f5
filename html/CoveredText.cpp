#include "html/CoveredText.h"

#include "engine/PathFlattening.h"
#include "geometry/Region.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace folivex::html {

namespace {

using geometry::Region;

// The share of the size a glyph reaches above and below its baseline: the
// box of ascenders, capitals and descenders of common faces.
constexpr double AscentShare = 0.7;
constexpr double DescentShare = 0.15;
constexpr double DegreesPerTenth = 0.1;
// Beyond this the numbers are not a page's: the run is left alone.
constexpr double FarestCoordinate = 1 << 28;

// The whole pixels a run's glyphs touch: its box along the baseline, turned
// by its orientation, as an upright rectangle.
std::optional<geometry::PixelRect> glyphBox(const engine::TextRun& run) {
    double length = std::max(run.exactAdvance, 1.0);
    double radians = run.orientation * DegreesPerTenth * std::numbers::pi / 180;
    double ux = std::cos(radians), uy = -std::sin(radians);  // along the baseline
    double nx = -uy, ny = ux;                                // towards the descenders
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (double along : {0.0, length}) {
        for (double across : {-AscentShare * run.size, DescentShare * run.size}) {
            double x = run.exactX + along * ux + across * nx;
            double y = run.exactY + along * uy + across * ny;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (!(std::abs(left) < FarestCoordinate && std::abs(right) < FarestCoordinate && std::abs(top) < FarestCoordinate &&
          std::abs(bottom) < FarestCoordinate)) {
        return std::nullopt;
    }
    return geometry::PixelRect{int32_t(std::floor(left)), int32_t(std::floor(top)), int32_t(std::ceil(right)),
                               int32_t(std::ceil(bottom))};
}

// An image hides what is under it only when it is opaque and so is each of
// its pixels.
bool isOpaqueImage(const engine::ImageBlock& image) {
    if (image.width <= 0 || image.height <= 0 || image.alpha != 255) return false;
    if (image.pixels.size() < image.stride * size_t(image.height)) return false;
    if (!image.perPixelAlpha) return true;
    for (int32_t row = 0; row < image.height; ++row) {
        const uint8_t* pixel = image.row(row);
        for (int32_t column = 0; column < image.width; ++column, pixel += engine::ImageBlock::BytesPerPixel) {
            if (pixel[3] != 0xFF) return false;
        }
    }
    return true;
}

// The pixels an image covers: its destination when it lands upright, else
// the outline of its turned or skewed bitmap.
std::optional<Region> imageArea(const engine::ImageBlock& image) {
    const engine::BitmapTransform& t = image.toPage;
    if (t.b == 0 && t.c == 0) {
        return Region::rectangle(image.x, image.y, image.x + image.destWidth, image.y + image.destHeight);
    }
    std::vector<geometry::PixelPoint> outline;
    for (auto [u, v] : {std::pair{0, 0}, {image.width, 0}, {image.width, image.height}, {0, image.height}}) {
        double x = t.a * u + t.c * v + t.e;
        double y = t.b * u + t.d * v + t.f;
        if (!(std::abs(x) < FarestCoordinate && std::abs(y) < FarestCoordinate)) return std::nullopt;
        outline.push_back({int32_t(std::lround(x)), int32_t(std::lround(y))});
    }
    return Region::polygon(outline, geometry::FillRule::Winding);
}

// What an element paints opaquely, without regard to the clip; the page's
// bounds hold the points of a path.
std::optional<Region> opaqueArea(const engine::PageElement& element, engine::PageBounds bounds) {
    if (const auto* path = std::get_if<engine::PaintedPath>(&element)) {
        // Strokes are left out: the text beneath a rule or an underline shows.
        if (path->stroke || path->alpha != 255) return std::nullopt;
        engine::PixelPath polygon = engine::compoundPolygon(engine::pixelSubpaths(path->shape), bounds);
        if (polygon.size() < 3) return std::nullopt;
        return Region::polygon(polygon, path->fillRule);
    }
    if (const auto* polygon = std::get_if<engine::FillPolygon>(&element)) {
        // A translucent fill lets the text show through.
        if (polygon->points.size() < 3 || polygon->alpha != 255) return std::nullopt;
        return Region::polygon(polygon->points, polygon->fillRule);
    }
    if (const auto* image = std::get_if<engine::ImageBlock>(&element)) {
        if (image->destWidth <= 0 || image->destHeight <= 0 || !isOpaqueImage(*image)) return std::nullopt;
        return imageArea(*image);
    }
    return std::nullopt;
}

// The clip in force at each element, walked from the page's end to its
// start. Clip records hold the clip from themselves on.
class ClipWalk {
public:
    explicit ClipWalk(const engine::PageContent& page) : page_(page) {
        size_t index = 0;
        for (const engine::PageElement& element : page.elements) {
            if (std::holds_alternative<engine::ClipChange>(element)) clipAt_.push_back(index);
            ++index;
        }
    }

    // The clip at `index`; indexes must come in decreasing order. Null: no clip.
    const Region* clipAt(size_t index) {
        bool moved = false;
        while (!clipAt_.empty() && clipAt_.back() > index) {
            clipAt_.pop_back();
            moved = true;
        }
        if (clipAt_.empty()) return nullptr;
        if (moved || !current_) {
            const auto& change = std::get<engine::ClipChange>(page_.elements[clipAt_.back()]);
            current_ = change.unclipped ? std::nullopt : std::optional(Region::fromRectangles(change.rectangles));
            if (change.unclipped) return nullptr;
        }
        return current_ ? &*current_ : nullptr;
    }

private:
    const engine::PageContent& page_;
    std::vector<size_t> clipAt_;  // element indexes of the clip records not yet passed
    std::optional<Region> current_;
};

// Whether what is drawn at each element, walked from the page's end to its
// start, shows at full strength: not inside a translucent group, under a
// soft mask or in the group that makes a mask.
class LayerWalk {
public:
    // Takes the layer record at the walk's current element.
    void step(const engine::LayerChange& change) {
        switch (change.step) {
        case engine::LayerStep::CloseGroup: enter(change.alpha != 255); break;
        case engine::LayerStep::ClearMask: enter(true); break;
        case engine::LayerStep::SetMask:
            leave();  // the masked drawing, met first from the end
            if (change.replacesMask) enter(true);
            enter(true);  // the mask's own group, never shown
            break;
        case engine::LayerStep::OpenGroup:
        case engine::LayerStep::OpenMask: leave(); break;
        }
    }

    bool opaque() const { return translucent_ == 0; }

private:
    void enter(bool translucent) {
        layers_.push_back(translucent);
        translucent_ += translucent;
    }
    void leave() {
        if (layers_.empty()) return;
        translucent_ -= layers_.back();
        layers_.pop_back();
    }

    std::vector<bool> layers_;
    size_t translucent_ = 0;
};

bool covers(const Region& covered, const geometry::PixelRect& box) {
    Region glyphs = Region::rectangle(box.left, box.top, box.right, box.bottom);
    return !glyphs.isEmpty() && glyphs.intersected(covered) == glyphs;
}

}  // namespace

size_t hideCoveredText(engine::PageContent& page) {
    Region covered;
    size_t shapes = 0;
    size_t marked = 0;
    ClipWalk clips(page);
    LayerWalk layers;
    // Walked by iterator: a deque steps cheaper than it indexes.
    auto firstText = std::find_if(page.elements.begin(), page.elements.end(), [](const engine::PageElement& element) {
        return std::holds_alternative<engine::TextRun>(element);
    });
    // Nothing before the first run can cover text.
    size_t i = page.elements.size();
    for (auto at = page.elements.end(); at != firstText;) {
        --at;
        --i;
        engine::PageElement& element = *at;
        if (auto* run = std::get_if<engine::TextRun>(&element)) {
            if (run->hidden || covered.isEmpty()) continue;
            std::optional<geometry::PixelRect> box = glyphBox(*run);
            if (box && covers(covered, *box)) {
                run->hidden = true;
                ++marked;
            }
            continue;
        }
        if (const auto* layer = std::get_if<engine::LayerChange>(&element)) {
            layers.step(*layer);
            continue;
        }
        if (shapes == MostCoveringShapes || !layers.opaque()) continue;
        std::optional<Region> area = opaqueArea(element, {page.width, page.height});
        if (!area) continue;
        ++shapes;
        if (const Region* clip = clips.clipAt(i)) area->intersectWith(*clip);
        covered.uniteWith(*area);
    }
    return marked;
}

}  // namespace folivex::html
