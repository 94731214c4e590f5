// The ICC profile objects a page's colour spaces name, read from its
// resources before the page is drawn: the colour spaces of its resource
// dictionary and of its images. Two objects with the same profile, number
// of components, alternate space and ranges make the same colour space;
// documents written page by page often repeat one profile under a new
// object on every page.
#pragma once

#include <poppler/Object.h>

#include <cstddef>
#include <string>
#include <vector>

class Dict;
class XRef;

namespace folivex::engine {

// At most `most` profile objects, in the order the resources name them,
// each once; a page with many images and forms is looked at in part.
std::vector<Ref> iccProfilesOf(Dict* resources, size_t most);

// What the colour space of the profile object `profile` is made of: equal
// for objects that make the same colour space. Empty when that cannot be
// told: an alternate space other than a plain name, a profile that cannot
// be read or is too large to compare.
std::string iccColourSpaceSameness(Ref profile, XRef& xref);

}  // namespace folivex::engine
