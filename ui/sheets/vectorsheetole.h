// The sheet of an embedded object ("OLE对象"): the position and size block
// alone, turned into one transform on OK, which the page applies itself or
// leaves in its matrix for a caller that records the change. And the motif
// sheet ("主题花纹"), a frame around the motif page.
#pragma once
#include "library/motif.h"
#include "ui/sheets/motifpage.h"
#include "ui/sheets/positionsize.h"
#include "ui/sheets/sheetframe.h"

class COleObj;

class COleObjPage : public CPropertyPage {
    DECLARE_DYNAMIC(COleObjPage)
public:
    static constexpr UINT IDD = 297;
    COleObjPage();

    // 1: OK transforms the object; 0: OK only fills m_matrix.
    int m_bApplyDirect = 1;
    AffineMatrix m_matrix;
    int m_nEnable = 1;
    COleObj* m_pObject = nullptr;
    DrawObjectHeader m_header;
    CPositionSizeBlock m_block;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class COleObjSheet : public CObjectSheet {
public:
    // flag nonzero: the sheet has no page.
    COleObjSheet(CWnd* parent, CObject* object, int value, int flag);

    COleObjPage m_page;
};

class CMotifSheet : public CObjectSheet {
public:
    CMotifSheet(CWnd* parent, CMotif* motif, int value = 1);

    CMotifPage m_page;
};
