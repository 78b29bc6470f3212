// The special-shape tool's preview.
#include <memory>

#include "foundation/colors.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/shapedraw.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/drawcontext.h"

void CSpecialShape::Draw(DrawContext* ctx) {
    // A hidden overlay must stay hidden: the tool's next XOR draw would
    // otherwise put the preview on instead of taking it off.
    if (!ctx || ctx->bToolOverlayHidden || m_nPointCount <= 0) return;
    CGroup* construction = nullptr;
    std::unique_ptr<CObject> figure(BuildFigure(&construction, 1));
    std::unique_ptr<CGroup> lines(construction);
    if (figure) {
        SetObjectColor(figure.get(), m_color, m_nColorIndex);
        SetObjectEditing(figure.get(), 1, nullptr);
        DrawObject(figure.get(), ctx);
    }
    if (lines) {
        SetObjectColor(lines.get(), InvertColor(ctx->background), -1);
        DrawObject(lines.get(), ctx);
    }
    DrawPoints(ctx);
}

void CSpecialShape::DrawPoints(DrawContext* ctx) const {
    if (!ctx || !ctx->pDC) return;
    shape::XorMarks marks(*ctx, &g_penGenHand);
    for (int i = 0; i < m_nPointCount && i < kMaxPoints; ++i) marks.NodeMark(m_points[i], 0, false);
}
