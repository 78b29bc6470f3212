// The drawing frame that every simple shape runs before it draws itself:
// the gates (simulated display, node editing, drawability), the copy-table
// pass and the repeat display of the machine's other heads or needles, and
// the node marks they share.
#pragma once
#include <functional>

#include "foundation/records_header.h"
#include "platform/base/rect.h"

class CDC;
class CPen;
struct DrawContext;

namespace shape {

// How the frame moves the shape for a copy (by an offset) and draws it.
struct DrawCallbacks {
    std::function<void(int dx, int dy)> moveBy;
    std::function<void()> draw;
};

// Runs the gates and the two passes. True when the caller goes on to draw
// the shape at its own place (the bounds are visible in the context). The
// shape is always moved back and the switches restored, also when a nested
// draw throws.
bool RunDrawFrame(DrawContext* ctx, const DrawObjectHeader& header, const ObjectStyle& style, int nodeEdit,
                  const DrawCallbacks& callbacks);

// A design point in window coordinates, by the context's scroll switch.
POINT ToWindow(const DrawContext& ctx, POINT p);

// The node marks of node editing, drawn in XOR with a pen chosen by the
// caller, so that drawing them twice removes them.
class XorMarks {
public:
    XorMarks(DrawContext& ctx, CPen* pen);
    ~XorMarks();
    XorMarks(const XorMarks&) = delete;
    XorMarks& operator=(const XorMarks&) = delete;

    // An axis-aligned square of half size h at a window point, filled with the
    // selected-node brush when selected, hollow otherwise.
    void Square(POINT w, int h, bool selected);
    // The node mark of a design point for the given point code (0 notched
    // square, 1 circle, 2 circle with a bar).
    void NodeMark(POINT design, int code, bool selected);
    // A four-corner mark turned by angle (kinds as DrawRotatedMarker).
    void Rotated(POINT w, int h, int kind, double angle, bool selected);
    // A closed polygon: outlined, or filled with the selected brush.
    void Outline(const POINT* pts, int n, bool selected);

private:
    DrawContext& m_ctx;
    CDC* m_dc;
    int m_oldRop = 0;
    CPen* m_oldPen = nullptr;
};

}  // namespace shape
