// CDrawingView: the object display filter. The per-type display switches
// and the per-colour states decide which objects the view shows and lets
// the user keep selected.
#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"
#include "view/viewfilter.h"
#include "view/viewrenderer.h"

void CViewFilter::ResetObjectFilter() {
    m_filter.mode = 0;
    m_filter.reference = nullptr;
    m_filter.kind = -1;
    m_filter.type = -1;
    m_filter.pDisplay = &m_view.m_display;
    m_filter.pTypes = &m_view.m_typeSwitches;
    // While a background option holds pictures or OLE objects back, they
    // pass only with the view's show-background switch.
    m_view.m_typeSwitches.flags[TypeSwitches::kIgnoreLocks] = m_view.m_bShowBackground;
    m_view.m_typeSwitches.flags[TypeSwitches::kPicturesLocked] = g_graphSettings.bBackgroundImage;
    m_view.m_typeSwitches.flags[TypeSwitches::kOleLocked] = g_graphSettings.bBackgroundOLE;
}

int CViewFilter::PassesObjectFilter(CObject* obj) const {
    if (!IsTypeInFilter(GetObjectType(obj), &m_view.m_typeSwitches)) return 0;
    const CStitch* stitch = GetObjectStitch(obj);
    return !stitch || stitch->PassesColourFilter(&m_filter) ? 1 : 0;
}

void CViewFilter::ReapplyObjectFilter(bool clearMarkedRange) {
    ResetObjectFilter();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // Every object flagged selected, whatever the view's count says.
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    CObArray selected;
    doc->PositionsToObjects(positions, selected);
    int dropped = 0;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        CObject* obj = selected[i];
        if (PassesObjectFilter(obj)) continue;
        SetObjectSelected(obj, 0, nullptr, nullptr, nullptr);
        ++dropped;
    }
    if (m_view.m_curObject.object) {
        CObject* current = doc->GetObjectAtPos(m_view.m_curObject);
        if (current && !PassesObjectFilter(current)) m_view.Selection().ClearCurrentObject(0);
    }
    if (clearMarkedRange) {
        doc->ClearStitchMarks();
        // The stitch cursor's count and rectangle of the range follow.
        m_view.m_cursor.ForgetRange();
    }
    if (dropped) m_view.Selection().UpdateSelectionState(0);
    if (m_view.m_display.shadedPicture && m_view.m_display.monoDisplay && !m_view.m_bPrinting) {
        const COLORREF background = m_view.m_pRenderer->GetSimulatedSample()
                                         ? m_view.m_pRenderer->GetSimulatedBackground()
                                         : static_cast<COLORREF>(doc->m_header.m_window.color);
        m_view.Renderer().CreateSimulatedSample(background, nullptr);
    }
    if (m_view.GetSafeHwnd()) m_view.Invalidate();
}

void CViewFilter::RefreshMonoColorStates() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    ColourUsage usage;
    usage.count = ColourUsage::kCount;
    doc->GetColourUsage(usage);
    BYTE* states = m_view.m_display.colourStates;
    for (int i = 0; i < DisplaySwitches::kColours && i < ColourUsage::kCount; ++i) {
        if (usage.indexOf[i] < 0) states[i] = DisplaySwitches::kColourUnused;
        else if (usage.selected[i]) states[i] = DisplaySwitches::kColourShown;
        else if (states[i] != DisplaySwitches::kColourShown) states[i] = DisplaySwitches::kColourHidden;
    }
}
