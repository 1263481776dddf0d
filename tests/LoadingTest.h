#pragma once
// A test that loads designer data from files it writes into a temporary content folder of its own.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/records/LoadReport.h"
#include "platform/resources/Resources.h"

namespace vorn::testing {

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::Reset();
        platform::Resources::SetRoot(dir.path());
    }
    void TearDown() override { platform::Resources::Reset(); }

    TempDir dir;
    platform::CapturedLog log;
    platform::LoadReport report;
};

}  // namespace vorn::testing
