#include "ui/curvebarpanel.h"

#include "objects/objectdispatch.h"

namespace {
const CSize kButton(57, 24), kImage(48, 16);
}  // namespace

const CCurveBarPanel::KindRow CCurveBarPanel::kCurveRow = {
    kTypeCurve,
    {2280, 2281, 2282, 2283, 2284, 2285, 2287, 2286, 2288, 2289, 2290, 2291, 2292, 2293, 2294, 2295, 2296, 2297},
    2298,
    527,
    3592,
    {4, 4, 2, 4, 8}};
const CCurveBarPanel::KindRow CCurveBarPanel::kPolyLineRow = {
    kTypePolyLine,
    {2220, 2221, 2222, 2223, 2224, 2225, 2227, 2226, 2228, 2229, 2230, 2231, 2232, 2233, 2234, 2235, 2236, 2237},
    2238,
    186,
    3599,
    {4, 4, 2, 4, 8}};

CCurveBarPanel::CCurveBarPanel(CPropertyBar* bar, int kind) : CVectorBarPanel(bar, kind) {}

CCurveBarPanel::~CCurveBarPanel() { DestroyControls(); }

int CCurveBarPanel::CreateCurveBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kCurveRow, view, object, enable);
}

int CCurveBarPanel::CreatePolyLineBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kPolyLineRow, view, object, enable);
}

int CCurveBarPanel::Build(const KindRow& row, CDrawingView* view, CObject* object, int enable) {
    const DrawObjectHeader* header = GetObjectHeader(object);
    if (!header) return 0;
    m_pObject = object;
    const BarLayout layout{kButton, kImage, row.barBitmap, kItemCount, {{kCloseItem, row.closeButton, TBBS_BUTTON}}};
    if (!BeginBuild(view, header, enable, layout) || !BuildCommon(row.ids, row.gaps, true)) return 0;
    return FinishBuild(row.title);
}

void CCurveBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    const DrawObjectHeader* header = GetObjectHeader(object);
    if (m_bDestroying || !header) return;
    m_pObject = object;
    BeginUpdate(view, header, enable);
    m_bReady = 1;
}

void CCurveBarPanel::DestroyControls() {
    BeginDestroy();
    EndDestroy();
}
