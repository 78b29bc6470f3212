// The grid/ruler sheet and the guide-line sheet of a drawing view. The
// first only collects values (its caller applies them); the second applies
// its changes to the guide-line layer itself when confirmed, each change an
// undo step of its own. Both reopen on the page last shown.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/dialogs/propsheet.h"
#include "view/grid.h"

class CDrawingView;
class CLayer;

class CRulerGridPage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 470;
    CRulerGridPage() : CPropertyPage(kTemplateId) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nUnitH = 2;
    int m_nUnitV = 2;
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    int m_bShow = 1;
    int m_bSnap = 0;
    int m_nLineStyle = 0;
};

class CRulerGridSheet : public CPropertySheet {
public:
    // Origin in the given units; the grid is copied, never changed.
    CRulerGridSheet(CDrawingView* view, int hUnit, int vUnit, double originX, double originY, const CGrid* grid);
    INT_PTR DoModal() override;

    // After OK.
    int m_nUnitH = 2;
    int m_nUnitV = 2;
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    std::unique_ptr<CGrid> m_pGrid;  // a copy with the sheet's show, snap and line style

private:
    CRulerGridPage m_page;
};

// The guide-line page works on copies; the sheet turns them into document
// changes on OK.
class CGuidLinePage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 471;
    struct Entry {
        CGuideLine* original = nullptr;  // null: added in the sheet
        std::unique_ptr<CGuideLine> line;
        bool changed = false;
        bool deleted = false;
    };

    CGuidLinePage() : CPropertyPage(kTemplateId) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnSelectLine();

    std::vector<Entry> m_entries;
    int m_bSnap = 0;
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    // The entry of the selected row, null when none.
    Entry* SelectedEntry();
    // The line the kind, position and angle fields describe; false (with
    // the focus on the field) when a field does not hold a number.
    bool ReadFields(CGuideLine& line);
    void ShowFields(const CGuideLine& line);
    std::vector<int> m_rows;  // entry index of each list row
};

class CGuidLineSheet : public CPropertySheet {
public:
    CGuidLineSheet(CDrawingView* view, CLayer* guideLayer, int snapToGuideLines);
    // On OK the deletions, changes and additions, each its own undo step.
    INT_PTR DoModal() override;

    int m_bSnap = 0;  // the snap switch after OK

private:
    void ApplyChanges();
    CDrawingView* m_pView;
    CGuidLinePage m_page;
};
