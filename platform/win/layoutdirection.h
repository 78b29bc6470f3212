// The direction windows lay out in: right to left for languages written that
// way (Arabic), left to right otherwise.
#pragma once

namespace stitchora::win {
void SetLayoutRightToLeft(bool rightToLeft);
bool IsLayoutRightToLeft();
}  // namespace stitchora::win
