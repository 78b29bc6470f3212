// The property sheets of the mesh ("网格") and the spiral ("螺旋形"): their
// own page, then the outline and fill pages. Both shapes are placed by
// their tools, which the shared transforms do not reach: the position and
// size block shows them greyed. The counts go to the shape when the sheet
// is confirmed, within the limits the tools work with.
#pragma once
#include "objects/shapes/mesh.h"
#include "objects/shapes/spiral.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/vectorshapepages.h"

class CMeshPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMeshPage)
public:
    static constexpr UINT IDD = 312;
    static constexpr int kMaxCount = CMesh::kMaxCount;
    CMeshPage();
    void Bind(const SheetContext& context);

    CMesh m_mesh;
    CMesh* m_pObject = nullptr;
    int m_nEnable = 1;
    int m_bDefaultObject = 0;
    CPositionSizeBlock m_block;
    int m_nRows = 3;
    int m_nColumns = 4;
    int m_bRowsChanged = 0;
    int m_bColumnsChanged = 0;
    CPageIntEdit m_rows, m_columns;
    CLinkKindList m_link;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CSpiralPage : public CPropertyPage {
    DECLARE_DYNAMIC(CSpiralPage)
public:
    static constexpr UINT IDD = 311;
    static constexpr int kMaxValue = CSpiral::kMaxTurns;
    CSpiralPage();
    void Bind(const SheetContext& context);

    CSpiral m_spiral;
    CSpiral* m_pObject = nullptr;
    int m_nEnable = 1;
    int m_bDefaultObject = 0;
    CPositionSizeBlock m_block;
    int m_nTurns = 4;
    int m_nFactor = 1;
    int m_nKind = 0;
    int m_bKindChanged = 0;
    int m_bTurnsChanged = 0;
    int m_bFactorChanged = 0;
    CLinkKindList m_link;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    void EnableFactor();
};

// "网格" and "螺旋形".
using CMeshSheet = CVectorObjectSheet<CMeshPage, 3598>;
using CSpiralSheet = CVectorObjectSheet<CSpiralPage, 3597>;
