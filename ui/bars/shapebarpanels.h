// The property-bar panels of the column shapes. Each has two pages: its own
// (stitch lengths, spacing, repeat count, the shape's own fields and the
// buttons of the centre-line, link-line and general sheets) and the common
// stitch part, switched by the last button of either page.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchbarpanel.h"
#include "ui/bars/twopagepanel.h"

class CFrameWnd;
class CObject;
class CView;

// The common part's ids of a shape panel: a run from first (skipping the
// ids of the size and rotation icons' places) with the delete button's id
// fourth.
std::vector<UINT> CommonStitchPanelIds(UINT first, UINT deleteButton);

// The ids and sizes that tell the panels apart.
struct ShapePanelLayout {
    UINT caption;         // name string of the shape
    UINT pageButton;      // last item: switches to the common page
    int tableSize;        // items of the button table
    int separatorWidth;   // between groups
    std::vector<UINT> commonIds;
    UINT maxEdit, maxSpin, minEdit, minSpin, stepEdit, stepSpin, repeatEdit, repeatSpin;
    UINT centreButton, linkButton, generalButton;
    bool profileLengthLimits;  // lengths held to the profile's step limits
};

// The block fields a panel shows.
struct ShapePanelFields {
    double* maxStep = nullptr;
    double* minStep = nullptr;
    double* step = nullptr;
    int* repeat = nullptr;
};

class CColumnShapeBarPanel : public CTwoPagePanel {
public:
    CColumnShapeBarPanel(CPropertyBar* bar, const ShapePanelLayout& layout);

    const ShapePanelLayout& Layout() const { return m_layout; }

    CEditEx m_editMax, m_editMin, m_editStep;
    CEditSpinButton m_spinMax, m_spinMin, m_spinStep;
    CIntEdit m_editRepeat;
    CIntSpinButton m_spinRepeat;
    CButton m_centreButton, m_linkButton, m_generalButton;

protected:
    // The shape's own controls after the repeat count; 0 on failure.
    virtual int BuildOwnControls(int& item) = 0;
    // Writes the shape's own fields into its controls.
    virtual void ShowOwnValues(CObject* object) = 0;
    virtual void DestroyOwnControls() = 0;
    // The shown object's common fields; false for an object of another class.
    virtual bool FieldsOf(CObject* object, ShapePanelFields& fields) const = 0;
    // The shape's own controls' values into its block (as StoreControl).
    virtual int StoreOwnControl(UINT, CObject*) { return -1; }
    int Separator(int& item) { return Bar().AddSeparator(item, m_layout.separatorWidth); }

private:
    int BuildOwnPage(CObject* object) override;
    bool Accepts(CObject* object) const override;
    void ShowValues(CObject* object) override;
    void DestroyPageControls() override;
    int StoreControl(UINT id, CObject* object) override;

    ShapePanelLayout m_layout;
    CStatic m_labelMax, m_labelMin, m_labelStep, m_labelRepeat, m_labelCentre, m_labelLink, m_labelGeneral;
    CBitmap m_bmCentre, m_bmLink, m_bmGeneral;
};

class CBirdShapeBarPanel : public CColumnShapeBarPanel {
public:
    explicit CBirdShapeBarPanel(CPropertyBar* bar);
    ~CBirdShapeBarPanel() override;
    // Refill the lists and select the block's values.
    void FillTypeCombo(int type);
    void FillNeedleDropCombo(int mode);

    CComboBox m_comboType, m_comboDrop;

protected:
    int BuildOwnControls(int& item) override;
    void ShowOwnValues(CObject* object) override;
    void DestroyOwnControls() override;
    bool FieldsOf(CObject* object, ShapePanelFields& fields) const override;
    int StoreOwnControl(UINT id, CObject* object) override;

private:
    CStatic m_labelType, m_labelDrop;
};

class CWaveShapeBarPanel : public CColumnShapeBarPanel {
public:
    explicit CWaveShapeBarPanel(CPropertyBar* bar);
    ~CWaveShapeBarPanel() override;

    CIntEdit m_editPasses, m_editGap;
    CIntSpinButton m_spinPasses, m_spinGap;

protected:
    int BuildOwnControls(int& item) override;
    void ShowOwnValues(CObject* object) override;
    void DestroyOwnControls() override;
    bool FieldsOf(CObject* object, ShapePanelFields& fields) const override;
    int StoreOwnControl(UINT id, CObject* object) override;

private:
    CStatic m_labelPasses, m_labelGap;
};

// The links and two-links panels: the common fields only, under their ids.
class CLinksShapeBarPanel : public CColumnShapeBarPanel {
public:
    explicit CLinksShapeBarPanel(CPropertyBar* bar);
    ~CLinksShapeBarPanel() override;

protected:
    CLinksShapeBarPanel(CPropertyBar* bar, const ShapePanelLayout& layout) : CColumnShapeBarPanel(bar, layout) {}
    int BuildOwnControls(int&) override { return 1; }
    void ShowOwnValues(CObject*) override {}
    void DestroyOwnControls() override {}
    bool FieldsOf(CObject* object, ShapePanelFields& fields) const override;
};

class CTwoLinksShapeBarPanel : public CLinksShapeBarPanel {
public:
    explicit CTwoLinksShapeBarPanel(CPropertyBar* bar);
};

// The malt: the common fields and its two densities.
class CMaltShapeBarPanel : public CColumnShapeBarPanel {
public:
    explicit CMaltShapeBarPanel(CPropertyBar* bar);
    ~CMaltShapeBarPanel() override;

    CEditEx m_editDensityA, m_editDensityB;
    CEditSpinButton m_spinDensityA, m_spinDensityB;

protected:
    int BuildOwnControls(int& item) override;
    void ShowOwnValues(CObject* object) override;
    void DestroyOwnControls() override;
    bool FieldsOf(CObject* object, ShapePanelFields& fields) const override;
    int StoreOwnControl(UINT id, CObject* object) override;

private:
    CStatic m_labelDensityA, m_labelDensityB;
};

// The square and the triangle: the common fields and the motif type, under
// each shape's ids.
class CTriangleShapeBarPanel : public CColumnShapeBarPanel {
public:
    explicit CTriangleShapeBarPanel(CPropertyBar* bar);
    ~CTriangleShapeBarPanel() override;
    // Refills the two items and selects the type.
    void FillTypeCombo(int type);

    CComboBox m_comboType;

protected:
    CTriangleShapeBarPanel(CPropertyBar* bar, const ShapePanelLayout& layout, UINT typeCombo, int shapeType);
    int BuildOwnControls(int& item) override;
    void ShowOwnValues(CObject* object) override;
    void DestroyOwnControls() override;
    bool FieldsOf(CObject* object, ShapePanelFields& fields) const override;
    int StoreOwnControl(UINT id, CObject* object) override;

private:
    UINT m_typeCombo;
    int m_shapeType;
    CStatic m_labelType;
};

class CSquareShapeBarPanel : public CTriangleShapeBarPanel {
public:
    explicit CSquareShapeBarPanel(CPropertyBar* bar);
};
