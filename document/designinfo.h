// The design-information record of the information dialogs, previews, design
// exchange, disk export and printing. Only its statistics part, which the
// stitch containers add their points to, is declared so far.
#pragma once
#include "platform/base/rect.h"

struct DesignStatistics {
    // Extent of the counted stitch and jump points; four zeros: none yet.
    RECT rcStitch = {0, 0, 0, 0};
    // Markers that the counting clears: any counted point, a jump, a trim.
    int bNoPointYet = 1;
    int bNoJumpYet = 1;
    int bNoTrimYet = 1;
};

struct DesignInfo {
    DesignStatistics stats;
};
