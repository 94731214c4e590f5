#include "engine/IccColourSpaceShelf.h"

#include "engine/PageIccProfiles.h"
#include "engine/RenderingIntent.h"

#include <poppler/GfxState.h>
#include <poppler/OutputDev.h>

#include <algorithm>

namespace folivex::engine {

namespace {

// A handful of profiles a document is the rule; the bound keeps a long
// run's memory flat.
constexpr size_t MostKept = 16;
// What the library's cache holds.
constexpr size_t CacheSize = 5;
// Profile objects whose content is remembered, and the bytes kept for it.
constexpr size_t MostCompared = 64;
constexpr size_t MostComparedBytes = size_t(8) << 20;

bool isIccBased(const GfxColorSpace* space) { return space != nullptr && space->getMode() == csICCBased; }

}  // namespace

struct IccColourSpaceShelf::Kept {
    Ref profile;
    int intent;
    std::unique_ptr<GfxColorSpace> space;  // a copy: it shares the library's built transforms
};

IccColourSpaceShelf::IccColourSpaceShelf() = default;
IccColourSpaceShelf::~IccColourSpaceShelf() = default;

void IccColourSpaceShelf::startPage(Dict* resources, XRef& xref) {
    offered_ = -1;
    pageProfiles_.clear();
    if (kept_.empty()) return;
    pageProfiles_ = iccProfilesOf(resources, CacheSize);
    for (Ref profile : pageProfiles_) {
        if (sameAs_.count(profile) || sameAs_.size() >= MostCompared) continue;
        std::string sameness = iccColourSpaceSameness(profile, xref);
        Ref first = profile;
        if (auto known = firstWith_.find(sameness); known != firstWith_.end()) {
            first = known->second;
        } else if (!sameness.empty() && comparedBytes_ + sameness.size() <= MostComparedBytes) {
            comparedBytes_ += sameness.size();
            firstWith_.emplace(std::move(sameness), profile);
        }
        sameAs_.emplace(profile, first);
    }
}

Ref IccColourSpaceShelf::sameAs(Ref profile) const {
    auto found = sameAs_.find(profile);
    return found == sameAs_.end() ? profile : found->second;
}

const IccColourSpaceShelf::Kept* IccColourSpaceShelf::find(Ref profile, int intent) const {
    for (const Kept& kept : kept_)
        if (kept.profile == profile && kept.intent == intent) return &kept;
    return nullptr;
}

void IccColourSpaceShelf::keep(GfxColorSpace* space, GfxState& state) {
    if (isIccBased(space)) keep(space, state.getCmsRenderingIntent());
}

void IccColourSpaceShelf::keepImage(GfxImageColorMap* map, GfxState& state, Stream* stream) {
    GfxColorSpace* space = map != nullptr ? map->getColorSpace() : nullptr;
    if (isIccBased(space)) keep(space, imageColourEngineIntent(state, stream));
}

void IccColourSpaceShelf::keep(GfxColorSpace* space, int intent) {
    Ref profile = sameAs(static_cast<GfxICCBasedColorSpace*>(space)->getRef());
    if (profile == Ref::INVALID()) return;
    // Read at another intent than the one offered: the library's cache may
    // now lead with it.
    if (intent != offered_) offered_ = -1;
    if (const Kept* kept = find(profile, intent)) {
        auto found = kept_.begin() + (kept - kept_.data());
        std::rotate(kept_.begin(), found, found + 1);
        return;
    }
    if (kept_.size() == MostKept) kept_.pop_back();
    kept_.insert(kept_.begin(), Kept{profile, intent, std::unique_ptr<GfxColorSpace>(space->copy())});
}

void IccColourSpaceShelf::offer(OutputDev& device, GfxState& state) {
    if (kept_.empty()) return;
    int intent = state.getCmsRenderingIntent();
    if (intent == offered_) return;
    offered_ = intent;
    // The page's profiles under the page's objects first, then the others
    // kept for the intent; put last the one to be found first.
    std::vector<std::pair<Ref, const Kept*>> chosen;
    for (Ref profile : pageProfiles_)
        if (const Kept* kept = find(sameAs(profile), intent)) chosen.emplace_back(profile, kept);
    for (const Kept& kept : kept_) {
        if (chosen.size() >= CacheSize) break;
        bool given = std::any_of(chosen.begin(), chosen.end(), [&](const auto& c) { return c.second == &kept; });
        if (kept.intent == intent && !given) chosen.emplace_back(kept.profile, &kept);
    }
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        device.getIccColorSpaceCache()->put(it->first, static_cast<GfxICCBasedColorSpace*>(it->second->space->copy()));
}

}  // namespace folivex::engine
