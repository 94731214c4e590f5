// The bounds of a glyph path.
#include "webfont/GlyphPath.h"

#include <algorithm>

namespace folivex::webfont {

PathBounds boundsOf(const GlyphPath& path) {
    PathBounds box;
    bool first = true;
    for (const PathSegment& segment : path.segments) {
        const int used = segment.kind == PathSegment::Kind::CurveTo ? 3 : 1;
        for (int i = 0; i < used; ++i) {
            const PathPoint& p = segment.points[i];
            // The first point replaces the zero box outright. Merging it with the zeros would pull
            // the origin into a glyph that lies wholly between, say, x 100 and 500. An empty path
            // never gets here and keeps the zeros.
            if (first) {
                box = {p.x, p.y, p.x, p.y};
                first = false;
            }
            box.xMin = std::min(box.xMin, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.xMax = std::max(box.xMax, p.x);
            box.yMax = std::max(box.yMax, p.y);
        }
    }
    return box;
}

}  // namespace folivex::webfont
