/*
 * Converts a view's display switches between the stored word order and named fields, using one
 * member-pointer table for both directions. The defaults are laid out as words and pass through
 * the same conversion, so they follow that order too. Fields outside the words are then set
 * directly.
 */
#include "foundation/viewswitches.h"

#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "view/drawcontext.h"

namespace {

// The fields of s1..s14 in the stored order (s0 is stored inverted).
using SwitchField = int DisplaySwitches::*;
// Position is the stored index, so reordering entries would load saved values into the wrong
// fields. Entry 0 is null and must not be dereferenced; both loops start at 1.
constexpr SwitchField kWordFields[kViewSwitchWords] = {
    nullptr,
    &DisplaySwitches::showStitchPoints,
    &DisplaySwitches::stitchMarkStyle,
    &DisplaySwitches::showJumpPoints,
    &DisplaySwitches::showCodeSymbols,
    &DisplaySwitches::showLinkLines,
    &DisplaySwitches::showOutlines,
    &DisplaySwitches::shadedPicture,
    &DisplaySwitches::threadDisplay,
    &DisplaySwitches::slowDisplay,
    &DisplaySwitches::monoDisplay,
    &DisplaySwitches::showStartPoint,
    &DisplaySwitches::showBorerPoints,
    &DisplaySwitches::showBorerLinks,
    &DisplaySwitches::repeatDisplay,
};

}  // namespace

void ApplyViewDefaults(DisplaySwitches& s) {
    static constexpr int kDefaults[kViewSwitchWords] = {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    int words[kViewSwitchWords];
    for (int i = 0; i < kViewSwitchWords; ++i) words[i] = kDefaults[i];
    // Replaces the table's last 0 with the user's option.
    words[14] = g_initSettings.bDrawDuplication;
    ViewSwitchesFromWords(s, words);
    for (BYTE& state : s.colourStates) state = 0;
    s.slowDelay = g_embroiderySysParams.SlowVelocity;
    s.stitchesOnly = 0;
    s.pictureMerge = 0;
}

void ViewSwitchesToWords(const DisplaySwitches& s, int words[kViewSwitchWords]) {
    words[0] = s.stitchesHidden ? 0 : 1;
    for (int i = 1; i < kViewSwitchWords; ++i) words[i] = s.*kWordFields[i];
}

void ViewSwitchesFromWords(DisplaySwitches& s, const int words[kViewSwitchWords]) {
    // Word 0 is reduced to a flag: a stored 5 gives stitchesHidden 0 and is written back as 1. The
    // other words are copied unchanged.
    s.stitchesHidden = words[0] ? 0 : 1;
    for (int i = 1; i < kViewSwitchWords; ++i) s.*kWordFields[i] = words[i];
}
