// The property bar's panel of a background picture: the common part on
// items 0 to 14 (centre, size, scale, rotation, mirror buttons) and three
// bar buttons: brightness, back to the first state, lock against editing.
// A left edit moves, scales or turns the picture through the view, each
// axis on its own; the buttons are the main frame's commands.
#pragma once
#include "ui/bars/vectorbarpanel.h"

class CImage;
class CMainFrame;

class CImageBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kCentreX = 3070, kCentreY = 3071, kCentreXSpin = 3072, kCentreYSpin = 3084,
        kSizeIcon = 2224, kWidth = 3073, kHeight = 3074, kWidthSpin = 3075, kHeightSpin = 3076,
        kScaleX = 3077, kScaleY = 3078, kScaleXSpin = 3079, kScaleYSpin = 3080,
        kRotateIcon = 2233, kRotate = 3081, kRotateSpin = 3088, kMirrorH = 3082, kMirrorV = 3083,
        kBrightness = 3085, kRestore = 3086, kLock = 3087,
        kBarBitmap = 525, kRotateBitmap = 156, kTitle = 3608,
    };
    static constexpr int kItemCount = 18, kFirstButtonItem = 15;
    static constexpr double kCentreDivisor = 10.0, kCentreLimit = 1000000;
    static constexpr double kRotateDivisor = 0.2, kRotateLimit = 359;
    static const ShapeBarIds kIds;

    explicit CImageBarPanel(CPropertyBar* bar);
    ~CImageBarPanel() override;

    int Create(CDrawingView* view, CImage* picture, CMainFrame* frame, int enable);
    // Centre and size again; percentages and rotation keep their values.
    void Update(CDrawingView* view, CImage* picture, CMainFrame* frame, int enable);
    void DestroyControls();
    // The seven geometry edits (EN_KILLFOCUS, and EN_CHANGE of a stepped
    // percentage); the buttons go on to the frame.
    bool OnControlChange(UINT id) override;
    bool OnControlNotify(UINT id, UINT code) override;

    CImage* m_pImage = nullptr;
    CMainFrame* m_pFrame = nullptr;
};
