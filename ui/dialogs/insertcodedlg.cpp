#include "view/commands/commandgroups.h"
#include "ui/dialogs/insertcodedlg.h"

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "platform/win/dialogs/ddx.h"
#include "stitch/needlepoint.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdFilteredNote = 2299;  // "在当前数据格式中禁止插入"
constexpr UINT kIdSystemNote = 2388;    // "禁止插入系统自动处理的功能码"
constexpr int kFunctionCodeKind = 255;

CDrawingDoc* ActiveDocument() {
    CDrawingView* view = GetActiveDrawingView();
    return view ? view->GetDrawingDoc() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInsertFunctionCodeDlg, CDialog)
ON_LBN_SELCHANGE(CInsertFunctionCodeDlg::kIdCodes, &CInsertFunctionCodeDlg::OnSelChangeCode)
END_MESSAGE_MAP()

CInsertFunctionCodeDlg::CInsertFunctionCodeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CInsertFunctionCodeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdMachine, m_comboMachine);
    DDX_Control(pDX, kIdCodes, m_listCodes);
    DDX_LBIndex(pDX, kIdCodes, m_nIndex);
}

BOOL CInsertFunctionCodeDlg::OnInitDialog() {
    const CDrawingDoc* doc = ActiveDocument();
    if (doc) m_nMachineKind = doc->m_output.machine.nType;
    const int index = m_nIndex;
    m_nIndex = -1;  // the list is still empty
    CDialog::OnInitDialog();
    m_nIndex = index;
    if (m_pNames) {
        for (const CString& name : *m_pNames) m_listCodes.AddString(name);
        if (m_nIndex != -1) m_listCodes.SetCurSel(m_nIndex);
    }
    for (int kind = 0; kind <= 2; ++kind) {
        CString text = GetMachineKindName(kind);
        if (doc && kind == m_nMachineKind) {
            text += " ";
            text += GetFileTypeFilterText(doc->m_output.machine.nDataFormat);
        }
        m_comboMachine.AddString(text);
    }
    if (m_nMachineKind >= 0 && m_nMachineKind <= 2) {
        m_comboMachine.SetCurSel(m_nMachineKind);
    } else {
        m_comboMachine.AddString(GetMachineKindName(-1));
        m_comboMachine.SetCurSel(3);
    }
    m_comboMachine.EnableWindow(FALSE);
    ShowNote();
    return TRUE;
}

void CInsertFunctionCodeDlg::ShowNote() {
    const CDrawingDoc* doc = ActiveDocument();
    CString note;
    const int count = m_pNames ? static_cast<int>(m_pNames->size()) : 0;
    if (doc && m_pCodes && m_nIndex >= 0 && m_nIndex < count) {
        const NeedlePoint p(kFunctionCodeKind, m_pCodes[m_nIndex], 0, 0);
        if (p.IsHiddenForMachine(&doc->m_output))
            note = LoadResString(kIdFilteredNote, 0);
        else if (p.IsNeedleOrSpeedCode(&doc->m_output))
            note = LoadResString(kIdSystemNote, 0);
    }
    SetDlgItemText(kIdNote, note);
}

void CInsertFunctionCodeDlg::OnSelChangeCode() {
    m_nIndex = m_listCodes.GetCurSel();
    CDrawingView* view = GetActiveDrawingView();
    CWnd* ok = GetDlgItem(IDOK);
    const int count = m_pNames ? static_cast<int>(m_pNames->size()) : 0;
    if (view && view->GetDrawingDoc() && m_pCodes && m_nIndex >= 0 && m_nIndex < count) {
        if (ok) ok->EnableWindow(view->CommandGroups().FuncCodes().CanInsertFunctionCode(m_pCodes[m_nIndex], m_nMachineKind) ? TRUE : FALSE);
        ShowNote();
    } else {
        if (ok) ok->EnableWindow(FALSE);
        SetDlgItemText(kIdNote, "");
    }
}
