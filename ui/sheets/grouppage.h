// The property sheet of a group: its size, centre and outline lengths in
// millimetres. OK builds one transform from the fields the user changed
// (move, then scale, rotate and mirror about the new centre) and applies it
// to the group.
#pragma once
#include "foundation/records_header.h"
#include "geometry/matrix.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/sheets/positionsize.h"

class CGroup;

class CGroupPage : public CPropertyPage {
    DECLARE_DYNCREATE(CGroupPage)
public:
    static constexpr UINT IDD = 299;
    CGroupPage();

    int m_nEditMode = 1;
    CGroup* m_pGroup = nullptr;
    DrawObjectHeader m_header;
    AffineMatrix m_result;
    CPositionSizeBlock m_block;
    int m_bApplyOnOK = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEdit m_outlineLength;
    CEdit m_guideLength;
};

class CGroupSheet : public CPropertySheet {
public:
    static constexpr UINT kCaption = 3093;
    CGroupSheet(CWnd* pParent, CGroup* group, int editMode, int omitPage = 0);
    ~CGroupSheet() override;

    CGroup* m_pGroup;
    CGroupPage m_page;
};
