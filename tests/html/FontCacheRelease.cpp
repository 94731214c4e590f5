// cairo and fontconfig keep the faces they found for the whole process;
// this test program hands them back at its end so that leak checks see
// only real leaks.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace
