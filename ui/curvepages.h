// The property sheets of the node curves: the curve's own page (size,
// centre and rotation block, closing, reversing, the length and the lists
// of how its points go to the machine), then the outline and fill pages.
// The family's pages differ only in their template and in the lists they
// carry; each list is a row: control, items, the object's byte it shows.
#pragma once
#include <vector>

#include "ui/positionsize.h"
#include "ui/sheetframe.h"
#include "ui/stylepages.h"

class CCurve;

// A list of a curve page: the index of the chosen item is the stored value.
struct CurveListRow {
    UINT id;
    std::vector<UINT> items;  // string ids, index 0 first
    BYTE* (*field)(CObject* object);
};

class CCurvePage : public CPropertyPage {
    DECLARE_DYNAMIC(CCurvePage)
public:
    static constexpr UINT IDD = 149;
    CCurvePage() : CCurvePage(IDD) {}

    // What the sheet hands the page: the curve, the value (enables the
    // block) and the flag (1: a default object, geometry disabled).
    void Bind(const SheetContext& context);

    CCurve* m_pCurve = nullptr;
    int m_nValue = 1;
    int m_nStyleOnly = 0;
    CPositionSizeBlock m_block;
    int m_bAutoClose = 0;
    int m_bReverse = 0;
    int m_bClosePending = 0;

protected:
    CCurvePage(UINT templateId, std::vector<CurveListRow> extraLists = {});

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillLists();
    // The values the lists show, kept until OK (indices of the stored
    // bytes, read as signed).
    std::vector<CurveListRow> m_lists;
    std::vector<BYTE> m_values;
    CEdit m_length;
};

// The polyline's page: the curve page with the vertex-type list.
class CPolyLinePage : public CCurvePage {
    DECLARE_DYNAMIC(CPolyLinePage)
public:
    static constexpr UINT IDD = 152;
    CPolyLinePage();
};

// The sheet of a vector object: its own page, then outline and fill.
template <class MainPage, UINT Caption>
class CVectorObjectSheet : public CObjectSheet {
public:
    CVectorObjectSheet(CWnd* parent, CObject* object, int value, int flag);

    MainPage m_page;
    CGraphOutlinePage m_outlinePage;
    CGraphFillPage m_fillPage;
};

// "组合曲线" and "折线".
using CCurveSheet = CVectorObjectSheet<CCurvePage, 3592>;
using CPolyLineSheet = CVectorObjectSheet<CPolyLinePage, 3599>;

// The item a stored list byte selects (read as signed): negative the
// first, beyond the list the last.
int ListItemOfStored(BYTE stored, int count);

// The style the outline and fill pages edit; null without an object.
ObjectStyle* VectorStyleOf(CObject* object);

template <class MainPage, UINT Caption>
CVectorObjectSheet<MainPage, Caption>::CVectorObjectSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({Caption, nullptr, true}, parent, {object, value, flag}) {
    using Self = CVectorObjectSheet<MainPage, Caption>;
    this->template AddPages<Self>(
        *this, {{PageWhen::Always, [](Self& s) -> CPropertyPage& { return s.m_page; },
                 [](Self& s, const SheetContext& c) { s.m_page.Bind(c); }},
                {PageWhen::Always, [](Self& s) -> CPropertyPage& { return s.m_outlinePage; },
                 [](Self& s, const SheetContext& c) { s.m_outlinePage.m_pStyle = VectorStyleOf(c.object); }},
                {PageWhen::Always, [](Self& s) -> CPropertyPage& { return s.m_fillPage; },
                 [](Self& s, const SheetContext& c) { s.m_fillPage.m_pStyle = VectorStyleOf(c.object); }}});
}
