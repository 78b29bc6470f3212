// The view's display words: the defaults of a new view and the one mapping
// between the stored order s0..s14 (the view's record in the design file and
// the view-settings record) and the named fields of DisplaySwitches.
#pragma once

struct DisplaySwitches;

constexpr int kViewSwitchWords = 15;

// The values a view sets when it is created, after InitAttrFlags: stitches,
// needle points (cross), jumps, function codes, connection lines, start
// point, holes and hole connections shown; outline, simulated display and
// punching, slow and per-colour display off; the repeat display from the
// option "重复显示花版"; every colour state 0; the slow delay from
// SlowVelocity; stitches-only and picture merge off.
void ApplyViewDefaults(DisplaySwitches& switches);

// s0..s14 in the stored order; s0 is "show stitches", the inverse of
// stitchesHidden.
void ViewSwitchesToWords(const DisplaySwitches& switches, int words[kViewSwitchWords]);
void ViewSwitchesFromWords(DisplaySwitches& switches, const int words[kViewSwitchWords]);
