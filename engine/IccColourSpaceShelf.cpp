#include "engine/IccColourSpaceShelf.h"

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

}  // namespace

struct IccColourSpaceShelf::Kept {
    Ref profile;
    int intent;
    std::unique_ptr<GfxColorSpace> space;  // a copy: it shares the library's built transforms
};

IccColourSpaceShelf::IccColourSpaceShelf() = default;
IccColourSpaceShelf::~IccColourSpaceShelf() = default;

void IccColourSpaceShelf::keep(GfxColorSpace* space, int intent) {
    if (space == nullptr || space->getMode() != csICCBased) return;
    Ref profile = static_cast<GfxICCBasedColorSpace*>(space)->getRef();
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
    // Put last the one to be found first.
    std::vector<const Kept*> chosen;
    for (const Kept& kept : kept_)
        if (kept.intent == intent && chosen.size() < CacheSize) chosen.push_back(&kept);
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        device.getIccColorSpaceCache()->put((*it)->profile,
                                            static_cast<GfxICCBasedColorSpace*>((*it)->space->copy()));
}

}  // namespace folivex::engine
