// What the drawing tools share as they create and move objects in a view:
// handing a finished object to the document as one undo step, the
// 45-degree reduction of drag offsets, and the outline copies drawn as the
// rubber band of objects being moved or transformed.
#pragma once
#include "platform/base/rect.h"

class CDrawingView;
class CObject;
struct AffineMatrix;
struct DrawContext;

class CCreateHelpers {
public:
    explicit CCreateHelpers(CDrawingView& view) : m_view(view) {}

    // A finished vector object of a drawing tool into the current layer with
    // the current thread colour, as one undo step "创建", drawn at once.
    // checkEmpty refuses an object below 1 design unit in both directions.
    // 1 when inserted; slot is null afterwards either way (the object
    // belongs to the document or was deleted).
    int InsertNewObject(CObject*& slot, int checkEmpty);
    // The drag offset reduced to the nearest multiple of 45 degrees; the
    // diagonals take their length from the horizontal difference.
    static POINT SnapOffsetTo45Degrees(int x0, int y0, int x1, int y1);
    // Outline copies of the objects being moved or transformed (mode 0 the
    // selection, 1 the marked stitches' range group, 2 the step-and-repeat
    // unit in the object clipboard) and the clones drawn as their rubber
    // band; the view's two arrays own them.
    void BeginOutlinePreview(int mode);
    void MoveOutlinePreview(int dx, int dy);
    void TransformOutlinePreview(const AffineMatrix& matrix);
    // Draws the clones; their last index (-1 when there are none).
    int DrawOutlinePreview(DrawContext& ctx);
    int DeleteTemporaryObjects();

private:
    CDrawingView& m_view;
};
