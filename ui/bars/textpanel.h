// The text's panel of the property bar: centre, size, scale and rotation as
// numeric edits with spins, the mirror buttons, the face and size of the
// current character, the bold, italic and art-text switches and the button
// of the text property sheet. Without an object it shows the default text
// parameters of the parameter set in force.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "ui/bars/propertybar.h"

class CDrawingView;
class CFrameWnd;
class CText;
class CWord;

class CTextBarPanel : public CBarPanelTarget {
public:
    enum : UINT {
        kCentreX = 3004, kCentreY = 3005, kCentreXSpin = 3006, kCentreYSpin = 3007,
        kSizeIcon = 2224, kWidth = 3008, kHeight = 3009, kWidthSpin = 3010, kHeightSpin = 3011,
        kScaleX = 3012, kScaleY = 3013, kScaleXSpin = 3014, kScaleYSpin = 3016,
        kAngleIcon = 2233, kAngle = 3017, kAngleSpin = 3025,
        kMirrorH = 3018, kMirrorV = 3019, kFace = 3020, kSize = 3021,
        kBold = 3022, kItalic = 3023, kArtText = 3026, kOther = 3027,
        kFaceLabel = 3569, kSizeLabel = 3570, kOtherLabel = 4050, kCaption = 3604,
        kBarBitmap = 524, kBitmapMirrorV = 154, kBitmapMirrorH = 155, kBitmapAngle = 156, kBitmapSize = 157,
        kBitmapOther = 190,
    };
    static constexpr int kButtonTableSize = 27;
    static constexpr int kBoldItem = 21;  // bold, italic and art text follow each other
    static constexpr double kDefaultSize = 10.0;

    explicit CTextBarPanel(CPropertyBar* bar);
    ~CTextBarPanel() override;
    CTextBarPanel(const CTextBarPanel&) = delete;
    CTextBarPanel& operator=(const CTextBarPanel&) = delete;

    // Builds the bar's items for the text (objectMode 1) or for the default
    // text parameters (0); 1 on success, 0 when the bar window or a control
    // cannot be made.
    int Create(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode);
    // Shows another text in the built controls.
    void Update(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode);
    // The installed faces, or the font libraries with the library flag; the
    // current cell's face selected (put first when the list lacks it).
    void FillFaceCombo();
    // The size with two decimals, then the usual sizes; the first selected.
    void FillSizeCombo(double size);
    // The character whose font the panel shows.
    void RefreshCurrentCell();
    void DestroyControls();
    // The face and size lists: a chosen face or size goes into the text
    // (one undo step of the view) or into the default cell; a size typed
    // into the size box is checked as it is typed and applied on leaving.
    // A left edit (centre, size, scale, rotation) moves, scales or turns
    // the shown text through the view, one undo step each.
    bool OnControlChange(UINT id) override;
    bool OnControlNotify(UINT id, UINT code) override;
    // The panel's buttons, run by the main frame's commands: the text
    // mirrored about its centre (one undo step "修改参数"); bold or italic
    // switched for the text, or for the default cell; the art-text default
    // of new texts switched.
    void MirrorText(bool leftRight);
    void ToggleFontFlag(bool italic);
    void ToggleArtTextDefault();
    // Runs the text property sheet on a copy of the text; on OK the copy's
    // edits reach the text as one undo step, and a text the sheet emptied
    // is deleted from the design. Without a text of the design the sheet
    // edits the default text, as an art text while new texts are art texts
    // (its art shape is the one they take). The sheet's result.
    int OpenTextSheet();
    int IsCreated() const { return m_bCreated; }
    CWord* GetCurrentCell() const { return m_pCell; }
    int IsLibrary() const { return m_bLibrary; }
    CText* ShownText() const { return m_pText; }
    CDrawingView* ShownView() const { return m_pView; }
    // 1: a text of the design; 0: the text tool's default parameters.
    int ShownEnable() const { return m_bObjectMode; }
    // Whether the shown text is an art text; for the text tool's default,
    // whether the next text drawn will be one.
    int ShownArtText() const;

    CEditEx m_editX, m_editY, m_editWidth, m_editHeight, m_editScaleX, m_editScaleY, m_editAngle;
    CEditSpinButton m_spinX, m_spinY, m_spinWidth, m_spinHeight, m_spinScaleX, m_spinScaleY, m_spinAngle;
    CStatic m_labelCentre, m_iconSize, m_labelScale, m_iconAngle, m_labelAngle, m_labelFace, m_labelSize,
        m_labelOther;
    CButton m_mirrorH, m_mirrorV, m_other;
    CComboBox m_comboFace, m_comboSize;

private:
    // The stored arguments, the current cell and the library flag.
    void Bind(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode);
    void ShowGeometry();
    int BuildControls();
    void SelectCurrentFace();
    void PressSwitches();
    // Runs change on the text (object mode) with the text's state before
    // kept for undo, then shows the text again.
    template <class Change>
    void ChangeText(Change change);
    // The size box: the list's entry applied; the typed text checked.
    void ApplySizeEntry(int index);
    void OnSizeTyped();
    void OnSizeLeft();

    CPropertyBar* m_pBar;
    CDrawingView* m_pView = nullptr;
    CText* m_pText = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_bObjectMode = 0;
    CWord* m_pCell = nullptr;
    int m_bLibrary = 0;
    // The list's first entry is the shown cell's face, which the list lacks.
    int m_bForeignFace = 0;
    double m_dLastValue = -1.0;
    // A size typed into the size box that is in range, until it is applied.
    double m_dPendingSize = -1.0;
    int m_bReady = 0;
    int m_bDestroying = 0;
    int m_bCreated = 0;
    CBitmap m_bmSize, m_bmAngle, m_bmMirrorH, m_bmMirrorV, m_bmOther;
};
