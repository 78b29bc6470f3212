// The records the tools keep in the view: one drag or rubber band
// (TrackState) and the snapped point of the current message (SnapState).
#pragma once
#include "document/objectposlist.h"
#include "platform/base/wintypes.h"

// One mouse drag or rubber band. The view holds one for the drawing tools and
// one for the navigation tools.
struct TrackState {
    int mode = 0;              // key-state flags of the press that started the drag; 0 when reset
    double zoomAtStart = 0.0;  // the document's zoom when the drag began
    int tracking = 0;          // 1 while the rubber node follows the mouse
    int released = 0;          // the button went up after the first press
    int shown = 0;             // the band or the object being drawn is on the screen
    POINT anchorWindow = {0, 0};
    POINT previousWindow = {0, 0};
    POINT currentWindow = {0, 0};
    POINT anchorDesign = {0, 0};
    POINT previousDesign = {0, 0};
    POINT currentDesign = {0, 0};
    ObjectPos startObject;    // the document's current object at the start
    ObjectPos currentObject;  // and now
    int spare[2] = {0, 0};
    // Parameters of the step-and-repeat and modify drags.
    int repeat[4] = {1, 2, 2, 4};
    double repeatSetting = 0.0;
};

// The snapped point of the current left press, right press or mouse move:
// filled before the tool's handler, cleared after it.
struct SnapState {
    int snapped = 0;           // the message point has a snapped point
    int hold = 0;              // move the pointer onto the snapped point of this press
    POINT design = {0, 0};     // design units
    POINT window = {0, 0};     // window pixels
};
