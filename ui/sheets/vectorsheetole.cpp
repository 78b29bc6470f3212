/*
 * Drives the sheets for an embedded object and for a motif. The object page copies the object's
 * header, lets the position block edit that placement, and on OK has the block turn the edits into
 * one matrix against the object's own header. That matrix is stored for the caller and, in direct
 * mode, also applied to the object at once. The sheet constructors register their pages with
 * callbacks that fill in the page's target from the sheet context.
 */
#include "ui/sheets/vectorsheetole.h"

#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "platform/win/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(COleObjPage, CPropertyPage)

namespace {
constexpr UINT kOleCaption = 3092;    // "OLE对象"
constexpr UINT kMotifCaption = 2868;  // "主题花纹"
}  // namespace

COleObjPage::COleObjPage() : CPropertyPage(IDD) {
    MatrixIdentity(m_matrix);
    // This placement is shown when no object is bound; the centre 50, 50 is the middle of the 0 to
    // 100 bounds.
    m_header.bounds = {0, 0, 100, 100};
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
}

void COleObjPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
}

BOOL COleObjPage::OnInitDialog() {
    if (m_pObject) m_header = m_pObject->m_header;
    // The block replaces its edits and loads the header before the base class call, whose data
    // exchange runs DoDataExchange on them.
    m_block.ReplaceEdits(this);
    m_block.Load(m_header);
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nEnable);
    // An embedded object is placed as a rectangle: it does not turn or
    // mirror.
    for (int id : {1109, 1000, 1001})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    return TRUE;
}

BOOL COleObjPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    // Other notifications the block handles end here, but a button click still goes on to the base
    // class.
    if (m_block.OnCommand(wParam) && HIWORD(wParam) != BN_CLICKED) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void COleObjPage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pObject) return;
    const AffineMatrix m = m_block.TakeMatrix(m_pObject->m_header);
    // Stored in both modes. Without an object it keeps the identity from the constructor, which
    // means no change.
    MatrixCopy(m_matrix, m);
    if (m_bApplyDirect) TransformObject(m_pObject, &m, nullptr, 0, 0, 0, 0);
}

BOOL COleObjPage::OnApply() {
    CPropertyPage::OnApply();
    // A mirror is a single action, so its checks are cleared before the block takes a new base for
    // later edits.
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    m_block.Rebase();
    return TRUE;
}

COleObjSheet::COleObjSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kOleCaption, nullptr, true}, parent, {object, value, flag}) {
    AddPages<COleObjSheet>(*this, {{PageWhen::FlagZero, [](COleObjSheet& s) -> CPropertyPage& { return s.m_page; },
                                    [](COleObjSheet& s, const SheetContext& c) {
                                        s.m_page.m_pObject = dynamic_cast<COleObj*>(c.object);
                                        s.m_page.m_nEnable = c.value;
                                    }}});
}

CMotifSheet::CMotifSheet(CWnd* parent, CMotif* motif, int value)
    : CObjectSheet({kMotifCaption, nullptr, true}, parent, {motif, value, 0}) {
    AddPages<CMotifSheet>(*this, {{PageWhen::Always, [](CMotifSheet& s) -> CPropertyPage& { return s.m_page; },
                                   [](CMotifSheet& s, const SheetContext& c) {
                                       s.m_page.m_pMotif = dynamic_cast<CMotif*>(c.object);
                                   }}});
}
