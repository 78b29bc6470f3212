/*
 * Builds, refills and tears down the bar for four kinds of curve from one constant row per kind.
 * Each public create method hands its row to Build, which passes through the begin, common and
 * finish steps in that order and gives 0 at the first that fails. Update points an existing bar at
 * another object without building controls, and DestroyControls also runs from the destructor.
 */
#include "ui/bars/curvebarpanel.h"

#include "objects/dispatch/objectdispatch.h"

namespace {
const CSize kButton(57, 24), kImage(48, 16);
}  // namespace

// The ids are positional: the seventh and eighth slots are the height edit and the width spin, so
// 2287 stands before 2286. Sorting them would swap the two controls.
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

const CCurveBarPanel::KindRow CCurveBarPanel::kSplineRow = {
    kTypeSpline,
    {2260, 2261, 2262, 2263, 2264, 2265, 2267, 2266, 2268, 2269, 2270, 2271, 2272, 2273, 2274, 2275, 2276, 2277},
    2278,
    186,
    3600,
    {4, 4, 2, 4, 8}};
// The Bezier kind's gaps are wider.
const CCurveBarPanel::KindRow CCurveBarPanel::kBezierRow = {
    kTypeBezier,
    {2072, 2073, 2074, 2075, 2076, 2077, 2079, 2078, 2090, 2081, 2082, 2083, 2084, 2085, 2086, 2087, 2088, 2089},
    2091,
    186,
    3601,
    {6, 6, 3, 6, 12},
    false};

CCurveBarPanel::CCurveBarPanel(CPropertyBar* bar, int kind) : CVectorBarPanel(bar, kind) {}

CCurveBarPanel::~CCurveBarPanel() { DestroyControls(); }

int CCurveBarPanel::CreateCurveBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kCurveRow, view, object, enable);
}

int CCurveBarPanel::CreatePolyLineBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kPolyLineRow, view, object, enable);
}

int CCurveBarPanel::CreateSplineBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kSplineRow, view, object, enable);
}

int CCurveBarPanel::CreateBezierBar(CDrawingView* view, CObject* object, int enable) {
    return Build(kBezierRow, view, object, enable);
}

int CCurveBarPanel::Build(const KindRow& row, CDrawingView* view, CObject* object, int enable) {
    // Without a header the method leaves before m_pObject changes, so the panel keeps the object
    // it had.
    const DrawObjectHeader* header = GetObjectHeader(object);
    if (!header) return 0;
    m_pObject = object;
    // Items count from 0, so the closing button at 15 is the last of the 16.
    const BarLayout layout{kButton, kImage, row.barBitmap, kItemCount, {{kCloseItem, row.closeButton, TBBS_BUTTON}}};
    if (!BeginBuild(view, header, enable, layout) || !BuildCommon(row.ids, row.gaps, row.limitsFromZero)) return 0;
    return FinishBuild(row.title);
}

void CCurveBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    const DrawObjectHeader* header = GetObjectHeader(object);
    if (m_bDestroying || !header) return;
    m_pObject = object;
    BeginUpdate(view, header, enable);
    // Set last, once BeginUpdate has returned with the new object's values.
    m_bReady = 1;
}

void CCurveBarPanel::DestroyControls() {
    // The two halves run back to back because this class adds no controls of its own to destroy
    // between them.
    BeginDestroy();
    EndDestroy();
}
