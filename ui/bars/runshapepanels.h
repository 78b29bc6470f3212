// The property-bar panels of the astroid and the cross: like the column
// shapes' panels an own page and the common stitch part, switched by the last
// button of either page, but with their own sets of fields.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "ui/controls/bitmapcombo.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchbarpanel.h"
#include "ui/bars/twopagepanel.h"

class CAstroidShape;
class CCrossShape;
class CFrameWnd;
class CObject;
class CView;

class CAstroidShapeBarPanel : public CTwoPagePanel {
public:
    explicit CAstroidShapeBarPanel(CPropertyBar* bar);
    ~CAstroidShapeBarPanel() override;

    CEditEx m_editMax, m_editMin, m_editDensity;
    CEditSpinButton m_spinMax, m_spinMin, m_spinDensity;
    CIntEdit m_editRepeat;
    CIntSpinButton m_spinRepeat;
    CButton m_checkJump, m_checkWhole, m_linkButton, m_generalButton;

protected:
    int BuildOwnPage(CObject* object) override;
    bool Accepts(CObject* object) const override;
    void ShowValues(CObject* object) override;
    void DestroyPageControls() override;
    int StoreControl(UINT id, CObject* object) override;

private:
    CStatic m_labelMax, m_labelMin, m_labelDensity, m_labelRepeat, m_labelLink, m_labelGeneral;
    CBitmap m_bmLink, m_bmGeneral;
};

class CCrossShapeBarPanel : public CTwoPagePanel {
public:
    explicit CCrossShapeBarPanel(CPropertyBar* bar);
    ~CCrossShapeBarPanel() override;
    // The four cross variants and "ZIGZAG"; selects the type.
    void FillTypeCombo(int type);

    CEditEx m_editMax, m_editMin, m_editRefX, m_editRefY, m_editAngle, m_editSize;
    CEditSpinButton m_spinMax, m_spinMin, m_spinRefX, m_spinRefY, m_spinAngle, m_spinSize;
    CComboBox m_comboType;
    CButton m_linkButton, m_generalButton;

protected:
    int BuildOwnPage(CObject* object) override;
    bool Accepts(CObject* object) const override;
    void ShowValues(CObject* object) override;
    void DestroyPageControls() override;
    int StoreControl(UINT id, CObject* object) override;

private:
    CStatic m_labelLengths, m_labelLengths2, m_labelRef, m_labelRef2, m_labelAngle, m_labelSize, m_labelType,
        m_labelLink, m_labelGeneral;
    CBitmap m_bmLink, m_bmGeneral;
};

class CSpecialShape;

// The bar of the special-shape tools: the default's figure kind and, in
// stitch mode, the stitch type the figure becomes.
class CSpecialShapeBarPanel : public CBarPanelTarget {
public:
    explicit CSpecialShapeBarPanel(CPropertyBar* bar) : m_pBar(bar) {}
    ~CSpecialShapeBarPanel() override;
    CSpecialShapeBarPanel(const CSpecialShapeBarPanel&) = delete;
    CSpecialShapeBarPanel& operator=(const CSpecialShapeBarPanel&) = delete;

    // The page for the shown default; 0 when a step fails.
    int BuildPage(CSpecialShape* shape);
    // Selects the kind and the stitch type of shape again.
    int Update(CSpecialShape* shape);
    // A changed selection goes into the default, unless the panel closes.
    void OnKindChange();
    void OnStitchTypeChange();
    bool OnControlChange(UINT id) override;
    int GetPanelKind() const override { return kPanelKind; }
    void Close();
    // The special shape the panel edits; null while it shows none.
    CSpecialShape* GetShape() const { return m_pShape; }

    static constexpr int kPanelKind = 222;
    static constexpr UINT kKindComboId = 662;
    CBitmapComboBox m_comboKind;
    CComboBox m_comboType;

private:
    CPropertyBar* m_pBar;
    CSpecialShape* m_pShape = nullptr;
    bool m_bClosing = false;
    CStatic m_labelKind, m_labelType;
};
