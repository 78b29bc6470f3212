// The background picture's sheet ("图象") with its one page: size in
// millimetres and percent, centre, a rotation to apply and the two mirror
// boxes. Apply changes the picture at once; OK turns what is left into one
// transform, which the page applies itself or leaves for its caller.
#pragma once
#include "geometry/matrix.h"
#include "ui/sheets/positionsize.h"
#include "ui/sheets/sheetframe.h"

class CImage;

class CImagePage : public CPropertyPage {
    DECLARE_DYNAMIC(CImagePage)
public:
    static constexpr UINT IDD = 276;
    CImagePage();

    CImage* m_pImage = nullptr;
    int m_nEnable = 1;
    // 1: OK transforms the picture; 0: OK only fills m_result.
    int m_bApplyOnOK = 1;
    AffineMatrix m_result;
    DrawObjectHeader m_header;
    CPositionSizeBlock m_block;
    // Set while the sheet's Apply button runs the page's apply: the marked
    // changes go to the picture at once; OK turns them into the transform.
    int m_bApplyNow = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CImageSheet : public CObjectSheet {
public:
    // noPage nonzero: the sheet has no page.
    CImageSheet(CWnd* parent, CImage* picture, int enable, int noPage = 0);
    ~CImageSheet() override;

    CImagePage m_page;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
