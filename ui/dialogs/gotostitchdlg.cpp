#include "ui/dialogs/gotostitchdlg.h"

#include <cstdlib>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "stitch/needlepoint.h"
#include "view/stitchcursor/stitchcursor.h"

namespace {

constexpr int kInputGap = 10;          // pixels right of the list
constexpr int kInputWidth = 150;
constexpr int kEditHeight = 25;
// A drop-down list's window is as high as its selection field here; the
// list drops below it on its own.
constexpr int kComboHeight = kEditHeight;
constexpr int kMaxCodes = 256;
constexpr int kMoveScrollMode = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CGoToStitchDlg, CDialog)
ON_LBN_SELCHANGE(CGoToStitchDlg::kIdKinds, &CGoToStitchDlg::OnKindChanged)
ON_BN_CLICKED(CGoToStitchDlg::kIdPrevious, &CGoToStitchDlg::OnPrevious)
ON_BN_CLICKED(CGoToStitchDlg::kIdNext, &CGoToStitchDlg::OnNextButton)
END_MESSAGE_MAP()

CGoToStitchDlg::CGoToStitchDlg(CStitchCursor* cursor, CWnd* pParent) : CDialog(IDD, pParent), m_pCursor(cursor) {}

BOOL CGoToStitchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_kinds.SubclassDlgItem(kIdKinds, this);
    static const char* const kKinds[kKindCount] = {"第几针", "跳针", "功能码", "颜色", "排针表"};
    for (const char* k : kKinds) m_kinds.AddString(k);
    m_kinds.SetCurSel(kStitchNumber);
    ShowKind(kStitchNumber);
    return TRUE;
}

CRect CGoToStitchDlg::InputRect(int height) const {
    CRect list;
    GetDlgItem(kIdKinds)->GetWindowRect(&list);
    ScreenToClient(&list);
    return CRect(list.right + kInputGap, list.top, list.right + kInputGap + kInputWidth, list.top + height);
}

void CGoToStitchDlg::ShowCurrentNumber() {
    if (!m_edit.GetSafeHwnd() || !m_pCursor) return;
    CString text;
    text.Format("%d", m_pCursor->GetCurrent());
    m_edit.SetWindowText(text);
}

void CGoToStitchDlg::ShowKind(int kind) {
    if (kind == m_nKind) return;
    if (kind == kFunctionCode) {
        if (m_edit.GetSafeHwnd()) m_edit.DestroyWindow();
        m_codes.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, InputRect(kComboHeight), this,
                       kIdInput);
        CDrawingDoc* doc = m_pCursor ? m_pCursor->GetDocument() : nullptr;
        const int machine = doc ? doc->m_output.machine.nType : kMachineEmbroidery;
        CStringArray names;
        const int n = GetFunctionCodeNames(names, m_codeOf, kMaxCodes, machine);
        for (int i = 0; i < n && i < names.GetSize(); ++i) m_codes.AddString(names[i]);
        m_codes.SetCurSel(0);
        SetDlgItemText(kIdMachine, GetMachineKindName(machine));
    } else {
        if (m_codes.GetSafeHwnd()) m_codes.DestroyWindow();
        if (!m_edit.GetSafeHwnd())
            m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, InputRect(kEditHeight), this,
                          kIdInput);
        m_edit.EnableWindow(kind == kStitchNumber);
        ShowCurrentNumber();
        SetDlgItemText(kIdMachine, "");
    }
    SetDlgItemText(kIdPrevious, kind == kStitchNumber ? "去" : "前一个");
    SetDlgItemText(kIdNext, "后一个");
    GetDlgItem(kIdNext)->EnableWindow(kind != kStitchNumber);
    m_nKind = kind;
}

void CGoToStitchDlg::OnKindChanged() {
    const int kind = m_kinds.GetCurSel();
    if (kind >= 0 && kind < kKindCount) ShowKind(kind);
}

int CGoToStitchDlg::ChosenCode() const {
    if (!m_codes.GetSafeHwnd()) return -1;
    const int i = m_codes.GetCurSel();
    if (i < 0 || i >= kMaxCodes) return -1;
    return m_codeOf[i];
}

template <class MoveFn>
void CGoToStitchDlg::Move(MoveFn move) {
    if (!m_pCursor) return;
    m_pCursor->SetScrollPending(g_bAutoVisibleWhenBrowseStitch);
    m_pCursor->SetScrollMode(kMoveScrollMode);
    move(*m_pCursor);
    m_pCursor->SetScrollPending(0);
    if (m_nKind != kFunctionCode) ShowCurrentNumber();
}

void CGoToStitchDlg::OnPrevious() {
    switch (m_nKind) {
    case kStitchNumber: {
        // Only a whole positive number walks; anything else does nothing.
        const CString text = m_edit.GetSafeHwnd() ? m_edit.GetWindowText() : CString();
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0' || n <= 0 || n > INT_MAX) return;
        Move([n](CStitchCursor& c) { c.WalkToStitch(static_cast<int>(n), 1); });
        break;
    }
    case kJump: Move([](CStitchCursor& c) { c.FindKindBackward(kPointJump, 1); }); break;
    case kFunctionCode: {
        const int code = ChosenCode();
        if (code < 0) return;
        Move([code](CStitchCursor& c) { c.FindFunctionCodeBackward(code, 1); });
        break;
    }
    case kColour: Move([](CStitchCursor& c) { c.FindColorBackward(1, 0); }); break;
    case kNeedleTable: Move([](CStitchCursor& c) { c.FindKindBackward(kPointArrangement, 1); }); break;
    default: break;
    }
}

void CGoToStitchDlg::OnNextButton() {
    switch (m_nKind) {
    case kJump: Move([](CStitchCursor& c) { c.FindKindForward(kPointJump, 1); }); break;
    case kFunctionCode: {
        const int code = ChosenCode();
        if (code < 0) return;
        Move([code](CStitchCursor& c) { c.FindFunctionCodeForward(code, 1); });
        break;
    }
    case kColour: Move([](CStitchCursor& c) { c.FindColorForward(1, 0); }); break;
    case kNeedleTable: Move([](CStitchCursor& c) { c.FindKindForward(kPointArrangement, 1); }); break;
    default: break;
    }
}
