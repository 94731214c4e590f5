#include "engine/RecordSize.h"

namespace folivex::engine {

size_t recordBytes(const PageElement& element) {
    size_t bytes = sizeof(PageElement) + sizeof(void*);  // the element and its slot in the page
    if (element.text) bytes += sizeof(TextRun) + element.text->text.capacity() + element.text->faceName.capacity();
    if (element.image) bytes += sizeof(ImageBlock) + element.image->pixels.capacity();
    if (element.line) bytes += sizeof(LineSegment);
    if (element.polygon) bytes += sizeof(FillPolygon) + element.polygon->points.capacity() * sizeof(PixelPoint);
    if (element.clip) bytes += sizeof(ClipRegion) + element.clip->regionData.capacity();
    return bytes;
}

}  // namespace folivex::engine
