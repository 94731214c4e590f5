// Paints the page's transparency groups and soft masks (LayerChange
// records): each group or mask group is drawn on a layer of its own (a
// cairo group) and laid onto the layer beneath when it ends; drawing under
// a soft mask goes onto a layer shown through the mask when it is cleared.
// At most MaxLayers layers, of at most MaxLayerBytes together, are open at
// once; a group past that is drawn straight onto the layer beneath, and a
// mask's group past it is not drawn at all (nor its mask set).
#pragma once

#include "engine/PageContent.h"

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace folivex::html {

class LayerPainter {
public:
    static constexpr size_t MaxLayers = 16;
    static constexpr size_t MaxLayerBytes = size_t(1) << 29;

    explicit LayerPainter(cairo_t* context) : context_(context) {}
    ~LayerPainter();
    LayerPainter(const LayerPainter&) = delete;
    LayerPainter& operator=(const LayerPainter&) = delete;

    // Takes one layer record. A layer laid down restores the clip that was
    // in force when it was opened: the caller sets its own clip again.
    void apply(const engine::LayerChange& change);
    // Inside a mask's group that could not be opened: draw nothing.
    bool dropping() const { return droppedMaskGroups_ > 0; }
    // Lays every layer still open onto the one beneath; call after the
    // page's last element.
    void finish();

private:
    enum class Kind { Group, MaskGroup, Masked };
    struct Layer {
        Kind kind = Kind::Group;
        bool opened = false;              // a cairo group was pushed for it
        size_t bytes = 0;                 // of that group's surface
        cairo_pattern_t* mask = nullptr;  // Masked: the mask, owned
    };

    void open(Kind kind, cairo_pattern_t* mask = nullptr);
    void close(uint8_t alpha = 255);
    void setMask(const engine::LayerChange& change);

    cairo_t* context_;
    std::vector<Layer> layers_;
    size_t openBytes_ = 0;
    size_t droppedMaskGroups_ = 0;
};

}  // namespace folivex::html
