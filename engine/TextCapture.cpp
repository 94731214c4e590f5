#include "engine/TextCapture.h"

namespace folivex::engine {

// Text capture arrives with its own change; until then glyphs record nothing.
TextCapture::TextCapture() = default;
TextCapture::~TextCapture() = default;
void TextCapture::startDocument(XRef*) {}
void TextCapture::startPage() {}
void TextCapture::updateFont(GfxState*) {}
void TextCapture::drawChar(PageContent*, GfxState*, double, double, double, double, double, double, const Unicode*,
                           int) {}
void TextCapture::beginMarkedContent(const char*, Dict*) {}
void TextCapture::endMarkedContent() {}

}  // namespace folivex::engine
