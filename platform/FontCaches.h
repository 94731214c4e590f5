// cairo and fontconfig keep every face they looked up until the process
// ends. Handing them back once all drawing is done lets leak checkers see
// only real leaks.
#pragma once

namespace folivex::platform {

// Call only when nothing will draw text again in this process.
void releaseFontCaches();

}  // namespace folivex::platform
