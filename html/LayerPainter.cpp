#include "html/LayerPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace folivex::html {

namespace {

// Bytes of a group surface cairo would make under the context's clip, whose
// extents are turned into the raster's pixels (the painter only scales).
size_t groupBytes(cairo_t* context) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    cairo_user_to_device(context, &x1, &y1);
    cairo_user_to_device(context, &x2, &y2);
    const double width = std::ceil(x2) - std::floor(x1);
    const double height = std::ceil(y2) - std::floor(y1);
    if (!(width > 0 && height > 0)) return 0;
    return size_t(std::min(width * height * 4, 1e18));
}

// The opacity a mask gives one pixel of its group (premultiplied ARGB32):
// the group's own opacity, or its luminosity over the backdrop colour.
uint8_t maskValue(uint32_t argb, const engine::LayerChange& change) {
    const uint32_t alpha = argb >> 24;
    uint32_t value = alpha;
    if (change.luminosity) {
        const uint32_t clear = 255 - alpha;
        const uint32_t red = ((argb >> 16) & 0xFF) + clear * engine::redOf(change.backdrop) / 255;
        const uint32_t green = ((argb >> 8) & 0xFF) + clear * engine::greenOf(change.backdrop) / 255;
        const uint32_t blue = (argb & 0xFF) + clear * engine::blueOf(change.backdrop) / 255;
        value = (30 * red + 59 * green + 11 * blue + 50) / 100;
    }
    value = std::min<uint32_t>(value, 255);
    return change.transfer.size() == 256 ? change.transfer[value] : uint8_t(value);
}

// The mask made from a mask's group, as an alpha-only pattern placed as the
// group was; null when it cannot be made.
cairo_pattern_t* maskFromGroup(cairo_pattern_t* group, const engine::LayerChange& change) {
    cairo_surface_t* source = nullptr;
    if (cairo_pattern_get_surface(group, &source) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    const unsigned char* in = cairo_image_surface_get_data(source);
    unsigned char* out = cairo_image_surface_get_data(mask);
    const int inStride = cairo_image_surface_get_stride(source);
    const int outStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(in + size_t(y) * size_t(inStride));
        unsigned char* to = out + size_t(y) * size_t(outStride);
        for (int x = 0; x < width; ++x) to[x] = maskValue(from[x], change);
    }
    cairo_surface_mark_dirty(mask);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(source, &dx, &dy);
    cairo_surface_set_device_offset(mask, dx, dy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_surface_destroy(mask);
    cairo_matrix_t matrix;
    cairo_pattern_get_matrix(group, &matrix);
    cairo_pattern_set_matrix(pattern, &matrix);
    return pattern;
}

}  // namespace

LayerPainter::~LayerPainter() {
    for (Layer& layer : layers_) {
        if (layer.mask) cairo_pattern_destroy(layer.mask);
    }
}

void LayerPainter::apply(const engine::LayerChange& change) {
    switch (change.step) {
    case engine::LayerStep::OpenGroup: open(Kind::Group); break;
    case engine::LayerStep::CloseGroup: close(change.alpha); break;
    case engine::LayerStep::OpenMask: open(Kind::MaskGroup); break;
    case engine::LayerStep::SetMask: setMask(change); break;
    case engine::LayerStep::ClearMask: close(); break;
    }
}

void LayerPainter::finish() {
    while (!layers_.empty()) close();
}

void LayerPainter::open(Kind kind, cairo_pattern_t* mask) {
    Layer layer{kind, false, groupBytes(context_), mask};
    layer.opened = !dropping() && layers_.size() < MaxLayers && layer.bytes <= MaxLayerBytes - openBytes_;
    if (layer.opened) {
        cairo_push_group_with_content(context_, CAIRO_CONTENT_COLOR_ALPHA);
        openBytes_ += layer.bytes;
    } else if (kind == Kind::MaskGroup) {
        ++droppedMaskGroups_;
    }
    layers_.push_back(layer);
}

// Lays the top layer onto the one beneath: a group with its opacity, a
// masked layer through its mask; a mask's group is dropped.
void LayerPainter::close(uint8_t alpha) {
    if (layers_.empty()) return;
    Layer layer = layers_.back();
    layers_.pop_back();
    if (!layer.opened) {
        if (layer.kind == Kind::MaskGroup) --droppedMaskGroups_;
        if (layer.mask) cairo_pattern_destroy(layer.mask);
        return;
    }
    openBytes_ -= layer.bytes;
    cairo_pattern_t* group = cairo_pop_group(context_);
    if (layer.kind == Kind::Group && alpha > 0) {
        cairo_set_source(context_, group);
        cairo_paint_with_alpha(context_, alpha / 255.0);
    } else if (layer.kind == Kind::Masked && layer.mask) {
        cairo_set_source(context_, group);
        cairo_mask(context_, layer.mask);
    }
    cairo_pattern_destroy(group);
    if (layer.mask) cairo_pattern_destroy(layer.mask);
}

// The mask's group ends and becomes the mask of what is drawn next. A mask
// that cannot be made (its group not opened) leaves that drawing unmasked.
void LayerPainter::setMask(const engine::LayerChange& change) {
    if (layers_.empty() || layers_.back().kind != Kind::MaskGroup) return;
    cairo_pattern_t* mask = nullptr;
    if (layers_.back().opened) {
        openBytes_ -= layers_.back().bytes;
        cairo_pattern_t* group = cairo_pop_group(context_);
        mask = maskFromGroup(group, change);
        cairo_pattern_destroy(group);
    } else {
        --droppedMaskGroups_;
    }
    layers_.pop_back();
    if (change.replacesMask && !layers_.empty() && layers_.back().kind == Kind::Masked) close();
    if (!mask) {
        layers_.push_back({Kind::Masked, false, 0, nullptr});
        return;
    }
    open(Kind::Masked, mask);
}

}  // namespace folivex::html
