#include "ui/sheets/grouppage.h"

#include <cmath>
#include <cstdio>

#include "foundation/units.h"
#include "objects/group.h"
#include "platform/win/dialogs/ddx.h"

namespace {
constexpr int kIdOutlineLength = 1402;
constexpr int kIdGuideLength = 1111;
}  // namespace

IMPLEMENT_DYNCREATE(CGroupPage, CPropertyPage)

CGroupPage::CGroupPage() : CPropertyPage(IDD) {
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
    m_header.bounds = {0, 0, 100, 100};
    MatrixIdentity(m_result);
}

void CGroupPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdOutlineLength, m_outlineLength);
    DDX_Control(pDX, kIdGuideLength, m_guideLength);
    m_block.Exchange(pDX);
}

BOOL CGroupPage::OnInitDialog() {
    if (m_pGroup) m_header = m_pGroup->m_header;
    m_block.ReplaceEdits(this);
    m_block.Load(m_header);
    CPropertyPage::OnInitDialog();
    if (m_pGroup) {
        double outlines = 0.0, guides = 0.0;
        m_pGroup->GetLength(&outlines, &guides);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", outlines * UnitRatio(kUnitDesign, kUnitMM));
        SetDlgItemText(kIdOutlineLength, text);
        std::snprintf(text, sizeof text, "%.2f", guides * UnitRatio(kUnitDesign, kUnitMM));
        SetDlgItemText(kIdGuideLength, text);
    }
    m_block.Show(this, m_nEditMode);
    return TRUE;
}

BOOL CGroupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    if (m_block.OnCommand(wParam) && HIWORD(wParam) != BN_CLICKED) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CGroupPage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pGroup) return;
    const DrawObjectHeader& h = m_pGroup->m_header;
    // The transform turns about the new centre when the centre moved.
    const bool moved = m_block.m_bMoveChanged != 0;
    const double cx = moved ? m_block.Shown(CPositionSizeBlock::kCenterX) / g_dDesignUnitMM : h.centreX;
    const double cy = moved ? m_block.Shown(CPositionSizeBlock::kCenterY) / g_dDesignUnitMM : h.centreY;
    const AffineMatrix t = m_block.TakeMatrix(h);
    MatrixCopy(m_result, t);
    if (m_bApplyOnOK)
        m_pGroup->Transform(&t, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)), 0);
}

CGroupSheet::CGroupSheet(CWnd* pParent, CGroup* group, int editMode, int omitPage)
    : CPropertySheet(kCaption, pParent), m_pGroup(group) {
    m_page.m_pGroup = group;
    m_page.m_nEditMode = editMode;
    if (!omitPage) AddPage(&m_page);
}

CGroupSheet::~CGroupSheet() = default;
