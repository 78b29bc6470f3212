#include "objects/drawpenbrush.h"

#include "foundation/colors.h"
#include "foundation/records_header.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace {
// A line width of this many millimetres is the standard thin line.
constexpr double kThinLineWidthMM = 1.0;

CBrush* HollowBrush() {
    static CBrush hollow;
    if (!hollow.IsValid()) hollow.CreateStockObject(HOLLOW_BRUSH);
    return &hollow;
}
}  // namespace

CDrawPenBrush::CDrawPenBrush(CObject* object, const ObjectStyle* style, const DrawObjectHeader* header,
                             BOOL xorDrawing, BOOL fillAllowed, DrawContext* ctx)
    : m_pObject(object),
      // Without a style or header of its own the guard reads the object's.
      m_pStyle(style ? style : (object ? GetObjectRoleField(object) : nullptr)),
      m_pHeader(header ? header : (object ? GetObjectHeader(object) : nullptr)),
      m_bXor(xorDrawing),
      m_bFillAllowed(fillAllowed),
      m_pCtx(ctx) {}

// A guard left without Restore still gives the device context its own pen
// and brush back before its objects go.
CDrawPenBrush::~CDrawPenBrush() { Restore(); }

bool CDrawPenBrush::HasExtent() const {
    if (!m_pHeader) return false;
    const RECT& r = m_pHeader->bounds;
    return r.left || r.top || r.right || r.bottom;
}

int CDrawPenBrush::Prepare(BOOL filling) {
    m_bFilling = filling;
    CDC* dc = m_pCtx ? m_pCtx->pDC : nullptr;
    if (!dc || !m_pStyle) return 1;
    const bool freeStanding = m_pStyle->role == 0;
    if (freeStanding && m_pStyle->lineWidth > kThinLineWidthMM && HasExtent()) {
        double width = (m_pStyle->lineWidth - kThinLineWidthMM) * UnitRatio(kUnitMM, kUnitDesign);
        MapDocToClientLength(width, m_pCtx->mapping);
        const int px = RoundToNearest(width);
        if (px > 1) {
            auto pen = std::make_unique<CPen>();
            if (pen->CreatePen(PS_SOLID, px, m_pStyle->colour)) m_widePen = std::move(pen);
        }
    }
    if (freeStanding && m_pStyle->filled == 1 && m_bFillAllowed && HasExtent()) {
        auto brush = std::make_unique<CBrush>();
        if (brush->CreateSolidBrush(m_pStyle->fillColour)) m_fillBrush = std::move(brush);
    }
    if (!m_widePen || FillingWithBrush()) m_pSavedPen = SelectObjectOutlinePen(*m_pCtx, *m_pStyle, m_bXor != 0);
    else m_pSavedPen = dc->SelectObject(m_widePen.get());
    m_pSavedBrush = dc->SelectObject(HollowBrush());
    m_nSavedRop = dc->GetROP2();
    m_bSaved = true;
    if (m_bXor && !m_widePen && !FillingWithBrush()) dc->SetROP2(R2_XORPEN);
    if (FillingWithBrush()) dc->BeginPath();
    return 1;
}

int CDrawPenBrush::FillPath() {
    CDC* dc = m_pCtx ? m_pCtx->pDC : nullptr;
    if (!dc || !FillingWithBrush()) return 0;
    dc->EndPath();
    const int rop = dc->SetROP2(R2_COPYPEN);
    CBrush* old = dc->SelectObject(m_fillBrush.get());
    const int mode = dc->SetPolyFillMode(ALTERNATE);
    dc->FillPath();
    dc->SetPolyFillMode(mode);
    dc->SelectObject(old);
    dc->SetROP2(rop);
    return 1;
}

int CDrawPenBrush::SelectWidePen() {
    CDC* dc = m_pCtx ? m_pCtx->pDC : nullptr;
    if (!dc || !m_widePen || !FillingWithBrush()) return 0;
    dc->SelectObject(m_widePen.get());
    return 1;
}

int CDrawPenBrush::SelectStandardPen() {
    CDC* dc = m_pCtx ? m_pCtx->pDC : nullptr;
    if (!dc || !m_pStyle) return 0;
    if (m_widePen) {
        if (!m_bXor) return 0;
        dc->SetROP2(R2_XORPEN);
        SelectObjectOutlinePen(*m_pCtx, *m_pStyle, true);
        return 1;
    }
    if (!FillingWithBrush()) return 0;
    if (m_bXor) dc->SetROP2(R2_XORPEN);
    SelectObjectOutlinePen(*m_pCtx, *m_pStyle, m_bXor != 0);
    return 1;
}

void CDrawPenBrush::Restore() {
    CDC* dc = m_pCtx ? m_pCtx->pDC : nullptr;
    if (dc && m_bSaved) {
        if (m_pSavedPen) dc->SelectObject(m_pSavedPen);
        if (m_pSavedBrush) dc->SelectObject(m_pSavedBrush);
        if (m_nSavedRop != -1) dc->SetROP2(m_nSavedRop);
        m_bSaved = false;
    }
    m_fillBrush.reset();
    m_widePen.reset();
}
