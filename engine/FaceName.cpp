#include "engine/FaceName.h"

#include <algorithm>
#include <ostream>

namespace folivex::engine {

const std::string FaceName::empty_;

FaceName::FaceName(std::string name) {
    if (!name.empty()) name_ = std::make_shared<const std::string>(std::move(name));
}

size_t FaceName::countedBytes() const {
    // A string keeps up to 15 bytes in place and counts that room as its capacity.
    constexpr size_t InPlaceBytes = 15;
    return std::max(size(), InPlaceBytes);
}

std::ostream& operator<<(std::ostream& out, const FaceName& name) { return out << name.str(); }

}  // namespace folivex::engine
