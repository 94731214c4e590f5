// Sets up the process-wide PDF library state once for a test program.
// Including this header from any test file of a program registers it.
#pragma once

#include "platform/ProcessState.h"

#include <gtest/gtest.h>

#include <memory>

namespace folivex::testing {

class LibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { state_ = std::make_unique<platform::ProcessState>(); }
    void TearDown() override { state_.reset(); }

private:
    std::unique_ptr<platform::ProcessState> state_;
};

inline ::testing::Environment* const libraryEnvironment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

}  // namespace folivex::testing
