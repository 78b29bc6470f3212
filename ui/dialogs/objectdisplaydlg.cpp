#include "ui/dialogs/objectdisplaydlg.h"

#include <utility>

#include "foundation/objectcriteria.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {

CDrawingView* ActiveDrawingView() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetActiveDrawingView() : nullptr;
}

// One list's names and states from the view's switches.
void FillList(const std::vector<int>& types, const TypeSwitches& sw, int textUnavailable, std::vector<CString>& names,
              std::vector<BYTE>& states) {
    names.clear();
    states.clear();
    for (int type : types) {
        CString name;
        names.push_back(GetObjectTypeNameString(name, type));
        const int pos = TypeSwitches::PositionOfType(type);
        BYTE state = pos >= 0 && sw.flags[pos] ? COwnerDrawListCtrl::kOn : COwnerDrawListCtrl::kOff;
        if (type == kTypeText && textUnavailable) state = COwnerDrawListCtrl::kUnavailable;
        states.push_back(state);
    }
}

void WriteList(const std::vector<int>& types, const std::vector<BYTE>& states, TypeSwitches& sw) {
    for (size_t i = 0; i < types.size() && i < states.size(); ++i) {
        const int pos = TypeSwitches::PositionOfType(types[i]);
        if (pos < 0 || states[i] == COwnerDrawListCtrl::kUnavailable) continue;
        sw.flags[pos] = states[i] == COwnerDrawListCtrl::kOn ? 1 : 0;
    }
}

void HideAll(std::vector<BYTE>& states) {
    for (BYTE& s : states)
        if (s == COwnerDrawListCtrl::kOn) s = COwnerDrawListCtrl::kOff;
}

void Invert(std::vector<BYTE>& states) {
    for (BYTE& s : states)
        if (s != COwnerDrawListCtrl::kUnavailable) s = s == COwnerDrawListCtrl::kOn ? COwnerDrawListCtrl::kOff
                                                                                     : COwnerDrawListCtrl::kOn;
}

}  // namespace

const std::vector<int>& CObjectDisplayDlg::VectorTypes() {
    static const std::vector<int> types{2, 3, 4, 5, 6, 20, 7, 8, 11, 12, 13, 14, 15, 17};
    return types;
}

const std::vector<int>& CObjectDisplayDlg::StitchTypes() {
    static const std::vector<int> types{200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                                        212, 213, 214, 215, 216, 217, 223, 218, 219, 221, 600};
    return types;
}

CObjectDisplayDlg::CObjectDisplayDlg() : CDialog(IDD, nullptr) {}

BOOL CObjectDisplayDlg::CreateModeless() {
    if (!CDialog::Create(IDD, nullptr)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CObjectDisplayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadFromView(0);
    // Each template list becomes a check list in the same place, with its
    // column titles shown.
    for (auto [list, id] : {std::pair{&m_listVector, kListVector}, std::pair{&m_listStitch, kListStitch}}) {
        list->SubclassDlgItem(id, this);
        list->SetStyleBits(LVS_NOCOLUMNHEADER | LVS_TYPEMASK,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_OWNERDRAWFIXED | LVS_REPORT);
        list->InitColumns();
    }
    m_listVector.Attach(&m_vectorNames, &m_vectorStates);
    m_listStitch.Attach(&m_stitchNames, &m_stitchStates);
    m_bControlsExist = 1;
    WriteBoxes();
    UpdateControls();
    return TRUE;
}

void CObjectDisplayDlg::LoadFromView(int repaint) {
    m_pView = ActiveDrawingView();
    if (m_pView) {
        const TypeSwitches& sw = m_pView->m_typeSwitches;
        const int editingText = m_pView->Tools().IsTextEditingWithText(*m_pView);
        FillList(VectorTypes(), sw, editingText, m_vectorNames, m_vectorStates);
        FillList(StitchTypes(), sw, 0, m_stitchNames, m_stitchStates);
        m_bShowAll = sw.flags[TypeSwitches::kShowAll] ? 1 : 0;
        m_bAllVector = sw.flags[TypeSwitches::kShowAllVector] ? 1 : 0;
        m_bAllStitch = sw.flags[TypeSwitches::kShowAllStitch] ? 1 : 0;
        m_bGroups = sw.flags[TypeSwitches::kShowGroups] ? 1 : 0;
        m_bPictures = sw.flags[TypeSwitches::kShowPictures] ? 1 : 0;
        m_bOle = sw.flags[TypeSwitches::kShowOle] ? 1 : 0;
    }
    if (repaint == 1 && m_bControlsExist) {
        m_listVector.Refill();
        m_listStitch.Refill();
        WriteBoxes();
        UpdateControls();
    }
}

void CObjectDisplayDlg::WriteBoxes() {
    const std::pair<UINT, int> boxes[] = {{kShowAll, m_bShowAll}, {kAllVector, m_bAllVector},
                                          {kAllStitch, m_bAllStitch}, {kGroups, m_bGroups},
                                          {kPictures, m_bPictures}, {kOle, m_bOle}};
    for (const auto& [id, value] : boxes) CheckDlgButton(int(id), value ? BST_CHECKED : BST_UNCHECKED);
}

void CObjectDisplayDlg::ReadBoxes() {
    m_bShowAll = IsDlgButtonChecked(kShowAll) ? 1 : 0;
    m_bAllVector = IsDlgButtonChecked(kAllVector) ? 1 : 0;
    m_bAllStitch = IsDlgButtonChecked(kAllStitch) ? 1 : 0;
    m_bGroups = IsDlgButtonChecked(kGroups) ? 1 : 0;
    m_bPictures = IsDlgButtonChecked(kPictures) ? 1 : 0;
    m_bOle = IsDlgButtonChecked(kOle) ? 1 : 0;
}

void CObjectDisplayDlg::UpdateControls() {
    if (!m_bControlsExist) return;
    const bool view = m_pView != nullptr;
    const bool all = IsDlgButtonChecked(kShowAll) != 0;
    const bool vector = !all && !IsDlgButtonChecked(kAllVector);
    const bool stitch = !all && !IsDlgButtonChecked(kAllStitch);
    const std::pair<UINT, bool> controls[] = {
        {kShowAll, view},         {IDOK, view},           {kAllVector, view && !all},   {kAllStitch, view && !all},
        {kPictures, view && !all}, {kOle, view && !all},   {kGroups, view && !all},      {kListVector, view && vector},
        {kHideVector, view && vector}, {kInvertVector, view && vector}, {kListStitch, view && stitch},
        {kHideStitch, view && stitch}, {kInvertStitch, view && stitch},
    };
    for (const auto& [id, enable] : controls)
        if (CWnd* c = GetDlgItem(int(id))) c->EnableWindow(enable ? TRUE : FALSE);
}

void CObjectDisplayDlg::ApplyToView() {
    ReadBoxes();
    m_pView = ActiveDrawingView();
    if (!m_pView) return;
    TypeSwitches& sw = m_pView->m_typeSwitches;
    sw.flags[TypeSwitches::kShowAll] = m_bShowAll;
    sw.flags[TypeSwitches::kShowAllVector] = m_bAllVector;
    WriteList(VectorTypes(), m_vectorStates, sw);
    WriteList(StitchTypes(), m_stitchStates, sw);
    sw.flags[TypeSwitches::kShowAllStitch] = m_bAllStitch;
    sw.flags[TypeSwitches::kShowGroups] = m_bGroups;
    sw.flags[TypeSwitches::kShowPictures] = m_bPictures;
    sw.flags[TypeSwitches::kShowOle] = m_bOle;
    m_pView->Filter().ApplyDisplaySwitches();
}

BOOL CObjectDisplayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kShowAll:
        case kAllVector:
        case kAllStitch:
            UpdateControls();
            return TRUE;
        case kHideVector:
            HideAll(m_vectorStates);
            m_listVector.Invalidate();
            return TRUE;
        case kHideStitch:
            HideAll(m_stitchStates);
            m_listStitch.Invalidate();
            return TRUE;
        case kInvertVector:
            Invert(m_vectorStates);
            m_listVector.Invalidate();
            return TRUE;
        case kInvertStitch:
            Invert(m_stitchStates);
            m_listStitch.Invalidate();
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// "应用" and Enter apply; the window stays open.
void CObjectDisplayDlg::OnOK() { ApplyToView(); }

// Close box and Esc: the window goes once the key or click that closed it
// has been handled through it.
void CObjectDisplayDlg::OnCancel() {
    ShowWindow(SW_HIDE);
    PostMessage(kMsgDestroySelf);
}

BOOL CObjectDisplayDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Another design window may have become active meanwhile.
    if (message == WM_ACTIVATE) LoadFromView(1);
    if (message == kMsgDestroySelf) {
        DestroyWindow();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CObjectDisplayDlg::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}
