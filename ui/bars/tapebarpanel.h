// The tape's panel of the property bar: centre, size, scale and rotation as
// numeric edits with spins, two mirror buttons and the recognise button.
// A left edit moves, scales or turns the tape through the view as one undo
// step; the mirror and recognise buttons are the main frame's commands.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "ui/bars/barobjectedits.h"
#include "ui/bars/propertybar.h"

class CDrawingView;
class CFrameWnd;
class CTape;

class CTapeBarPanel : public CBarPanelTarget {
public:
    // Bar items and the controls' ids.
    enum : UINT {
        kCentreX = 3096, kCentreY = 3097, kCentreXSpin = 3098, kCentreYSpin = 3345,
        kSizeIcon = 2224, kWidth = 3346, kHeight = 3347, kWidthSpin = 3348, kHeightSpin = 3349,
        kScaleX = 3350, kScaleY = 3351, kScaleXSpin = 3352, kScaleYSpin = 3353,
        kAngleIcon = 2233, kAngle = 3354, kAngleSpin = 3358,
        kMirrorH = 3355, kMirrorV = 3356, kRecognize = 3357,
        kBarBitmap = 532, kBitmapMirrorV = 154, kBitmapMirrorH = 155, kBitmapAngle = 156, kBitmapSize = 157,
    };
    static constexpr int kButtonTableSize = 16;

    explicit CTapeBarPanel(CPropertyBar* bar) : m_pBar(bar) {}
    ~CTapeBarPanel() override;
    CTapeBarPanel(const CTapeBarPanel&) = delete;
    CTapeBarPanel& operator=(const CTapeBarPanel&) = delete;

    // Builds the bar's items for the tape shown in the view; 1 on success,
    // 0 when any step fails (the panel then stays uncreated).
    int Create(CDrawingView* view, CTape* tape, CFrameWnd* mainFrame, int enable);
    int IsCreated() const { return m_bCreated; }
    // Shows another tape (or the same one moved): centre and size again;
    // the percentages and the rotation keep their neutral 100 and 0.
    int Update(CDrawingView* view, CTape* tape, CFrameWnd* mainFrame, int enable);
    // A left edit as EN_KILLFOCUS.
    bool OnControlChange(UINT id) override;
    bool OnControlNotify(UINT id, UINT code) override;
    CDrawingView* ShownView() const { return m_pView; }
    CTape* ShownTape() const { return m_pTape; }
    // 1: a tape of the design.
    int ShownEnable() const { return m_nEnable; }

    CEditEx m_editX, m_editY, m_editWidth, m_editHeight, m_editScaleX, m_editScaleY, m_editAngle;
    CEditSpinButton m_spinX, m_spinY, m_spinWidth, m_spinHeight, m_spinScaleX, m_spinScaleY, m_spinAngle;
    CStatic m_labelCentre, m_iconSize, m_labelScale, m_iconAngle, m_labelAngle;
    CButton m_mirrorH, m_mirrorV;

private:
    void DestroyControls();
    BarObjectEdits Edits();

    CPropertyBar* m_pBar;
    CDrawingView* m_pView = nullptr;
    CTape* m_pTape = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_nEnable = 0;
    int m_bCreated = 0;
    int m_bReady = 0;
    CBitmap m_bmSize, m_bmAngle, m_bmMirrorH, m_bmMirrorV;
};
