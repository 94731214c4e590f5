#include "engine/OutlineExport.h"

namespace folivex::engine {

// The outline export arrives with its own change; until then nothing is written.
int32_t exportOutline(PDFDoc*, char*, int32_t) { return 0; }

}  // namespace folivex::engine
