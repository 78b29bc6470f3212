// The property-bar panels of the astroid and the cross: like the column
// shapes' panels an own page and the common stitch part, switched by the last
// button of either page, but with their own sets of fields.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "ui/propertybar.h"
#include "ui/stitchbarpanel.h"

class CAstroidShape;
class CCrossShape;
class CFrameWnd;
class CObject;
class CView;

class CRunShapeBarPanel {
public:
    CRunShapeBarPanel(CPropertyBar* bar, std::vector<UINT> commonIds);
    virtual ~CRunShapeBarPanel();
    CRunShapeBarPanel(const CRunShapeBarPanel&) = delete;
    CRunShapeBarPanel& operator=(const CRunShapeBarPanel&) = delete;

    int Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    int Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    void Close();
    int SwitchPage(int toCommon);
    int IsOwnPageShown() const { return m_bOwnPage; }
    CStitchBarPanel& Common() { return m_common; }

protected:
    // The own page for the object; 0 when a step fails or the object is not
    // the panel's.
    virtual int BuildPage(CObject* object) = 0;
    virtual bool Accepts(CObject* object) const = 0;
    virtual void ShowValues(CObject* object) = 0;
    virtual void DestroyOwnControls() = 0;
    CPropertyBar& Bar() { return *m_pBar; }
    void ClosePage();
    void PageBuilt() { m_bOwnPage = 1; }

private:
    CPropertyBar* m_pBar;
    CStitchBarPanel m_common;
    CView* m_pView = nullptr;
    CObject* m_pObject = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_nEnable = 0;
    int m_bOwnPage = 0;
};

class CAstroidShapeBarPanel : public CRunShapeBarPanel {
public:
    explicit CAstroidShapeBarPanel(CPropertyBar* bar);
    ~CAstroidShapeBarPanel() override;

    CEditEx m_editMax, m_editMin, m_editDensity;
    CEditSpinButton m_spinMax, m_spinMin, m_spinDensity;
    CIntEdit m_editRepeat;
    CIntSpinButton m_spinRepeat;
    CButton m_checkJump, m_checkWhole, m_linkButton, m_generalButton;

protected:
    int BuildPage(CObject* object) override;
    bool Accepts(CObject* object) const override;
    void ShowValues(CObject* object) override;
    void DestroyOwnControls() override;

private:
    CStatic m_labelMax, m_labelMin, m_labelDensity, m_labelRepeat, m_labelLink, m_labelGeneral;
    CBitmap m_bmLink, m_bmGeneral;
};

class CCrossShapeBarPanel : public CRunShapeBarPanel {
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
    int BuildPage(CObject* object) override;
    bool Accepts(CObject* object) const override;
    void ShowValues(CObject* object) override;
    void DestroyOwnControls() override;

private:
    CStatic m_labelLengths, m_labelLengths2, m_labelRef, m_labelRef2, m_labelAngle, m_labelSize, m_labelType,
        m_labelLink, m_labelGeneral;
    CBitmap m_bmLink, m_bmGeneral;
};

class CSpecialShape;

// The bar of the special-shape tools: the default's figure kind and, in
// stitch mode, the stitch type the figure becomes.
class CSpecialShapeBarPanel {
public:
    explicit CSpecialShapeBarPanel(CPropertyBar* bar) : m_pBar(bar) {}
    ~CSpecialShapeBarPanel();
    CSpecialShapeBarPanel(const CSpecialShapeBarPanel&) = delete;
    CSpecialShapeBarPanel& operator=(const CSpecialShapeBarPanel&) = delete;

    // The page for the shown default; 0 when a step fails.
    int BuildPage(CSpecialShape* shape);
    // Selects the kind and the stitch type of shape again.
    int Update(CSpecialShape* shape);
    // A changed selection goes into the default, unless the panel closes.
    void OnKindChange();
    void OnStitchTypeChange();
    void Close();

    CComboBox m_comboKind, m_comboType;

private:
    CPropertyBar* m_pBar;
    CSpecialShape* m_pShape = nullptr;
    bool m_bClosing = false;
    CStatic m_labelKind, m_labelType;
};
