// Writes a document's outline to "outlines.txt", one line per item.
#pragma once

#include <cstdint>

class PDFDoc;

namespace folivex::engine {

// 1 when the file was written with at least one item, its path then copied
// into buffer (cut to fit); 0 otherwise (also for a null buffer or size <= 0).
int32_t exportOutline(PDFDoc* document, char* buffer, int32_t size);

}  // namespace folivex::engine
