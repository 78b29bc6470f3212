// The common part of the stitch panels of the property bar: the object's
// elements (its outline and its texture and pattern boundaries) in a list,
// the chosen element's place, size, scale and rotation, and the buttons
// that open, delete and mirror it. A stitch panel shows either its own
// parameters or this part; its first id is the button back to its own page.
#pragma once
#include <vector>

#include "foundation/records_header.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/editex.h"

class CDrawingView;
class CFrameWnd;
class CMainFrame;
class CObject;
class CPropertyBar;
class CView;

class CStitchBarPanel {
public:
    // Positions of the control ids in m_ids.
    enum {
        kParam, kElement, kElementButton, kDelete, kGraphic, kGraphicButton, kX, kY, kXSpin, kYSpin,
        kWidth, kHeight, kWidthSpin, kHeightSpin, kScaleX, kScaleY, kScaleXSpin, kScaleYSpin,
        kRotate, kRotateSpin, kMirrorH, kMirrorV, kIdCount
    };
    enum : UINT {
        kSizeIcon = 2699, kRotateIcon = 2771, kElementLabel = 2350, kGraphicLabel = 2353,
        kBarBitmap = 191, kButtonBitmap = 190, kDeleteBitmap = 510,
        kBitmapMirrorV = 154, kBitmapMirrorH = 155, kBitmapSize = 157, kBitmapRotate = 533,
    };
    static constexpr int kItemCount = 29;

    CStitchBarPanel(CPropertyBar* bar, std::vector<UINT> ids);
    ~CStitchBarPanel();
    CStitchBarPanel(const CStitchBarPanel&) = delete;
    CStitchBarPanel& operator=(const CStitchBarPanel&) = delete;

    // Builds the common page for the object; 1, 0 when a step fails.
    int Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    // Shows another object of the kind; the chosen element stays when the
    // object has it.
    int Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    void DestroyControls();

    // Makes the index-th element current; the type code of the last guide
    // looked at, -1 without guides.
    int SelectElement(int index);
    // The current element's values in the controls; 0 while destroying.
    int ShowElement();
    // The element at a guide position becomes current; 0 when it is none.
    int SelectElementAt(POSITION guide);
    int IndexOfElement(POSITION guide) const;
    // The guide of the index-th element; none past the last element.
    POSITION FindElementPosition(int index) const;
    // Removes the index-th element (and the patterns no pattern area uses
    // any more); nothing for an index past the last element.
    void DeleteElement(int index);
    void RemoveElementAt(POSITION guide);
    void FillElementList();
    void FillTextureKinds(int selection);
    void Refresh();

    // ---- what the controls change ----
    // A notification of one of the part's controls; false when the id is
    // none of them.
    bool OnControlNotify(UINT id, UINT code);
    // The element list's choice: the element shown (a design object) or
    // the default element kind (a tool's default).
    void OnElementSelChange();
    // After the first press on a percentage's spin the size edit follows
    // the percentage.
    void OnWidthPercentChange();
    void OnHeightPercentChange();
    // The typed centre, size, percentages or rotation go into the current
    // element as one undo step of its object; values as shown, a text that
    // is no number, or a tool's default change nothing.
    void ApplyPositionEdits();
    void ApplySizeEdits();
    void ApplyScalePercentEdits();
    void ApplyRotationEdit();

    int IsShown() const { return m_bReady; }
    CObject* GetObject() const { return m_pObject; }
    const std::vector<UINT>& Ids() const { return m_ids; }
    UINT Id(int which) const { return m_ids[static_cast<size_t>(which)]; }

    CPropertyBar* m_pBar;
    std::vector<UINT> m_ids;
    int m_bDestroying = 0;
    int m_bReady = 0;
    CView* m_pView = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_bEnable = 0;
    CObject* m_pObject = nullptr;
    int m_nElement = 0;
    CObject* m_pElement = nullptr;
    int m_nElementType = -1;
    CObject* m_pPattern = nullptr;
    int m_nPatternType = -1;
    int m_bNotOutline = 0;
    int m_bPatternArea = 0;
    int m_bEmptyCurve = 0;
    CStatic m_stcElement;
    CComboBox m_cmbElement;
    CButton m_btnElement, m_btnDeleteElement;
    CBitmap m_bmpDelete;
    CStatic m_stcGraphic;
    CComboBox m_cmbGraphic;
    CButton m_btnGraphic;
    CStatic m_stcX, m_stcY;
    CEditEx m_editX, m_editY;
    CEditSpinButton m_spinX, m_spinY;
    CStatic m_stcSize;
    CEditEx m_editWidth, m_editHeight;
    CEditSpinButton m_spinWidth, m_spinHeight;
    CStatic m_stcScaleX, m_stcScaleY;
    CEditEx m_editScaleX, m_editScaleY;
    CEditSpinButton m_spinScaleX, m_spinScaleY;
    CStatic m_stcRotate;
    CEditEx m_editRotate;
    CEditSpinButton m_spinRotate;
    CStatic m_stcDegree;
    CButton m_btnMirrorH, m_btnMirrorV;
    DrawObjectHeader m_header;
    CBitmap m_bmpElement, m_bmpGraphic, m_bmpSize, m_bmpRotate, m_bmpMirrorH, m_bmpMirrorV;

private:
    void Take(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    void ClearElement();
    void ShowGraphicName();
    // Runs the change on the current element with its object's state kept
    // for undo; nothing without an element or an object of the design.
    template <class Change>
    void ChangeElement(Change change);
    int AddElementGroup();
    int AddGraphicGroup();
    int AddPositionGroup();
    int AddSizeGroup();
    int AddScaleGroup();
    int AddRotationGroup();
};
