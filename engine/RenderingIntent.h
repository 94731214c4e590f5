// Rendering intents as the PDF library hands them to the colour engine.
#pragma once

class GfxState;
class Stream;

namespace folivex::engine {

// The colour engine's intent for an intent's name: relative colorimetric
// for any other name or none, as the PDF library reads them.
int colourEngineIntentNamed(const char* name);

// The intent an image's colour space is read at: the image's own /Intent,
// else the graphics state's.
int imageColourEngineIntent(GfxState& state, Stream* stream);

}  // namespace folivex::engine
