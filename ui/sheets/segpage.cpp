/*
 * Edits a satin segmentation block (type, count, ratios, two fixed lengths and staggering) in the
 * page's own m_block. OnInitDialog loads the block from the object if one is set and fills the
 * controls; the command handlers then keep the block and the enabled controls in step. OnOK
 * collects the remaining values and writes the block to the object's part or, failing that, hands
 * it to a sheet that implements CSegHost. A small sheet at the end shows the page alone on a copy
 * of a block.
 */
#include "ui/sheets/segpage.h"

#include <cstdlib>

#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/controls/editex.h"
#include "ui/sheets/stitchparts.h"

namespace {
constexpr UINT kIdsFirstType = 2406;  // 2406 to 2409: "不分段" to "两边定长"
constexpr int kTypes = 4;
// The values are at once the stored type, the combo box index and the offset from kIdsFirstType:
// kFixedEdges is 3 and shows string 2409. Reordering them would change what existing blocks mean.
enum SegmentType { kNone = 0, kEqual = 1, kByRatio = 2, kFixedEdges = 3 };
}  // namespace

CSegPage::CSegPage() : CBasePage(IDD) {}

// The type and the two lengths are not transferred here; OnInitDialog and OnOK move them by hand.
void CSegPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdType, m_comboType);
    DDX_Text(pDX, kIdCount, m_block.count);
    // Relies on consecutive control ids for the ratio edits; EnableControls and OnInitDialog count
    // on the same for labels and spins.
    for (int k = 0; k < kRatios; ++k) DDX_Text(pDX, kIdFirstRatio + k, m_block.ratios[k]);
    DDX_Check(pDX, kIdInterval, m_block.staggered);
    // Stores the zero-based index of the checked button in the group starting at this id.
    DDX_Radio(pDX, kIdEveryOtherRow, m_block.staggering);
}

BOOL CSegPage::OnInitDialog() {
    // While this is 0, changes of the count edit are ignored, so filling it cannot raise a range
    // message.
    m_bInitialised = 0;
    // Without an object, or without a segmentation part, the block the sheet put into m_block
    // beforehand is kept.
    if (auto* block = m_pObject ? static_cast<SatinSplitParams*>(GetObjectPart(m_pObject, kPartSegmentation)) : nullptr)
        m_block = *block;
    ReplaceDlgItemWithEdit(this, kIdLength1, m_editLength1);
    ReplaceDlgItemWithEdit(this, kIdLength2, m_editLength2);
    m_editCount.SubclassDlgItem(kIdCount, this);
    for (int k = 0; k < kRatios; ++k) m_editRatios[k].SubclassDlgItem(kIdFirstRatio + k, this);
    CBasePage::OnInitDialog();
    auto spin = [this](int id, int lower, int upper, int pos) {
        if (auto* s = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            s->SetRange32(lower, upper);
            s->SetPos(pos);
        }
    };
    spin(kIdCountSpin, kMinCount, kMaxCount, m_block.count);
    m_editCount.m_nMinimum = kMinCount;
    m_editCount.m_nMaximum = kMaxCount;
    for (int k = 0; k < kRatios; ++k) {
        spin(kIdFirstRatioSpin + k, kMinRatio, kMaxRatio, m_block.ratios[k]);
        m_editRatios[k].m_nMinimum = kMinRatio;
        m_editRatios[k].m_nMaximum = kMaxRatio;
    }
    for (CDoubleEdit* e : {&m_editLength1, &m_editLength2}) {
        e->SetMinimum(kMinLength);
        e->SetDecimals(CDoubleEdit::kDefaultDecimals);
    }
    m_editLength1.SetValue(m_block.fixedLength1);
    m_editLength2.SetValue(m_block.fixedLength2);
    m_comboType.ResetContent();
    for (int t = 0; t < kTypes; ++t) m_comboType.AddString(LoadResString(kIdsFirstType + t, 0));
    // A stored type outside 0 to 3 is shown as kNone, and OK then stores 0 in its place.
    m_comboType.SetCurSel(m_block.type >= 0 && m_block.type < kTypes ? m_block.type : kNone);
    EnableControls(SelectedType(), m_block.count);
    Enable(kIdEveryOtherRow, m_block.staggered != 0);
    Enable(kIdAlternating, m_block.staggered != 0);
    m_bInitialised = 1;
    return TRUE;
}

void CSegPage::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

int CSegPage::SelectedType() {
    // GetCurSel gives -1 when nothing is selected, which becomes kNone.
    const int t = m_comboType.GetCurSel();
    return t >= 0 && t < kTypes ? t : kNone;
}

// Leaves the two staggering buttons alone: they follow the interval box, in OnInitDialog and
// OnIntervalClicked.
void CSegPage::EnableControls(int type, int count) {
    Enable(kIdTypeLabel, type > kNone);
    // The type box stays enabled even for kNone, or the user could not choose another type.
    Enable(kIdType, true);
    const bool counted = type >= kEqual && type <= kFixedEdges;
    for (int id : {kIdCountLabel, kIdCount, kIdCountSpin}) Enable(id, counted);
    Enable(kIdRatioGroup, type == kByRatio);
    for (int k = 0; k < kRatios; ++k) {
        // Ratio k needs a count of at least k + 1: with a count of 3, ratios 0, 1 and 2 are
        // enabled and later ones greyed.
        const bool on = type == kByRatio && count >= k + 1;
        for (int id : {kIdFirstRatioLabel + k, kIdFirstRatio + k, kIdFirstRatioSpin + k}) Enable(id, on);
    }
    for (int id : {kIdLengthGroup, kIdLengthLabel1, kIdLengthLabel2, kIdLength1, kIdLength2})
        Enable(id, type == kFixedEdges);
    Enable(kIdInterval, type > kNone);
}

void CSegPage::OnTypeChanged() {
    // Brings the typed count into m_block first, since it decides which ratios are enabled.
    UpdateData(TRUE);
    EnableControls(SelectedType(), m_block.count);
}

void CSegPage::OnCountChanged() {
    const CString text = m_editCount.GetWindowText();
    const CString message = PageIntRangeMessage(text, kMinCount, kMaxCount);
    // An empty message means the text is in range. Otherwise m_block.count keeps its last accepted
    // value and the enabled controls stay as they are.
    if (!message.IsEmpty()) {
        // The box takes the focus: the edit must not tell it a second time.
        m_editCount.m_bCheckArmed = 0;
        ShowNumberMessage(message);
        m_editCount.m_bCheckArmed = 1;
        return;
    }
    m_block.count = std::atoi(text);
    EnableControls(SelectedType(), m_block.count);
}

void CSegPage::OnIntervalClicked() {
    m_block.staggered = IsDlgButtonChecked(kIdInterval) ? 1 : 0;
    Enable(kIdEveryOtherRow, m_block.staggered != 0);
    Enable(kIdAlternating, m_block.staggered != 0);
}

BOOL CSegPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kIdType && code == CBN_SELCHANGE) {
        OnTypeChanged();
        return TRUE;
    }
    if (id == kIdCount && code == EN_CHANGE) {
        // The notification counts as handled even during setup; only the reaction is held back.
        if (m_bInitialised) OnCountChanged();
        return TRUE;
    }
    if (id == kIdInterval && code == BN_CLICKED) {
        OnIntervalClicked();
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CSegPage::OnOK() {
    // Read by hand because the data exchange merely attaches the combo box.
    m_block.type = SelectedType();
    CBasePage::OnOK();
    if (!UpdateData(TRUE)) return;
    m_block.fixedLength1 = m_editLength1.ParseValue();
    m_block.fixedLength2 = m_editLength2.ParseValue();
    // The object's part comes first. The plain satin sheet leaves m_pObject null, so its block
    // takes the host route to TakeSegmentation. With neither target the edits are dropped.
    if (auto* block = m_pObject ? static_cast<SatinSplitParams*>(GetObjectPart(m_pObject, kPartSegmentation)) : nullptr)
        *block = m_block;
    else if (auto* host = dynamic_cast<CSegHost*>(m_pSheet))
        host->TakeSegmentation(m_block);
}

void CSegPage::OnCancel() {
    // Leaving a half-typed value on the way out raises no message.
    m_editCount.m_bCheckArmed = 0;
    for (CPageIntEdit& e : m_editRatios) e.m_bCheckArmed = 0;
    m_editLength1.m_bCheckArmed = 0;
    m_editLength2.m_bCheckArmed = 0;
    CBasePage::OnCancel();
}

CSegSheet::CSegSheet(CWnd* parent, SatinSplitParams block)
    : CPropertySheet(kIdsCaption, parent), m_block(block) {
    // The page works on its own copy, which must be set before the dialog opens because
    // OnInitDialog fills the controls from it.
    m_page.m_block = m_block;
    AddPage(&m_page);
}
