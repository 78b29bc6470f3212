/*
 * Works on its own copy of the output parameters, taken from the source or from the defaults.
 * OnInitDialog puts limited number edits in place of the template's controls and fills them from
 * the copy, DoDataExchange reads them back, and OnDataAccepted passes the result to the view and
 * its document.
 */
#include "ui/dialogs/repeatdisplaydlg.h"

#include "document/drawingdoc.h"
#include "platform/win/dialogs/ddx.h"
#include "view/drawingview.h"

namespace {

constexpr int kMaxCount = 200;
constexpr int kMaxVerticalCount = 5;
constexpr double kMaxDistance = 9999.0;  // mm

}  // namespace

CRepeatDisplayDlg::CRepeatDisplayDlg(CWnd* pParent, const OutputParams* source, CDrawingView* view)
    : CBaseDialog(IDD, pParent), m_pView(view) {
    if (source) m_params = *source;
    else m_params.SetDefaults();
    // The on/off switch is kept by the view, not by the output parameters, and counts as off
    // without a view.
    m_bRepeat = view ? view->m_display.repeatDisplay : 0;
}

BOOL CRepeatDisplayDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    OutputEmbroideryPart& e = m_params.embroidery;
    ReplaceDlgItemWithEdit(this, kIdCount, m_editCount);
    m_editCount.SetLimits(1, kMaxCount, 0);
    m_editCount.SetInt(e.nDisplayRepNum);
    ReplaceDlgItemWithEdit(this, kIdVerticalCount, m_editVerticalCount);
    m_editVerticalCount.SetLimits(1, kMaxVerticalCount, 0);
    m_editVerticalCount.SetInt(e.nVerDisplayRepNum);
    ReplaceDlgItemWithEdit(this, kIdDistance, m_editDistance);
    m_editDistance.SetLimits(0.0, kMaxDistance, CDDEdit::kDecimals);
    m_editDistance.SetValue(e.NeedleSpace);
    ReplaceDlgItemWithEdit(this, kIdVerticalDistance, m_editVerticalDistance);
    m_editVerticalDistance.SetLimits(0.0, kMaxDistance, CDDEdit::kDecimals);
    m_editVerticalDistance.SetValue(e.dVetRepSpace);
    return TRUE;
}

void CRepeatDisplayDlg::DoDataExchange(CDataExchange* pDX) {
    CBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdRepeat, m_bRepeat);
    // The loading pass leaves the edits to OnInitDialog. The handle test covers a pass that runs
    // before the edits exist as windows.
    if (!pDX->m_bSaveAndValidate || !m_editCount.GetSafeHwnd()) return;
    // The edits hold only values inside their limits.
    OutputEmbroideryPart& e = m_params.embroidery;
    e.nDisplayRepNum = m_editCount.GetInt();
    e.NeedleSpace = m_editDistance.GetValue();
    e.nVerDisplayRepNum = m_editVerticalCount.GetInt();
    e.dVetRepSpace = m_editVerticalDistance.GetValue();
}

void CRepeatDisplayDlg::OnDataAccepted() {
    if (!m_pView) return;
    m_pView->m_display.repeatDisplay = m_bRepeat;
    // The whole parameter block is replaced, not only the four repeat fields, so the copy must
    // have started from this document's parameters to keep the others.
    if (CDrawingDoc* doc = m_pView->GetDrawingDoc()) doc->m_output = m_params;
    m_pView->Invalidate(TRUE);
}
