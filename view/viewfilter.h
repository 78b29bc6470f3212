// The drawing view's object display filter: the per-type display switches
// and the per-colour states decide which objects the view shows and lets
// the user keep selected. The view owns one and hands these calls on to it;
// the switches themselves stay in the view (m_display, m_typeSwitches,
// m_filter), which the document and the renderer read.
#pragma once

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
    // The per-colour states from the design's colour usage: unused colours
    // 0, colours of selected objects 2, other used colours keep 2 or get 1.
    void RefreshMonoColorStates();
    // Whether the object passes the type switches and, in the per-colour
    // display, the colour states.
    int PassesObjectFilter(CObject* obj) const;

private:
    CDrawingView& m_view;
};
