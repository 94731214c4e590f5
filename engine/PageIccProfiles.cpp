/*
 * Gathers references to the ICC profile streams a page's resources lead to, and builds a string by
 * which two such profiles can be compared. The collector takes the resource dictionary's own
 * colour spaces first, then its images and forms, calling itself for the resources of a form. The
 * list of profiles, the set of visited objects and the count of objects looked at are shared by
 * the whole recursion, so the limits hold for the page and not for each form.
 */
#include "engine/PageIccProfiles.h"

#include <poppler/Dict.h>
#include <poppler/Stream.h>
#include <poppler/XRef.h>

#include <algorithm>
#include <set>

namespace folivex::engine {

namespace {

// Profiles larger than this are not compared.
constexpr int LargestProfile = 1 << 20;
// How deep forms inside forms are looked into, and how many images and
// forms a page's resources are looked at: a page of thousands costs no
// more than a few dozen fetches.
constexpr int DeepestForm = 4;
constexpr size_t MostXObjects = 64;

// Made for one walk: take() moves the list out, so it is called last.
class ProfileCollector {
public:
    explicit ProfileCollector(size_t most) : most_(most) {}

    // The colour spaces of `resources` and of the images and forms they
    // name, forms `depth` deep.
    void addResources(Dict* resources, int depth) {
        addResourceSpaces(resources);
        addXObjectSpaces(resources, depth);
    }

    std::vector<Ref> take() { return std::move(refs_); }

private:
    // A colour space: [/ICCBased ref], or a name or object leading to one.
    void addSpace(const Object& space, Dict* resources) {
        // A name is resolved through the ColorSpace resources once. The second call gets no
        // resources, so a name that leads to another name ends there instead of going round in a
        // circle.
        if (space.isName() && resources != nullptr) {
            Object spaces = resources->lookup("ColorSpace");
            if (spaces.isDict()) addSpace(spaces.dictLookup(space.getName()), nullptr);
            return;
        }
        if (!space.isArray() || space.arrayGetLength() < 2) return;
        Object family = space.arrayGet(0);
        // Read without following the reference, because the reference itself is what gets
        // collected; the family name before it may be resolved.
        const Object& profile = space.arrayGetNF(1);
        if (family.isName("ICCBased") && profile.isRef()) add(profile.getRef());
    }

    void addResourceSpaces(Dict* resources) {
        Object spaces = resources->lookup("ColorSpace");
        if (!spaces.isDict()) return;
        for (int i = 0; i < spaces.dictGetLength(); ++i) addSpace(spaces.dictGetVal(i), nullptr);
    }

    void addXObjectSpaces(Dict* resources, int depth) {
        Object xobjects = resources->lookup("XObject");
        if (!xobjects.isDict()) return;
        for (int i = 0; i < xobjects.dictGetLength() && !full() && looked_ < MostXObjects; ++i) {
            const Object& ref = xobjects.dictGetValNF(i);
            // Skipping comes before counting and fetching: an image used twice costs one look, and
            // a form that names itself is not entered again.
            if (ref.isRef() && !visited_.insert(ref.getRef()).second) continue;
            ++looked_;
            Object xobject = xobjects.dictGetVal(i);
            if (!xobject.isStream()) continue;
            Dict* dict = xobject.streamGetDict();
            Object subtype = dict->lookup("Subtype");
            if (subtype.isName("Image")) {
                // An image may name a space defined in the resources that list the image, so those
                // are passed along.
                addSpace(dict->lookup("ColorSpace"), resources);
            } else if (subtype.isName("Form") && depth < DeepestForm) {
                // A form without its own Resources dictionary adds nothing.
                Object formResources = dict->lookup("Resources");
                if (formResources.isDict()) addResources(formResources.getDict(), depth + 1);
            }
        }
    }

    bool full() const { return refs_.size() >= most_; }

    void add(Ref ref) {
        if (!full() && std::find(refs_.begin(), refs_.end(), ref) == refs_.end()) refs_.push_back(ref);
    }

    const size_t most_;
    std::vector<Ref> refs_;
    std::set<Ref> visited_;  // XObjects looked into
    size_t looked_ = 0;
};

// Entries that are not numbers count as 0. [0 1] gives "0.000000 1.000000 ", and a missing array
// gives empty text.
std::string numbersOf(const Object& array) {
    std::string text;
    if (!array.isArray()) return text;
    for (int i = 0; i < array.arrayGetLength(); ++i)
        text += std::to_string(array.arrayGet(i).getNumWithDefaultValue(0)) + ' ';
    return text;
}

}  // namespace

std::vector<Ref> iccProfilesOf(Dict* resources, size_t most) {
    if (resources == nullptr || most == 0) return {};
    ProfileCollector collector(most);
    collector.addResources(resources, 0);
    return collector.take();
}

std::string iccColourSpaceSameness(Ref profile, XRef& xref) {
    Object stream = xref.fetch(profile);
    if (!stream.isStream()) return {};
    Dict* dict = stream.streamGetDict();
    Object components = dict->lookup("N");
    Object alternate = dict->lookup("Alternate");
    if (!components.isInt() || !(alternate.isNull() || alternate.isName())) return {};
    // The one byte beyond the limit tells a profile of exactly 1048576 bytes, which is still
    // compared, from a longer one, which is not.
    std::vector<unsigned char> bytes(size_t(LargestProfile) + 1);
    Stream* data = stream.getStream();
    data->reset();
    int read = data->doGetChars(int(bytes.size()), bytes.data());
    data->close();
    if (read <= 0 || read > LargestProfile) return {};
    bytes.resize(size_t(read));
    // With N 3, alternate DeviceRGB and no Range the text before the profile's bytes is
    // "3|DeviceRGB||".
    std::string sameness = std::to_string(components.getInt()) + '|' + (alternate.isName() ? alternate.getName() : "") +
                           '|' + numbersOf(dict->lookup("Range")) + '|';
    sameness.append(bytes.begin(), bytes.end());
    return sameness;
}

}  // namespace folivex::engine
