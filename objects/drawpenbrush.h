// CDrawPenBrush: chooses and restores the pen, brush and raster operation
// with which an outline object is drawn: thin standard pen or a wide pen from
// the style's line width, fill of closed outlines, and the order of stroke and
// fill. Every Draw routine follows the same pattern:
//     guard.Prepare(TRUE); stroke; guard.FillPath();
//     if (guard.SelectWidePen()) stroke; if (guard.SelectStandardPen()) stroke;
//     guard.Restore();
#pragma once
#include <memory>

#include "platform/base/wintypes.h"

class CBrush;
class CGdiObject;
class CObject;
class CPen;
struct DrawContext;
struct DrawObjectHeader;
struct ObjectStyle;

class CDrawPenBrush {
public:
    CDrawPenBrush(CObject* object, const ObjectStyle* style, const DrawObjectHeader* header, BOOL xorDrawing,
                  BOOL fillAllowed, DrawContext* ctx);
    ~CDrawPenBrush();
    CDrawPenBrush(const CDrawPenBrush&) = delete;
    CDrawPenBrush& operator=(const CDrawPenBrush&) = delete;

    int Prepare(BOOL filling);
    // 1 when the path was filled (the outline is not stroked yet).
    int FillPath();
    // 1 when the caller must stroke the outline once more.
    int SelectWidePen();
    int SelectStandardPen();
    void Restore();

private:
    bool HasExtent() const;
    bool FillingWithBrush() const { return m_bFilling && m_fillBrush; }

    CObject* m_pObject;
    const ObjectStyle* m_pStyle;
    const DrawObjectHeader* m_pHeader;
    BOOL m_bXor;
    BOOL m_bFillAllowed;
    DrawContext* m_pCtx;
    CPen* m_pSavedPen = nullptr;
    CBrush* m_pSavedBrush = nullptr;
    int m_nSavedRop = -1;
    std::unique_ptr<CPen> m_widePen;
    std::unique_ptr<CBrush> m_fillBrush;
    BOOL m_bFilling = TRUE;
    bool m_bSaved = false;
};
