#include "ui/sheets/imagesheet.h"

#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CImagePage, CPropertyPage)

namespace {
constexpr UINT kImageSheetCaption = 3089;  // "图象"
}  // namespace

CImagePage::CImagePage() : CPropertyPage(IDD) {
    MatrixIdentity(m_result);
    m_header.bounds = {0, 0, 100, 100};
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
}

void CImagePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
}

BOOL CImagePage::OnInitDialog() {
    if (m_pImage) m_header = m_pImage->m_header;
    m_block.ReplaceEdits(this);
    m_block.Load(m_header);
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nEnable);
    return TRUE;
}

BOOL CImagePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    const bool mirror = code == BN_CLICKED && (id == CPositionSizeBlock::kIdMirrorH || id == CPositionSizeBlock::kIdMirrorV);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) {
        if (m_block.m_bReady == 1) SetModified(TRUE);
        return TRUE;
    }
    if (mirror) SetModified(TRUE);
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CImagePage::OnApply() {
    if (!m_bApplyNow) return CPropertyPage::OnApply();
    if (!UpdateData(TRUE)) return FALSE;
    // Size, position and turn one operation each, then the mirrors about
    // the centre; the boxes are cleared.
    m_block.ApplyPlacement(m_pImage, [] {});
    m_block.ApplyMirrors(m_pImage, [] {});
    m_block.Rebase();
    return TRUE;
}

void CImagePage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pImage) return;
    // About the picture as it is now: Apply may have moved it.
    m_result = m_block.TakeMatrix(m_pImage->m_header);
    if (m_bApplyOnOK) m_pImage->Transform(m_result);
}

CImageSheet::CImageSheet(CWnd* parent, CImage* picture, int enable, int noPage)
    : CObjectSheet({kImageSheetCaption, nullptr, true}, parent, {picture, enable, noPage}) {
    AddPages<CImageSheet>(*this, {{PageWhen::FlagZero, [](CImageSheet& s) -> CPropertyPage& { return s.m_page; },
                                   [](CImageSheet& s, const SheetContext& c) {
                                       s.m_page.m_pImage = dynamic_cast<CImage*>(c.object);
                                       s.m_page.m_nEnable = c.value;
                                   }}});
}

CImageSheet::~CImageSheet() = default;

BOOL CImageSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != ID_APPLY_NOW || HIWORD(wParam) != BN_CLICKED)
        return CObjectSheet::OnCommand(wParam, lParam);
    m_page.m_bApplyNow = 1;
    const BOOL done = CObjectSheet::OnCommand(wParam, lParam);
    m_page.m_bApplyNow = 0;
    return done;
}
