// The memory a page record holds, as the page budget counts it: the record
// and what it owns, near enough to tell a page of ordinary size from one
// that grows without end.
#pragma once

#include "engine/PageContent.h"

#include <cstddef>

namespace folivex::engine {

size_t recordBytes(const PageElement& element);

}  // namespace folivex::engine
