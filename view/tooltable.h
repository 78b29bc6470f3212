// CToolTable: the current tool's part of the view. The view asks it to draw
// the objects a tool has under construction as the last overlay of a paint;
// the drawing tools fill it in, the plain table draws nothing.
#pragma once

class CDC;
class CDrawingView;

class CToolTable {
public:
    virtual ~CToolTable() = default;
    // Draws (XOR) the tool objects under construction into the window.
    virtual void DrawToolObjects(CDrawingView& /*view*/, CDC* /*dc*/) {}
};
