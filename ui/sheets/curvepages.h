// The property sheets of the node curves: the curve's own page (size,
// centre and rotation block, closing, reversing, the length and the lists
// of how its points go to the machine), then the outline and fill pages.
// The family's pages differ only in their template and in the lists they
// carry; each list is a row: control, items, the object's byte it shows.
#pragma once
#include <vector>

#include "ui/sheets/positionsize.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stylepages.h"

class CCurve;

// A list of a curve page: the index of the chosen item is the stored value.
struct CurveListRow {
    UINT id;
    std::vector<UINT> items;  // string ids, index 0 first
    BYTE* (*field)(CObject* object);
};

// The curve controls the curve-family pages share: closing the curve
// (1002; a closed curve shows it ticked and greyed), reversing it once
// (1129), the lists of how its points go to the machine (1307 and the
// page's others) and the length display. A page whose template lacks a
// control simply has none of it.
class CCurveControls {
public:
    static constexpr UINT kIdAutoClose = 1002;
    static constexpr UINT kIdReverse = 1129;
    static constexpr UINT kIdLength = 1110;

    explicit CCurveControls(std::vector<CurveListRow> extraLists = {}, UINT lengthId = kIdLength);

    // The stored list values and closed state of the curve (none: zeros).
    void Load(CCurve* curve);
    void Exchange(CDataExchange* pDX);
    // After the page's data exchange: the close box, the lists (acting
    // only where the machine keeps the link code) and the length in
    // millimetres of the design length (negative: none shown). A default
    // object (styleOnly) greys the placement block, close and reverse and
    // leaves the length empty.
    void Show(CWnd* page, int styleOnly, bool closed, double designLength);
    // A click of the close box or a list's choice; true when it was one.
    bool OnCommand(CWnd* page, WPARAM wParam);
    // The lists' values into the curve.
    void StoreLists(CObject* curve) const;
    // At OK: closes the curve when its box was newly ticked, then reverses
    // it once when that box is ticked, calling refresh after each.
    template <class Close, class Reverse, class Refresh>
    void ApplyCloseAndReverse(CWnd* page, Close close, Reverse reverse, Refresh refresh);
    // The reverse box after an Apply: unticked.
    static void ClearReverse(CWnd* page);

    int m_bAutoClose = 0;
    int m_bReverse = 0;
    int m_bClosePending = 0;
    CEdit m_length;

private:
    std::vector<CurveListRow> m_lists;
    std::vector<BYTE> m_values;
    UINT m_lengthId;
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
    CCurveControls m_controls;

protected:
    CCurvePage(UINT templateId, std::vector<CurveListRow> extraLists = {});

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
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

// The spline's and the Bezier curve's pages: the curve page on their
// own templates.
class CSplinePage : public CCurvePage {
    DECLARE_DYNAMIC(CSplinePage)
public:
    static constexpr UINT IDD = 154;
    CSplinePage() : CCurvePage(IDD) {}
};

class CTBezierPage : public CCurvePage {
    DECLARE_DYNAMIC(CTBezierPage)
public:
    static constexpr UINT IDD = 155;
    CTBezierPage() : CCurvePage(IDD) {}
};

// "组合曲线", "折线", "样条曲线" and "Bezier曲线".
using CCurveSheet = CVectorObjectSheet<CCurvePage, 3592>;
using CPolyLineSheet = CVectorObjectSheet<CPolyLinePage, 3599>;
using CSplineSheet = CVectorObjectSheet<CSplinePage, 3600>;
using CTBezierSheet = CVectorObjectSheet<CTBezierPage, 3601>;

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

template <class Close, class Reverse, class Refresh>
void CCurveControls::ApplyCloseAndReverse(CWnd* page, Close close, Reverse reverse, Refresh refresh) {
    auto* dlg = dynamic_cast<CDialog*>(page);
    if (m_bClosePending) {
        m_bClosePending = 0;
        if (dlg && dlg->IsDlgButtonChecked(kIdAutoClose)) {
            if (CWnd* w = page->GetDlgItem(kIdAutoClose)) w->EnableWindow(FALSE);
            close();
            refresh();
        }
    }
    if (dlg && dlg->IsDlgButtonChecked(kIdReverse)) {
        reverse();
        refresh();
        m_bReverse = 0;
        dlg->CheckDlgButton(kIdReverse, 0);
    }
}
