// What every stitch-punching tool shares in a view: the object under input
// of each stitch type, the cursor of the step, the middle button and the
// insertion of the finished object as one undo step. The input itself (the
// objects per type, the steps done) is the tool host's CPunchInput.
#pragma once

class CDrawingView;
class CEdCurve;
class CObject;
class CStitchRun;

class CPunchFrame {
public:
    explicit CPunchFrame(CDrawingView& view) : m_view(view) {}

    CObject*& PunchSlot(int type);
    // The first offset-curve outline of the type's default object, or null.
    const CEdCurve* GetDefaultOffsetOutline(int type);
    void UpdateToolCursor(int columnCursor, int hitKind, int mode);
    // A copy of the type's default of the parameter set in force (its
    // parameters only: no guides, no stitches) into the type's slot, in
    // editing; 0 when the set has no stitch object of the type.
    int CreatePunchObject(int type);
    // The last guide of the object under input goes back into the curve,
    // polyline or (withLine) line input it was entered with, its role the
    // view's guide role, the capture taken; null (nothing changed) when it
    // is none of these or has fewer than two points.
    CObject* TakeBackLastGuide(CStitchRun* run, int withLine);
    // After TakeBackLastGuide and the family's next step: the rubber band
    // starts again at the guide's last point, the pointer goes there and a
    // curve's last node kind becomes the curve node kind.
    void RestartBandAtGuideEnd(CObject* guide);
    int IsGuideInputActive() const;
    // The object of the type ends: inserted with its end-of-input pattern
    // when it has an outline, else dropped.
    int EndStitchTypeInput(int type);
    void FinishStitchInput(CObject*& slot, int keep);
    // The middle button under the punching input method: code 519 press,
    // 520 release become Enter (Backspace for method 3); 1 when it did.
    int MiddleButtonToKey(int message);

private:
    CDrawingView& m_view;
};
