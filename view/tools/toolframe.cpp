// Drags and event points shared by every tool.
#include "view/drawingview.h"

void CDrawingView::InputPointFromDigitizer(int /*flags*/, int x, int y, POINT& out) {
    out = {x, y};
    DeviceToDesign(out);
}

void CDrawingView::InitTrackState(TrackState& track, int flags, int x, int y, int /*snap*/) {
    track = TrackState{};
    track.mode = flags;
    track.anchorWindow = track.previousWindow = track.currentWindow = {x, y};
    InputPointFromDigitizer(flags, x, y, track.anchorDesign);
    track.previousDesign = track.currentDesign = track.anchorDesign;
}

void CDrawingView::BeginRubberBand(int flags, int x, int y, int snap) { InitTrackState(m_track, flags, x, y, snap); }

void CDrawingView::ResetNavigationTrack(int flags, int x, int y, int snap) {
    InitTrackState(m_navTrack, flags, x, y, snap);
}

int CDrawingView::CollectFlaggedObjects(int stateMask, CObject* templateObject) {
    return m_pToolTable ? m_pToolTable->CollectFlaggedObjects(*this, stateMask, templateObject) : 0;
}
