// What a placement tool is about to put into the design.
#include "view/placement.h"

#include "document/drawingdoc.h"

PendingPlacement::PendingPlacement() = default;
PendingPlacement::~PendingPlacement() { Clear(); }

void PendingPlacement::ClearObjects() {
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}

void PendingPlacement::Clear() {
    ClearObjects();
    design.reset();
    tape.reset();
    sourceRect = placedRect = RECT{0, 0, 0, 0};
}
