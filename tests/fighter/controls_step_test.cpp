#include <gtest/gtest.h>

#include "FighterFixture.h"

namespace vorn {
namespace {

TEST(FighterFixtureBuild, ThePairIsBuiltFromTheShippedContent) {
    testing::FighterFixture f;
    ASSERT_TRUE(f.kira && f.doran);
    f.LaunchAndStep();
    ASSERT_TRUE(f.p1() && f.p2());
}

}  // namespace
}  // namespace vorn
