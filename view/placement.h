// What a placement tool is about to put into the design: a list of objects,
// a whole design read from a file, or a merge tape, with the rectangles the
// tool shows while the user places it.
#pragma once
#include <memory>

#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CDrawingDoc;

struct PendingPlacement {
    PendingPlacement();
    ~PendingPlacement();
    PendingPlacement(const PendingPlacement&) = delete;
    PendingPlacement& operator=(const PendingPlacement&) = delete;

    // Deletes every pending source.
    void Clear();
    void ClearObjects();

    CObList objects;                       // owned
    std::unique_ptr<CDrawingDoc> design;   // a design whose layers are to be merged
    std::unique_ptr<CObject> tape;         // a merge tape
    RECT sourceRect = {0, 0, 0, 0};        // design units, where the sources stand now
    RECT placedRect = {0, 0, 0, 0};        // design units, where the tool shows them
};
