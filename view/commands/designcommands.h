// The design commands of the design view: bending the design's stitches into
// the fan of a cap trapezium, the design's start point and the block head
// state the edit menu asks for.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewDesignCommands : public CViewCommandTarget {
public:
    explicit CViewDesignCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewDesignCommands(const CViewDesignCommands&) = delete;
    CViewDesignCommands& operator=(const CViewDesignCommands&) = delete;

    // Cap conversion (33116): needs a cap trapezium as the current object.
    void OnConvertToCapEmbroidery();
    // The design's start point, and the design frame's handle within 5 px
    // of it while key points are shown (1-9, 0 none).
    void SetDesignStartPoint(int x, int y);
    // No block head exists in a design: FALSE, hasOne 0.
    BOOL GetBlockHeadState(int& hasOne) const;
    // Command 32771: the design information dialog of the view's document.
    void OnDesignInfo();

    DECLARE_MESSAGE_MAP()
};
