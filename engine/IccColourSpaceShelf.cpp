#include "engine/IccColourSpaceShelf.h"

#include "engine/PageIccProfiles.h"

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
// Profile objects whose content is remembered.
constexpr size_t MostCompared = 64;

}  // namespace

struct IccColourSpaceShelf::Kept {
    Ref profile;
    int intent;
    std::unique_ptr<GfxColorSpace> space;  // a copy: it shares the library's built transforms
};

IccColourSpaceShelf::IccColourSpaceShelf() = default;
IccColourSpaceShelf::~IccColourSpaceShelf() = default;

void IccColourSpaceShelf::startPage(Dict* resources, XRef& xref) {
    pageProfiles_ = iccProfilesOf(resources, CacheSize);
    for (Ref profile : pageProfiles_) {
        if (sameAs_.count(profile) || sameAs_.size() >= MostCompared) continue;
        std::string sameness = iccColourSpaceSameness(profile, xref);
        Ref first = profile;
        if (!sameness.empty()) first = firstWith_.try_emplace(std::move(sameness), profile).first->second;
        sameAs_.emplace(profile, first);
    }
    offered_ = -1;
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

void IccColourSpaceShelf::keep(GfxColorSpace* space, int intent) {
    if (space == nullptr || space->getMode() != csICCBased) return;
    Ref profile = sameAs(static_cast<GfxICCBasedColorSpace*>(space)->getRef());
    if (profile == Ref::INVALID()) return;
    // Read at another intent than the one offered: the library's cache may
    // now lead with it.
    if (intent != offered_) offered_ = -1;
    auto same = [&](const Kept& kept) { return kept.profile == profile && kept.intent == intent; };
    if (auto found = std::find_if(kept_.begin(), kept_.end(), same); found != kept_.end()) {
        std::rotate(kept_.begin(), found, found + 1);
        return;
    }
    if (kept_.size() == MostKept) kept_.pop_back();
    kept_.insert(kept_.begin(), Kept{profile, intent, std::unique_ptr<GfxColorSpace>(space->copy())});
}

void IccColourSpaceShelf::offer(OutputDev& device, int intent) {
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
