/*
 * Empties cairo's caches before fontconfig's, because cairo's fonts can hold fontconfig objects.
 */
#include "platform/FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace folivex::platform {

void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace folivex::platform
