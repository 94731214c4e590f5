#include "engine/ProfileTransforms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace folivex::engine {

namespace {

using ProfileDigest = std::array<cmsUInt8Number, 16>;

// What makes two transforms the same: the profiles' content, the sample
// layout and the intent.
struct TransformKey {
    ProfileDigest source{};
    ProfileDigest display{};  // all zero for the built-in sRGB profile
    bool builtInDisplay = false;
    int components = 0;
    int intent = 0;

    bool operator==(const TransformKey&) const = default;
};

// The digest of a profile's content: the engine's MD5 of the profile as
// written out, header ID fields zeroed, whatever ID the file claims (the
// engine stores it in the profile's header, which nothing else reads).
// Writing a profile out costs more the larger it is, so a thread remembers
// the digests of the last profile objects it met while they live.
class ProfileDigests {
public:
    bool digestOf(const SharedProfile& profile, ProfileDigest& digest) {
        auto known = std::find_if(known_.begin(), known_.end(),
                                  [&](const Known& k) { return !k.profile.expired() && k.profile.lock() == profile; });
        if (known != known_.end()) {
            digest = known->digest;
            return true;
        }
        if (!cmsMD5computeID(profile.get())) return false;
        cmsGetHeaderProfileID(profile.get(), digest.data());
        if (known_.size() == MaxKnown) known_.pop_back();
        known_.insert(known_.begin(), Known{profile, digest});
        return true;
    }

private:
    static constexpr size_t MaxKnown = 8;

    struct Known {
        std::weak_ptr<void>
            profile;  // expired once the library closes it, so a new one at its address is not taken for it
        ProfileDigest digest;
    };

    std::vector<Known> known_;
};

// A thread's transforms, the most recently used first. Documents seldom
// carry more than a few profiles; the bound keeps a long-lived thread's
// memory from growing with every file it converts.
class ThreadTransforms {
public:
    SharedTransform find(const TransformKey& key, cmsHPROFILE source, cmsHPROFILE display) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
        if (found != entries_.end()) {
            std::rotate(entries_.begin(), found, found + 1);
            return entries_.front().transform;
        }
        if (entries_.size() == MaxEntries) entries_.pop_back();
        // A transform the engine cannot build is remembered as such, so it
        // is not attempted again for every image.
        cmsHTRANSFORM built =
            cmsCreateTransform(source, cmsUInt32Number(CHANNELS_SH(key.components) | BYTES_SH(1)), display, TYPE_RGB_8,
                               cmsUInt32Number(key.intent), cmsFLAGS_BLACKPOINTCOMPENSATION);
        SharedTransform shared;
        if (built) shared = SharedTransform(built, [](void* transform) { cmsDeleteTransform(transform); });
        entries_.insert(entries_.begin(), Entry{key, shared});
        return shared;
    }

private:
    static constexpr size_t MaxEntries = 8;

    struct Entry {
        TransformKey key;
        SharedTransform transform;  // null: the engine could not build it
    };

    std::vector<Entry> entries_;
};

}  // namespace

SharedTransform threadRgbTransform(const SharedProfile& source, int components, const SharedProfile& display,
                                   bool displayIsBuiltInSrgb, int intent) {
    if (!source || !display || components < 1 || components > 4) return nullptr;
    thread_local ProfileDigests digests;
    TransformKey key;
    key.components = components;
    key.intent = intent;
    key.builtInDisplay = displayIsBuiltInSrgb;
    if (!digests.digestOf(source, key.source)) return nullptr;
    if (!displayIsBuiltInSrgb && !digests.digestOf(display, key.display)) return nullptr;
    thread_local ThreadTransforms transforms;
    return transforms.find(key, source.get(), display.get());
}

}  // namespace folivex::engine
