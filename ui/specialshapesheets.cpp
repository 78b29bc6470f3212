/*
 * Runs the ray-count page of a special shape and the captioned pages of an astroid sheet. The
 * count travels from the shape to the edit and back on OK, while the astroid sheet reads its start
 * page when built and stores the active page after DoModal.
 */
#include "ui/specialshapesheets.h"

#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "platform/win/ddx.h"
#include "stitchobjects/shapes/specialshape.h"

namespace {
constexpr UINT kIdLineCount = 1369;
constexpr UINT kIdSpin = 1180;
constexpr UINT kIdSpecialShapeCaption = 664;
constexpr UINT kIdAstroidCaption = 3630;
}  // namespace

BOOL CAsteroidLinePage::OnInitDialog() {
    // The count is read before the base call, whose data exchange fills the edit and attaches the
    // spin control used below.
    if (m_pObject) m_nLineCount = m_pObject->m_nRayCount;
    CPropertyPage::OnInitDialog();
    m_spin.SetRange32(kMinLines, kMaxSpin);
    m_spin.SetBuddy(GetDlgItem(kIdLineCount));
    return TRUE;
}

void CAsteroidLinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSpin, m_spin);
    DDX_Text(pDX, kIdLineCount, m_nLineCount);
}

void CAsteroidLinePage::OnOK() {
    CPropertyPage::OnOK();
    // A count below two draws no asterisk: it is not taken.
    if (m_pObject && m_nLineCount >= kMinLines) m_pObject->m_nRayCount = m_nLineCount;
}

CSpecialShapeSheet::CSpecialShapeSheet(CWnd* parent, CSpecialShape* shape, int, int)
    : CPropertySheet(LoadResString(kIdSpecialShapeCaption, 0), parent) {
    m_page.m_pObject = shape;
    AddPage(&m_page);
}

CAstroidShapeSheet::CAstroidShapeSheet(CWnd* parent, CObject* astroid, int, int reduced)
    : CPropertySheet(LoadResString(kIdAstroidCaption, 0), parent), m_pObject(astroid) {
    AddPage(&m_main);
    AddPage(&m_linkLine);
    if (!reduced) {
        AddPage(&m_general);
        AddPage(&m_outline);
    }
    // The full sheet and the reduced one share a key. The full one can store index 3 while the
    // reduced one has just pages 0 and 1, so the page count goes along.
    if (GetPageCount() > 1) m_psh.nStartPage = StoredSheetStartPage(kStartPageKey, GetPageCount());
}

INT_PTR CAstroidShapeSheet::DoModal() {
    const INT_PTR result = CPropertySheet::DoModal();
    if (GetPageCount() > 1) StoreSheetStartPage(kStartPageKey, GetActiveIndex());
    return result;
}
