// The snapped point of the current message, as the view keeps it for its
// tools (SnapState).
#pragma once
#include "document/objectposlist.h"
#include "platform/base/wintypes.h"

// The snapped point of the current left press, right press or mouse move:
// filled before the tool's handler, cleared after it.
struct SnapState {
    int snapped = 0;           // the message point has a snapped point
    int hold = 0;              // move the pointer onto the snapped point of this press
    POINT design = {0, 0};     // design units
    POINT window = {0, 0};     // window pixels
};
