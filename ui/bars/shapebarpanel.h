// The common part of the property bar's vector panels and of the general
// bar: the shown object's centre, size, scale, rotation and mirror buttons
// on the first fifteen items of the bar.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/editex.h"

class CDrawingView;
class CPropertyBar;
struct DrawObjectHeader;
struct TransformRequest;

// The common part's control ids of one panel kind.
struct ShapeBarIds {
    UINT x, y, xSpin, ySpin, sizeIcon, width, height, widthSpin, heightSpin;
    UINT scaleX, scaleY, scaleXSpin, scaleYSpin, rotateIcon, rotate, rotateSpin, mirrorH, mirrorV;
};

// Widths of the separators that close the common part's groups (items 2,
// 5, 8, 12 and 14).
struct ShapeBarGaps {
    int afterPosition, afterSize, afterScale, afterRotation, afterMirror;
};

class CShapeBarPanel {
public:
    // Pictures of the common part: size and rotation icons, mirror buttons.
    enum : UINT { kBitmapMirrorV = 154, kBitmapMirrorH = 155, kBitmapSize = 157, kBitmapRotate = 533 };
    static constexpr double kScaleDivisor = 0.2, kScaleMaximum = 99999, kRotateDivisor = 1, kRotateLimit = 3600000;

    CShapeBarPanel() = default;
    CShapeBarPanel(const CShapeBarPanel&) = delete;
    CShapeBarPanel& operator=(const CShapeBarPanel&) = delete;

    // Items 0 to 14 for the header m_pHeader points at; the bitmaps are the
    // owning panel's. 1, or 0 when a window or picture cannot be made.
    int BuildCommonItems(CPropertyBar& bar, const ShapeBarIds& ids, const ShapeBarGaps& gaps, CBitmap& size,
                         CBitmap& rotate, CBitmap& mirrorH, CBitmap& mirrorV);
    // Centre, width and height of m_pHeader in the display unit.
    void ShowHeader();
    // Takes the common part's windows down.
    void DestroyCommonControls();

    // ---- the typed size and scale as a scale request ----
    // What the typed width and height ask of the object with the header: a
    // scale about its centre. 1 with the request filled, 0 when both are
    // the values shown, -1 when a text is no number. An axis under one
    // design unit keeps its factor 1 (no object collapses to a line).
    static int SizeEditRequest(const DrawObjectHeader& header, const CEditEx& width, const CEditEx& height,
                               TransformRequest& request);
    // The same for the percentages; a percentage of 0 or less leaves its
    // axis as it is.
    static int ScalePercentRequest(const DrawObjectHeader& header, const CEditEx& percentX, const CEditEx& percentY,
                                   TransformRequest& request);
    // Both percentages show 100 again (the panel's ready flag cleared
    // meanwhile), their Enter and stepped marks cleared.
    static void ResetScalePercents(CEditEx& percentX, CEditEx& percentY, CEditSpinButton& spinX,
                                   CEditSpinButton& spinY, int& ready);
    // The part's typed size or percentages to the view as one step; a
    // text that is no number changes nothing and the shown value returns.
    static void ApplySizeEdits(CShapeBarPanel& part, CDrawingView* view, int& ready);
    static void ApplyScalePercentEdits(CShapeBarPanel& part, CDrawingView* view, int& ready);

    // ---- what the common part's edits do (each panel kind with its ids) ----
    // A left centre, size, percentage or rotation edit, or a stepped
    // percentage, of the part: the typed value goes to the view as one
    // step. False when the id is none of the part's edits.
    bool OnCommonNotify(UINT id, UINT code, CDrawingView* view, int& ready);
    // The size edit shows the percentage of the extent (design units), once
    // the spin has been pressed.
    static void FollowPercentage(const CEditEx& percent, const CNumberSpin& spin, CEditEx& size, int extent);

    // The builders of the common part, on the bar's own builders.
    static int AddTwoLineLabel(CPropertyBar& bar, int item, CStatic& top, CStatic& bottom, const char* topText,
                               const char* bottomText);
    // A stacked pair 70 wide at item 6, else 83.
    static int CreateEditSpinPair(CPropertyBar& bar, double top, double bottom, int item, CEditEx& e1, UINT id1,
                                  CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2,
                                  UINT sid2);
    static int AddSpinEdit(CPropertyBar& bar, double value, int item, CEditEx& edit, UINT id, CEditSpinButton& spin,
                           UINT spinId);
    static int AddSmallLabel(CPropertyBar& bar, int item, CStatic& label, const char* text);
    static int AddMirrorButtons(CPropertyBar& bar, int item, CButton& top, UINT topId, CBitmap& topPicture,
                                UINT topBitmap, CButton& bottom, UINT bottomId, CBitmap& bottomPicture,
                                UINT bottomBitmap);
    static int AddTextButton(CPropertyBar& bar, int item, CButton& button, UINT id, UINT stringId, int width);

    const DrawObjectHeader* m_pHeader = nullptr;
    // The ids the common part was built with.
    const ShapeBarIds* m_pIds = nullptr;
    CStatic m_stcX, m_stcY;
    CEditEx m_editX, m_editY;
    CEditSpinButton m_spinX, m_spinY;
    CStatic m_stcSize;
    CEditEx m_editWidth, m_editHeight;
    CEditSpinButton m_spinWidth, m_spinHeight;
    CEditEx m_editScaleX, m_editScaleY;
    CEditSpinButton m_spinScaleX, m_spinScaleY;
    CStatic m_stcScaleX, m_stcScaleY;
    CStatic m_stcRotate;
    CEditEx m_editRotate;
    CEditSpinButton m_spinRotate;
    CStatic m_stcDegree;
    CButton m_btnMirrorH, m_btnMirrorV;

private:
    int AddScaleControls(CPropertyBar& bar, const ShapeBarIds& ids, int scaleGap);
    int AddRotationControls(CPropertyBar& bar, const ShapeBarIds& ids, CBitmap& rotate, int rotationGap);
};
