#include "ui/sheets/genproppage.h"

IMPLEMENT_DYNAMIC(CGenPropPage, CPropertyPage)

namespace {
constexpr UINT kCaption = 3094;
}

CGenPropPage::CGenPropPage() : CPropertyPage(IDD) {
    m_header.bounds = {0, 0, 100, 100};
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
}

BOOL CGenPropPage::OnInitDialog() {
    if (m_pHeader) m_header = *m_pHeader;
    m_block.ReplaceEdits(this);
    m_block.Load(m_header);
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nEnable);
    return TRUE;
}

void CGenPropPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
}

BOOL CGenPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    if (m_block.OnCommand(wParam) && HIWORD(wParam) != BN_CLICKED) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CGenPropPage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pHeader) return;
    const AffineMatrix m = m_block.TakeMatrix(*m_pHeader);
    if (m_pMatrix) MatrixCopy(*m_pMatrix, m);
}

CGenPropSheet::CGenPropSheet(CWnd* parent, DrawObjectHeader* header, int value, int flag)
    : CObjectSheet({kCaption, nullptr, true}, parent, {nullptr, value, flag}) {
    MatrixIdentity(m_matrix);
    AddPages<CGenPropSheet>(*this, {{PageWhen::FlagZero, [](CGenPropSheet& s) -> CPropertyPage& { return s.m_page; },
                                     [](CGenPropSheet& s, const SheetContext& c) {
                                         s.m_page.m_nEnable = c.value;
                                         s.m_page.m_pMatrix = &s.m_matrix;
                                     }}});
    m_page.m_pHeader = header;
}
