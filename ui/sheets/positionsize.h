// The position and size block of the vector pages: the size in
// millimetres and in percent of the size the page started from (1103 to
// 1106, with 1257 keeping the ratio), the centre (1107, 1108), a rotation
// to apply (1109) and the two mirror boxes (1000, 1001). The block always
// shows millimetres. Edits only mark what changed; the page turns the
// marks into one transform (a matrix) or into operations on the object
// when the sheet is confirmed.
#pragma once
#include "foundation/records_header.h"
#include "geometry/matrix.h"
#include "ui/controls/doubleedit.h"

class CDataExchange;
class CObject;
class CWnd;

class CPositionSizeBlock {
public:
    enum { kHeight, kHeightPercent, kWidthPercent, kWidth, kCenterX, kCenterY, kAngle, kEditCount };
    static constexpr UINT kEditIds[kEditCount] = {1105, 1106, 1104, 1103, 1107, 1108, 1109};
    static constexpr UINT kIdKeepRatio = 1257;
    static constexpr UINT kIdMirrorH = 1000;
    static constexpr UINT kIdMirrorV = 1001;

    // Before the page's data exchange: numeric edits in place of the
    // template's, with their limits.
    void ReplaceEdits(CWnd* page);
    // The shown values of the header (design units), 100 percent and no
    // rotation; the reference size becomes the shown size.
    void Load(const DrawObjectHeader& header);
    void Exchange(CDataExchange* pDX);
    // After the page's data exchange: enables the block (value of the
    // sheet) and shows the mirror boxes.
    void Show(CWnd* page, int enable);
    // A control notification of the page; true when it was the block's.
    bool OnCommand(WPARAM wParam);

    // The transform of the marked changes about the header: move, then
    // scale, rotate and mirror about the new centre. Clears the marks.
    AffineMatrix TakeMatrix(const DrawObjectHeader& header);
    // Applies the marked size, position and rotation to the object, one
    // operation each about its centre, calling refresh after each. Clears
    // those marks.
    template <class Refresh>
    void ApplyPlacement(CObject* object, Refresh refresh);
    // Mirrors the object as marked (left to right first), refreshing after
    // each; clears the marks and unticks the boxes.
    template <class Refresh>
    void ApplyMirrors(CObject* object, Refresh refresh);
    // After the changes went to the object: the shown size is the new 100
    // percent and the rotation starts again at 0.
    void Rebase();

    double Shown(int edit) const;

    double m_dHeight = 28.0;
    double m_dHeightPercent = 100.0;
    double m_dWidthPercent = 100.0;
    double m_dWidth = 40.0;
    double m_dCenterX = 0.0;
    double m_dCenterY = 0.0;
    double m_dAngle = 0.0;
    int m_bKeepRatio = 0;
    int m_bSizeChanged = 0;
    int m_bMoveChanged = 0;
    int m_bAngleChanged = 0;
    int m_bMirrorH = 0;
    int m_bMirrorV = 0;
    double m_dBaseHeight = 0.0;
    double m_dBaseWidth = 0.0;
    // 0 while the page fills its edits: the change handlers then do nothing.
    int m_bReady = 0;

    CDoubleEdit m_edits[kEditCount];

private:
    void SizeChanged(bool width, bool percent);
    void Write(int edit, double value);
    bool ApplySize(CObject* object);
    bool ApplyMove(CObject* object);
    bool ApplyRotation(CObject* object);
    bool ApplyMirror(CObject* object, bool horizontal);

    CWnd* m_pPage = nullptr;
};

template <class Refresh>
void CPositionSizeBlock::ApplyPlacement(CObject* object, Refresh refresh) {
    if (ApplySize(object)) refresh();
    if (ApplyMove(object)) refresh();
    if (ApplyRotation(object)) refresh();
}

template <class Refresh>
void CPositionSizeBlock::ApplyMirrors(CObject* object, Refresh refresh) {
    if (ApplyMirror(object, true)) refresh();
    if (ApplyMirror(object, false)) refresh();
}
