// How the process's allocator treats the large blocks a page needs
// (rasters, scanlines, compressed images, decoded images).
#pragma once

namespace folivex::platform {

// Keeps freed blocks of up to a page raster's size for the next page
// instead of returning them to the system: memory that is given back is
// faulted in again, page by page, when the next page asks for it, and on
// image-heavy documents that cost more than the drawing. The process keeps
// what its largest page needed. Called once at start-up.
void keepFreedPageMemory();

}  // namespace folivex::platform
