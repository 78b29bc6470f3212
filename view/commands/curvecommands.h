// The curve commands of the design view: offset curves, splitting and dividing
// curves and conversion to two rails or a composite curve.
#pragma once
#include "view/drawingview.h"

class CViewCurveCommands : public CCmdTarget {
public:
    explicit CViewCurveCommands(CDrawingView& view) : m_view(view) {}
    CViewCurveCommands(const CViewCurveCommands&) = delete;
    CViewCurveCommands& operator=(const CViewCurveCommands&) = delete;

    // Each acts on the one selected object or the view's current object.
    void OnExpandOffsetCurve();
    void OnSplitObject();
    void OnConvertToTwoRails();
    void OnConvertToCompositeCurve();
    void OnConvertToOffsetCurve();
    void OnDivideCurve();
    void OnUpdateOneSelectedOrCurrent(CCmdUI* pCmdUI);
    int HasOneCurveCommandObject() const;
    // Puts replacement (owned) in the current object's place as one step;
    // 1 when it was taken, else it is deleted.
    int ReplaceCurrentByCurve(CObject* replacement, int type, UINT command, UINT name);
    void RefreshNodeEditDialogAfterReplace();

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
