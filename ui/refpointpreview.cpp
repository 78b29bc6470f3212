#include "ui/refpointpreview.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/needlepointquery.h"
#include "objects/objectdispatch.h"
#include "objects/polyline.h"
#include "platform/base/collections.h"
#include "platform/win/controls.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "stitch/needlepoint.h"
#include "ui/basedialog.h"
#include "view/objectlistview.h"

namespace {
constexpr COLORREF kPreviewObjects = RGB(0, 255, 0);
}  // namespace

ObjectListMeasure MeasureObjectList(const CObList& list) {
    ObjectListMeasure m;
    bool taken = false;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        RECT r = {0, 0, 0, 0};
        if (GetObjectRect(obj, r)) UnionBoundsRect(m.extent, r);
        if (const NeedlePoint* p = GetFirstNeedlePoint(obj); p && !taken) {
            m.firstNeedle = POINT{p->x, p->y};
            m.lastNeedle = m.firstNeedle;
            m.hasStitch = 1;
            taken = true;
        }
        if (const NeedlePoint* p = GetLastNeedlePoint(obj)) m.lastNeedle = POINT{p->x, p->y};
    }
    m.widthMM = (m.extent.right - m.extent.left) * g_dDesignUnitMM;
    m.heightMM = (m.extent.bottom - m.extent.top) * g_dDesignUnitMM;
    return m;
}

bool PositionButtonTarget(int index, const ObjectListMeasure& m, double& x, double& y) {
    const double w = m.widthMM;
    const double h = m.heightMM;
    switch (index) {
    case 0: x = 0; y = 0; return true;
    case 1: x = w / 2; y = 0; return true;
    case 2: x = w; y = 0; return true;
    case 3: x = 0; y = h / 2; return true;
    case 4: x = w; y = h / 2; return true;
    case 5: x = 0; y = h; return true;
    case 6: x = w / 2; y = h; return true;
    case 7: x = w; y = h; return true;
    case kPositionCentre: x = w / 2; y = h / 2; return true;
    case kPositionFirstNeedle:
    case kPositionLastNeedle: {
        if (!m.hasStitch) return false;
        const POINT p = index == kPositionFirstNeedle ? m.firstNeedle : m.lastNeedle;
        x = (p.x - m.extent.left) * g_dDesignUnitMM;
        y = (p.y - m.extent.top) * g_dDesignUnitMM;
        return true;
    }
    default: return false;
    }
}

POINT DesignPointOf(const ObjectListMeasure& m, double x, double y) {
    return POINT{RoundToNearest(x / g_dDesignUnitMM) + m.extent.left, RoundToNearest(y / g_dDesignUnitMM) + m.extent.top};
}

std::unique_ptr<CPolyLine> NewMarkerSquare(const ObjectListMeasure& m, double x, double y, double s) {
    const POINT corners[5] = {DesignPointOf(m, x - s, y - s), DesignPointOf(m, x + s, y - s),
                              DesignPointOf(m, x + s, y + s), DesignPointOf(m, x - s, y + s),
                              DesignPointOf(m, x - s, y - s)};
    return std::make_unique<CPolyLine>(corners, 5);
}

std::unique_ptr<CPolyLine> NewMarkerLine(const ObjectListMeasure& m, double x1, double y1, double x2, double y2) {
    const POINT ends[2] = {DesignPointOf(m, x1, y1), DesignPointOf(m, x2, y2)};
    return std::make_unique<CPolyLine>(ends, 2);
}

TemporaryListTail::~TemporaryListTail() {
    if (!m_list) return;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        for (POSITION pos = m_list->GetTailPosition(); pos;) {
            const POSITION at = pos;
            if (m_list->GetPrev(pos) == it->get()) {
                m_list->RemoveAt(at);
                break;
            }
        }
    }
}

void TemporaryListTail::Append(std::unique_ptr<CPolyLine> object) {
    if (!m_list || !object) return;
    m_objects.push_back(std::move(object));
    m_list->AddTail(m_objects.back().get());
}

void ShowReferencePreview(const CObList& list, CStatic* preview, CBitmap* bitmap, CWnd* dialog,
                          unsigned long highlight) {
    if (!preview || !preview->GetSafeHwnd()) return;
    ThumbnailStyle style;
    style.colourMode = 0;
    style.highlighted = list.GetTailPosition();
    style.background = RGB(0, 0, 0);
    style.highlight = static_cast<COLORREF>(highlight);
    style.normal = kPreviewObjects;
    CClientDC dc(dialog);
    ShowObjectListThumbnail(list, preview, bitmap, &dc, style);
}

bool ClickInPreview(CWnd* dialog, CWnd* preview, POINT click, POINT& inPreview) {
    if (!dialog || !preview || !preview->GetSafeHwnd()) return false;
    CRect r;
    preview->GetWindowRect(&r);
    CPoint p(click);
    dialog->ClientToScreen(&p);
    if (!r.PtInRect(p)) return false;
    inPreview = POINT{p.x - r.left, p.y - r.top};
    return true;
}

bool IsCtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

void ShowEditValue(CGeneralEditDlg& edit, double value) {
    if (!edit.GetSafeHwnd()) return;
    // The edit being typed into keeps its text, also a half-typed one.
    if (CWnd::GetFocus() == &edit) {
        double shown = 0.0;
        if (edit.ReadText(shown)) edit.m_dValue = shown;
        return;
    }
    edit.SetValue(value);
}
