// The general sheet ("通用"): the position and size block alone, over a
// header that stands for the objects the caller transforms. OK leaves the
// transform of the user's changes in the sheet's matrix for the caller.
#pragma once
#include "ui/sheets/positionsize.h"
#include "ui/sheets/sheetframe.h"

class CGenPropPage : public CPropertyPage {
    DECLARE_DYNAMIC(CGenPropPage)
public:
    static constexpr UINT IDD = 300;
    CGenPropPage();

    int m_nEnable = 1;
    DrawObjectHeader* m_pHeader = nullptr;
    AffineMatrix* m_pMatrix = nullptr;
    DrawObjectHeader m_header;
    CPositionSizeBlock m_block;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CGenPropSheet : public CObjectSheet {
public:
    // flag nonzero: the sheet has no page.
    CGenPropSheet(CWnd* parent, DrawObjectHeader* header, int value, int flag);

    CGenPropPage m_page;
    AffineMatrix m_matrix;
};
