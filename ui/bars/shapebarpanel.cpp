/*
 * Puts the shown object's centre, size, scale, rotation and mirror controls on the bar and turns
 * what is typed there into transforms of the selection. BuildCommonItems stores the ids, runs the
 * builders in item order and ends by filling the edits from m_pHeader. OnCommonNotify later
 * compares a notification with those stored ids: a left size or percentage edit becomes a
 * TransformRequest for the view, while centre, rotation and changing percentages go to
 * BarObjectEdits. The caller's ready flag is lowered while this code rewrites edit texts itself.
 */
#include "ui/bars/shapebarpanel.h"

#include "ui/bars/barobjectedits.h"

#include <cmath>

#include "foundation/helpers.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/twopagepanel.h"
#include "view/drawingview.h"

namespace {
constexpr int kPairItem = 83, kNarrowPairItem = 70, kScaleItem = 6, kSpinEditItem = 64;
constexpr int kLabelWidth = 12;
}  // namespace

int CShapeBarPanel::AddTwoLineLabel(CPropertyBar& bar, int item, CStatic& top, CStatic& bottom, const char* topText,
                                    const char* bottomText) {
    return bar.AddTwoLineLabel(item, top, bottom, topText, bottomText, kLabelWidth, 1);
}

int CShapeBarPanel::CreateEditSpinPair(CPropertyBar& bar, double top, double bottom, int item, CEditEx& e1, UINT id1,
                                       CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2,
                                       UINT sid2) {
    return bar.AddEditPairWithSpins(item, top, bottom, e1, id1, e2, id2, s1, sid1, s2, sid2,
                                    item == kScaleItem ? kNarrowPairItem : kPairItem);
}

int CShapeBarPanel::AddSpinEdit(CPropertyBar& bar, double value, int item, CEditEx& edit, UINT id,
                                CEditSpinButton& spin, UINT spinId) {
    return bar.AddHalfEditWithSpin(item, value, edit, id, spin, spinId, kSpinEditItem);
}

int CShapeBarPanel::AddSmallLabel(CPropertyBar& bar, int item, CStatic& label, const char* text) {
    return bar.AddTopLabel(item, label, text, 0);
}

int CShapeBarPanel::AddMirrorButtons(CPropertyBar& bar, int item, CButton& top, UINT topId, CBitmap& topPicture,
                                     UINT topBitmap, CButton& bottom, UINT bottomId, CBitmap& bottomPicture,
                                     UINT bottomBitmap) {
    // The buttons must exist before the pictures are set, because SetItemBitmap finds them by
    // control id.
    if (!bar.AddTwoButtons(item, top, topId, bottom, bottomId)) return 0;
    bar.SetItemBitmap(topBitmap, topId, 1, topPicture);
    bar.SetItemBitmap(bottomBitmap, bottomId, 1, bottomPicture);
    // Neither SetItemBitmap result is looked at; whether both bitmap objects hold a picture
    // decides success.
    return topPicture && bottomPicture ? 1 : 0;
}

int CShapeBarPanel::AddTextButton(CPropertyBar& bar, int item, CButton& button, UINT id, UINT stringId, int width) {
    return bar.AddTextButton(item, button, id, LoadResString(stringId, 0), width);
}

int CShapeBarPanel::AddScaleControls(CPropertyBar& bar, const ShapeBarIds& ids, int scaleGap) {
    if (!CreateEditSpinPair(bar, 100, 100, kScaleItem, m_editScaleX, ids.scaleX, m_editScaleY, ids.scaleY,
                            m_spinScaleX, ids.scaleXSpin, m_spinScaleY, ids.scaleYSpin))
        return 0;
    // A typed 0 is within these limits, yet it does not shrink the object: ScalePercentRequest
    // reads it as leaving that axis alone.
    for (CEditEx* e : {&m_editScaleX, &m_editScaleY}) {
        e->SetSpinDivisor(kScaleDivisor);
        e->SetMaximum(kScaleMaximum);
        e->SetMinimum(0);
    }
    int gap = 8;
    return AddTwoLineLabel(bar, 7, m_stcScaleX, m_stcScaleY, "%", "%") && bar.AddSeparator(gap, scaleGap);
}

int CShapeBarPanel::AddRotationControls(CPropertyBar& bar, const ShapeBarIds& ids, CBitmap& rotate,
                                        int rotationGap) {
    if (!bar.AddBitmapStatic(9, ids.rotateIcon, m_stcRotate)) return 0;
    // The static made just above has to be there to receive the picture. A bitmap that stays empty
    // ends the build with 0 in the next test.
    bar.SetItemBitmap(kBitmapRotate, ids.rotateIcon, 0, rotate);
    if (!rotate || !AddSpinEdit(bar, 0, 10, m_editRotate, ids.rotate, m_spinRotate, ids.rotateSpin)) return 0;
    m_editRotate.SetSpinDivisor(kRotateDivisor);
    m_editRotate.SetMaximum(kRotateLimit);
    m_editRotate.SetMinimum(-kRotateLimit);
    int gap = 12;
    return AddSmallLabel(bar, 11, m_stcDegree, "o") && bar.AddSeparator(gap, rotationGap);
}

int CShapeBarPanel::BuildCommonItems(CPropertyBar& bar, const ShapeBarIds& ids, const ShapeBarGaps& gaps,
                                     CBitmap& size, CBitmap& rotate, CBitmap& mirrorH, CBitmap& mirrorV) {
    // The address is kept, not a copy, so the ids must live as long as notifications can arrive.
    // It is stored before the first window is made and stays set when a later builder fails.
    m_pIds = &ids;
    // The first builder that fails ends the chain, and the windows made up to then stay until
    // DestroyCommonControls. The zeros given to the position and size edits are placeholders that
    // ShowHeader replaces.
    if (!AddTwoLineLabel(bar, 0, m_stcX, m_stcY, "x:", "y:") ||
        !CreateEditSpinPair(bar, 0, 0, 1, m_editX, ids.x, m_editY, ids.y, m_spinX, ids.xSpin, m_spinY, ids.ySpin))
        return 0;
    int item = 2;
    if (!bar.AddSeparator(item, gaps.afterPosition) || !bar.AddBitmapStatic(3, ids.sizeIcon, m_stcSize)) return 0;
    bar.SetItemBitmap(kBitmapSize, ids.sizeIcon, 0, size);
    if (!size || !CreateEditSpinPair(bar, 0, 0, 4, m_editWidth, ids.width, m_editHeight, ids.height, m_spinWidth,
                                     ids.widthSpin, m_spinHeight, ids.heightSpin))
        return 0;
    // The number is assigned anew before each separator, so the item numbering does not depend on
    // what AddSeparator does with its argument.
    item = 5;
    if (!bar.AddSeparator(item, gaps.afterSize) || !AddScaleControls(bar, ids, gaps.afterScale) ||
        !AddRotationControls(bar, ids, rotate, gaps.afterRotation) ||
        !AddMirrorButtons(bar, 13, m_btnMirrorH, ids.mirrorH, mirrorH, kBitmapMirrorH, m_btnMirrorV, ids.mirrorV,
                          mirrorV, kBitmapMirrorV))
        return 0;
    item = 14;
    if (!bar.AddSeparator(item, gaps.afterMirror)) return 0;
    ShowHeader();
    return 1;
}

void CShapeBarPanel::ShowHeader() {
    if (!m_pHeader) return;
    const DrawObjectHeader& h = *m_pHeader;
    // An edit without a window is skipped, which lets ShowHeader run when the common part is not
    // built or only partly built.
    const auto show = [](CEditEx& edit, double value) {
        if (edit.GetSafeHwnd()) edit.SetValue(value);
    };
    show(m_editX, DesignToDisplayUnits(h.centreX, true));
    show(m_editY, DesignToDisplayUnits(h.centreY, true));
    // Width and height use the same whole-unit conversion that SizeEditRequest compares with. If
    // the two differed, an edit nobody touched would look changed and scale the object.
    show(m_editWidth, DesignToDisplayUnitsInt(h.bounds.right - h.bounds.left, true));
    show(m_editHeight, DesignToDisplayUnitsInt(h.bounds.bottom - h.bounds.top, true));
}

// A control added to the common part has to be listed here too. m_pHeader and m_pIds keep their
// values.
void CShapeBarPanel::DestroyCommonControls() {
    barpanel::DestroyWindows({&m_stcX, &m_stcY, &m_editX, &m_editY, &m_spinX, &m_spinY, &m_stcSize, &m_editWidth,
                              &m_editHeight, &m_spinWidth, &m_spinHeight, &m_editScaleX, &m_editScaleY,
                              &m_spinScaleX, &m_spinScaleY, &m_stcScaleX, &m_stcScaleY, &m_stcRotate, &m_editRotate,
                              &m_spinRotate, &m_stcDegree, &m_btnMirrorH, &m_btnMirrorV});
}

// ---- the typed size and scale ----

namespace {

// False for an edit without a window as well as for a text ReadWholeNumber rejects; both callers
// turn that into -1.
bool ReadShapeBarEdit(const CEditEx& edit, double& value) {
    return edit.GetSafeHwnd() && ReadWholeNumber(edit.GetWindowText().c_str(), value);
}

// Init comes before the assignments so that it cannot overwrite them. The centre goes into
// values[1] and values[2] as the fixed point of the scaling.
void InitScaleRequest(const DrawObjectHeader& h, double sx, double sy, TransformRequest& request) {
    TransformRequest::Init(request);
    request.kind = 1;
    request.scaleX = sx;
    request.scaleY = sy;
    request.values[1] = h.centreX;
    request.values[2] = h.centreY;
}

}  // namespace

int CShapeBarPanel::SizeEditRequest(const DrawObjectHeader& h, const CEditEx& width, const CEditEx& height,
                                    TransformRequest& request) {
    double w = 0, ht = 0;
    if (!ReadShapeBarEdit(width, w) || !ReadShapeBarEdit(height, ht)) return -1;
    const int extentX = h.bounds.right - h.bounds.left, extentY = h.bounds.bottom - h.bounds.top;
    // The comparison is made in display units, against what the edit was given, so rounding in the
    // shown text does not count as a change. Both axes must match for 0; one changed edit is
    // enough for a request.
    if (width.ShowsValue(DesignToDisplayUnitsInt(extentX, true), w) &&
        height.ShowsValue(DesignToDisplayUnitsInt(extentY, true), ht))
        return 0;
    // The conversion overwrites the typed values, so it has to follow the comparison above.
    DisplayToDesignUnits(w);
    DisplayToDesignUnits(ht);
    // With an extent of 200 design units and a typed width that converts to 300, the factor is 300
    // / 200 = 1.5. The test for at least 1 also keeps a zero extent out of the division.
    InitScaleRequest(h, extentX >= 1 ? w / extentX : 1.0, extentY >= 1 ? ht / extentY : 1.0, request);
    return 1;
}

int CShapeBarPanel::ScalePercentRequest(const DrawObjectHeader& h, const CEditEx& percentX, const CEditEx& percentY,
                                        TransformRequest& request) {
    double px = 0, py = 0;
    if (!ReadShapeBarEdit(percentX, px) || !ReadShapeBarEdit(percentY, py)) return -1;
    // 150 and 0 give the factors 1.5 and 1.0, so the object is stretched along x alone. 100 and 0
    // give two factors of one, and no request is made.
    const double sx = px > 0 ? px * 0.01 : 1.0, sy = py > 0 ? py * 0.01 : 1.0;
    if (IsNearOne(sx) && IsNearOne(sy)) return 0;
    InitScaleRequest(h, sx, sy, request);
    return 1;
}

void CShapeBarPanel::ResetScalePercents(CEditEx& percentX, CEditEx& percentY, CEditSpinButton& spinX,
                                        CEditSpinButton& spinY, int& ready) {
    // Writing a text into an edit raises EN_CHANGE, and the lowered flag marks that change as the
    // program's own. The flag ends at 1 whatever it was before the call.
    ready = 0;
    for (CEditEx* e : {&percentX, &percentY}) {
        if (e->GetSafeHwnd()) e->SetInt(100);
        e->m_bEnter = 0;
    }
    ready = 1;
    // With the pressed marks gone, FollowPercentage leaves the size edits alone until a spin is
    // used again.
    spinX.m_bPressed = 0;
    spinY.m_bPressed = 0;
}

void CShapeBarPanel::ApplySizeEdits(CShapeBarPanel& part, CDrawingView* view, int& ready) {
    if (!part.m_pHeader) return;
    TransformRequest request;
    const int asked = SizeEditRequest(*part.m_pHeader, part.m_editWidth, part.m_editHeight, request);
    if (asked < 0) {
        // Unreadable text in either edit puts back both sizes, and the centre with them, since
        // ShowHeader writes all four.
        ready = 0;
        part.ShowHeader();
        ready = 1;
    } else if (asked > 0 && view) {
        view->Editing().TransformSelection(request);
    }
}

// The percentages read 100 afterwards in every case: each new percentage
// is relative to the object as it now stands.
void CShapeBarPanel::ApplyScalePercentEdits(CShapeBarPanel& part, CDrawingView* view, int& ready) {
    if (!part.m_pHeader) return;
    TransformRequest request;
    // The typed percentages must be read into the request before the reset writes 100 over them.
    const int asked = ScalePercentRequest(*part.m_pHeader, part.m_editScaleX, part.m_editScaleY, request);
    // The header may go with the refresh the transform makes: reset first.
    ResetScalePercents(part.m_editScaleX, part.m_editScaleY, part.m_spinScaleX, part.m_spinScaleY, ready);
    if (asked > 0 && view) view->Editing().TransformSelection(request);
}

// ---- the common part's edits ----

bool CShapeBarPanel::OnCommonNotify(UINT id, UINT code, CDrawingView* view, int& ready) {
    // Nothing is recognised before BuildCommonItems has stored the ids. Id 0 is refused because it
    // would match an entry of the ids that is 0.
    if (!m_pIds || !id) return false;
    const ShapeBarIds& ids = *m_pIds;
    const bool size = id == ids.width || id == ids.height;
    const bool percent = id == ids.scaleX || id == ids.scaleY;
    // A change while typing matters for the percentages alone; the other edits wait until they
    // lose the focus. False leaves the notification to the caller.
    if (code == EN_CHANGE && !percent) return false;
    if (code != EN_CHANGE && code != EN_KILLFOCUS) return false;
    // Width and height go together and the percentages as one pair (the
    // vector panels' own rule); centre, turn and the stepped percentage's
    // preview are the same as on the text, picture and tape panels.
    if (code == EN_KILLFOCUS && size) {
        ApplySizeEdits(*this, view, ready);
        return true;
    }
    if (code == EN_KILLFOCUS && percent) {
        ApplyScalePercentEdits(*this, view, ready);
        return true;
    }
    const BarObjectEdits edits{&m_editX,      &m_editY,      &m_editWidth,  &m_editHeight, &m_editScaleX,
                               &m_editScaleY, &m_editRotate, &m_spinScaleX, &m_spinScaleY};
    // What gets past this test is a left centre or rotation edit, or a percentage that is
    // changing. Left sizes and percentages were dealt with above, and a changing size was already
    // turned away.
    if (id != ids.x && id != ids.y && id != ids.rotate && !percent) return false;
    edits.Notify(id, code, m_pHeader, view, ready);
    return true;
}

void CShapeBarPanel::FollowPercentage(const CEditEx& percent, const CNumberSpin& spin, CEditEx& size, int extent) {
    if (!spin.m_bPressed || !size.GetSafeHwnd()) return;
    // For 150 percent of an extent of 200, the product 30000 is converted and multiplied by 0.01,
    // which shows the display value of 300 design units.
    size.SetValue(DesignToDisplayUnits(percent.GetValue() * extent, true) * 0.01);
}
