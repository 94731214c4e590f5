/*
 * Maps PDF intent names to the colour engine's constants, and picks an image's intent by trying
 * its stream dictionary before the graphics state.
 */
#include "engine/RenderingIntent.h"

#include <lcms2.h>
#include <poppler/GfxState.h>
#include <poppler/Object.h>
#include <poppler/Stream.h>

#include <cstring>

namespace folivex::engine {

int colourEngineIntentNamed(const char* name) {
    if (!name) return INTENT_RELATIVE_COLORIMETRIC;
    if (std::strcmp(name, "AbsoluteColorimetric") == 0) return INTENT_ABSOLUTE_COLORIMETRIC;
    if (std::strcmp(name, "Saturation") == 0) return INTENT_SATURATION;
    if (std::strcmp(name, "Perceptual") == 0) return INTENT_PERCEPTUAL;
    return INTENT_RELATIVE_COLORIMETRIC;
}

int imageColourEngineIntent(GfxState& state, Stream* stream) {
    Dict* dict = stream ? stream->getDict() : nullptr;
    if (dict) {
        const Object named = dict->lookup("Intent");
        // An unrecognised name still decides, as relative colorimetric; the state is asked only
        // when the entry is not a name.
        if (named.isName()) return colourEngineIntentNamed(named.getName());
    }
    return state.getCmsRenderingIntent();
}

}  // namespace folivex::engine
