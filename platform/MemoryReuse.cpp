#include "platform/MemoryReuse.h"

#include <malloc.h>

namespace folivex::platform {

namespace {

// Blocks up to this size come from the allocator's heaps rather than maps
// of their own (the most the allocator allows); free memory at a heap's
// top is given back only beyond the trim size.
constexpr int LargestHeapBlock = 32 << 20;
constexpr int KeptAtHeapTop = 128 << 20;

}  // namespace

void keepFreedPageMemory() {
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, KeptAtHeapTop);
}

}  // namespace folivex::platform
