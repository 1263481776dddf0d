#pragma once
// Where a text sits in its box, or which point of an on-screen label's box sits at its position. Rows top to
// bottom, columns left to right, numbered as the templates store them.
#include "platform/records/Record.h"

namespace vorn::platform {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
VORN_ENUM_RANGE(TextAnchor, 0, 8)

}  // namespace vorn::platform

namespace vorn {
using platform::TextAnchor;
}  // namespace vorn
