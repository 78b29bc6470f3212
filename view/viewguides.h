// CViewGuides: the view's part in guide lines and layers: hit-testing the
// guide lines, the double click on the page outline or a guide line, and
// which layer is current. It keeps nothing of its own: the lines and layers
// are the document's.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDrawingView;
class CGuideLine;

class CViewGuides {
public:
    explicit CViewGuides(CDrawingView& view) : m_view(view) {}
    CViewGuides(const CViewGuides&) = delete;
    CViewGuides& operator=(const CViewGuides&) = delete;

    // The first guide line hit at a client point, in list order, with its
    // hit part and cursor code; -1, null and 0 when none is hit or the
    // guide-line layer is hidden, locked or empty.
    int HitTestGuideLines(POINT client, CGuideLine*& line, int& code);
    // A double click near the page outline asks for the page setup, one on a
    // guide line for the guide-line settings; 1 when a command was sent.
    int PageOrGuideDoubleClick(POINT client);
    // Makes the layer at index current; flag 1 also refreshes the main
    // frame's layers dialog.
    int SetActiveLayer(int index, int flag);
    // The last layer becomes current while no tool operation, text editing
    // or capture is under way; 1 when it did.
    int SelectLastLayerIfIdle();
    // The next (or previous) layer that is neither the grid nor the
    // guide-line layer becomes current; nothing past either end.
    void StepCurrentLayer(int forward);

private:
    CDrawingView& m_view;
};
