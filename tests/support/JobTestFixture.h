// A test that runs conversion jobs: the PDF library set up once, a desktop
// trash of its own (were anything put in one, it would show there, not in
// the person's own), and the build folder as the program's folder, where
// the navigation pictures and config.ini are found.
#pragma once

#include "platform/AppFolders.h"
#include "platform/ProcessState.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace folivex::test {

class JobTestFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static platform::ProcessState processState;
        static ScratchFolder trashHome;
        setenv("XDG_DATA_HOME", trashHome.path().c_str(), 1);
    }
    void SetUp() override { platform::overrideExecutableFolder(FOLIVEX_BINARY_DIR); }
    void TearDown() override { platform::overrideExecutableFolder(""); }
};

}  // namespace folivex::test
