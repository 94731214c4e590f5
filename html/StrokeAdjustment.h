// Shapes along the pixel grid moved onto whole pixels, as the PDF's
// renderer does: the edges of an upright rectangle, and of a stroke whose
// segments all run across or down the page, go to the nearest pixel
// boundary and stay at least a pixel apart. Thin rules then show crisp
// and all equally thick instead of as faint two-pixel smears.
#pragma once

#include "engine/PageContent.h"

#include <optional>

namespace folivex::html {

// The rectangle with its edges on whole pixels; none when the shape is not
// a single upright rectangle.
std::optional<engine::PathShape> adjustedRectangle(const engine::PathShape& shape);

struct AdjustedStroke {
    engine::PathShape shape;
    double width = 1;
};

// The stroke moved so that its sides fall on whole pixels, its width whole
// and at least one; none when the path has curves or a slanted segment.
std::optional<AdjustedStroke> adjustedGridStroke(const engine::PathShape& shape, double width);

}  // namespace folivex::html
