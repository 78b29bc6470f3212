// The drawing view's object display filter: the per-type display switches
// and the per-colour states decide which objects the view shows and lets
// the user keep selected. The view owns one; callers reach it through
// CDrawingView::Filter(). The switches themselves stay in the view
// (m_display, m_typeSwitches), which the document and the renderer read;
// the filter over them is this part's.
#pragma once
#include "foundation/objectcriteria.h"

class CDrawingView;
class CObject;

class CViewFilter {
public:
    explicit CViewFilter(CDrawingView& view) : m_view(view) {}
    CViewFilter(const CViewFilter&) = delete;
    CViewFilter& operator=(const CViewFilter&) = delete;

    void ResetObjectFilter();
    // Deselects what the filter no longer passes, rebuilds the per-colour
    // simulated picture and repaints; clearMarkedRange also drops the
    // marked stitches.
    void ReapplyObjectFilter(bool clearMarkedRange);
    // After the display switches changed: the filter reapplied, the marked
    // stitches dropped.
    void ApplyDisplaySwitches() { ReapplyObjectFilter(true); }
    // The per-colour states from the design's colour usage: unused colours
    // 0, colours of selected objects 2, other used colours keep 2 or get 1.
    void RefreshMonoColorStates();
    // Whether the object passes the type switches and, in the per-colour
    // display, the colour states.
    int PassesObjectFilter(CObject* obj) const;

    ObjectCriteria m_filter;  // the object display filter over the view's m_display and m_typeSwitches

private:
    CDrawingView& m_view;
};
