/*
 * Adds up a record's bytes as the size of the variant, the same whichever record it holds, plus
 * the heap memory that record owns. The visitor picks the record's type at compile time and leaves
 * nested structures to small helpers, which measure their vectors through one shared template.
 */
#include "engine/RecordSize.h"

#include <type_traits>

namespace folivex::engine {

namespace {

template <typename T>
size_t heapBytes(const std::vector<T>& values) {
    // Capacity, not size, since reserved elements take memory too: 3 four-byte values in room for
    // 4 count 16 bytes.
    return values.capacity() * sizeof(T);
}

// A glyph outline the run carries for the background.
size_t outlineBytes(const GlyphOutline* outline) {
    if (!outline) return 0;
    size_t bytes = sizeof(GlyphOutline) + heapBytes(outline->contours);
    // The contour vectors themselves are counted above, so this adds only their points.
    for (const std::vector<ExactPoint>& contour : outline->contours) bytes += heapBytes(contour);
    return bytes;
}

size_t shapeBytes(const PathShape& shape) { return heapBytes(shape.verbs) + heapBytes(shape.points); }

size_t pathBytes(const PaintedPath& path) {
    size_t bytes = shapeBytes(path.shape);
    if (path.stroke && path.stroke->dash) bytes += sizeof(DashPattern) + heapBytes(path.stroke->dash->lengths);
    return bytes;
}

// A clip record shares the paths its own path narrows with the records
// before it.
size_t clipBytes(const ClipChange& clip) {
    size_t bytes = heapBytes(clip.rectangles);
    // Following the paths this one narrows would count them again for every later record.
    if (clip.path) bytes += sizeof(ClipPath) + shapeBytes(clip.path->shape);
    return bytes;
}

}  // namespace

size_t recordBytes(const PageElement& element) {
    size_t owned = std::visit(
        [](const auto& record) -> size_t {
            using Record = std::decay_t<decltype(record)>;
            // A record type without a branch counts as owning nothing, so a new one that holds
            // heap memory needs its own.
            if constexpr (std::is_same_v<Record, TextRun>)
                return record.text.capacity() * sizeof(char16_t) + record.faceName.countedBytes() +
                       outlineBytes(record.outline.get());
            else if constexpr (std::is_same_v<Record, ImageBlock>) return heapBytes(record.pixels);
            else if constexpr (std::is_same_v<Record, FillPolygon>) return heapBytes(record.points);
            else if constexpr (std::is_same_v<Record, ClipChange>) return clipBytes(record);
            else if constexpr (std::is_same_v<Record, PaintedPath>) return pathBytes(record);
            else if constexpr (std::is_same_v<Record, LayerChange>) return heapBytes(record.transfer);
            else return 0;
        },
        element);
    return sizeof(PageElement) + owned;
}

}  // namespace folivex::engine
