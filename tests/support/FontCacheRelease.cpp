// This test program hands cairo's and fontconfig's face caches back at its
// end so that leak checks see only real leaks.
#include "platform/FontCaches.h"

#include <gtest/gtest.h>

namespace {

class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override { folivex::platform::releaseFontCaches(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace
