#include "ui/output/outputdlgs.h"

#include <cstdio>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "platform/win/dialogs/ddx.h"

COutputParamsDlg::COutputParamsDlg(UINT nIDTemplate, CWnd* pParent, OutputParams* pParams)
    : CBaseDialog(nIDTemplate, pParent), m_pParams(pParams) {
    if (pParams) m_params = *pParams;
    else m_params.SetDefaults();
}

void COutputParamsDlg::AddField(UINT id, double minimum, double maximum, int decimals, double* pDouble, int* pInt) {
    m_fields.push_back({id, minimum, maximum, decimals, pDouble, pInt});
}

void COutputParamsDlg::PlaceNumericEdits() {
    m_edits.clear();
    for (const NumericField& f : m_fields) {
        std::unique_ptr<CGeneralEditDlg> edit =
            f.decimals > 0 ? std::make_unique<CDDEdit>() : std::make_unique<CGeneralEditDlg>();
        edit->SetLimits(f.minimum, f.maximum, f.decimals);
        ReplaceDlgItemWithEdit(this, f.id, *edit);
        m_edits.push_back(std::move(edit));
    }
}

CGeneralEditDlg* COutputParamsDlg::NumericEdit(UINT id) {
    for (size_t i = 0; i < m_fields.size() && i < m_edits.size(); ++i)
        if (m_fields[i].id == id) return m_edits[i].get();
    return nullptr;
}

void COutputParamsDlg::ExchangeNumbers(CDataExchange* pDX) {
    for (size_t i = 0; i < m_fields.size() && i < m_edits.size(); ++i) {
        const NumericField& f = m_fields[i];
        CGeneralEditDlg& edit = *m_edits[i];
        if (!edit.GetSafeHwnd()) continue;
        if (pDX->m_bSaveAndValidate) {
            // The edit keeps the last value it accepted.
            if (f.pDouble) *f.pDouble = edit.GetValue();
            else if (f.pInt) *f.pInt = edit.GetInt();
        } else {
            edit.SetValue(f.pDouble ? *f.pDouble : static_cast<double>(f.pInt ? *f.pInt : 0));
        }
    }
}

void COutputParamsDlg::EnableItem(UINT id, bool on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

void COutputParamsDlg::ShowItem(UINT id, bool on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

void COutputParamsDlg::CheckItem(UINT id, bool on) { CheckDlgButton(static_cast<int>(id), on ? 1 : 0); }

void COutputParamsDlg::ShowRatioLabel(UINT id, int ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d/4)", 4 * ratio);
    SetDlgItemText(static_cast<int>(id), text);
}

void COutputParamsDlg::TakeRatio(const int& ratio) {
    constexpr UINT kIdRatioLabel = 1273;
    if (!m_bReady) return;
    UpdateData(TRUE);
    ShowRatioLabel(kIdRatioLabel, ratio);
}

void COutputParamsDlg::SaveWorkingCopyAsDefaults() {
    // The user's button: the program is past its start-up by then.
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    m_params.SaveProfile(profile);
}

int RunOutputParamsDialog(CDrawingDoc* pDoc, CWnd* pParent) {
    if (!pDoc) return -1;
    OutputParams* params = &pDoc->m_output;
    switch (params->machine.nType) {
    case kMachineEmbroidery: return static_cast<int>(COutputEmbroideryDlg(pParent, params).DoModal());
    case kMachineSchiffli: {
        COutputSchiffliDlg dlg(pParent, params);
        dlg.m_pDoc = pDoc;
        return static_cast<int>(dlg.DoModal());
    }
    case kMachineQuilting: return static_cast<int>(COutputQuiltingDlg(pParent, params).DoModal());
    default: return -1;
    }
}
