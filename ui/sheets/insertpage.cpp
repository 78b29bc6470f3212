#include "ui/sheets/insertpage.h"

#include <algorithm>
#include <cstdio>

#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/controls/editex.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stitchparts.h"

IMPLEMENT_DYNAMIC(CSatinInsertPage, CPropertyPage)

namespace {

constexpr UINT kIdState = 1005;
constexpr UINT kIdModeLabel = 1141;
constexpr UINT kIdMode = 1144;
constexpr UINT kIdThresholdLabel = 1142;
constexpr UINT kIdThreshold = 1138;

constexpr UINT kIdsFirstState = 2453;  // "不插" to "两边都插"
constexpr UINT kIdsBoth = 2457;
constexpr UINT kIdsFirstMode = 2458;   // "一般", "TAJIMA"
constexpr UINT kIdsShort = 2460;
constexpr UINT kIdsRandom = 2465;
constexpr UINT kIdsAllRandom = 2466;
constexpr UINT kIdsRatio = 2461;
constexpr UINT kIdsLargest = 2462, kIdsSmallest = 2463, kIdsCoefficient = 2464;
constexpr UINT kIdsAutoGroup = 2435, kIdsFirstGroup = 2436, kIdsMostCount = 2437, kIdsCount = 2438;
constexpr UINT kIdsSmallestAboveLargest = 2467, kIdsLargestBelowSmallest = 2468;
constexpr UINT kIdsRatioRange = 2469, kIdsCoefficientRange = 2470;
constexpr UINT kIdsEnterOne = 2478, kIdsAtLeast = 2479, kIdsAndAtMost = 2474, kIdsValueEnd = 2476;

constexpr int kStates = 5;
constexpr int kMinCount = 1, kMaxCount = 10;
constexpr double kMinRatio = -0.99, kMaxRatio = 10.0;
constexpr double kMinCoefficient = 0.0, kMaxCoefficient = 0.3;
constexpr double kMinThreshold = 0.01, kMaxThreshold = 0.99;
constexpr double kSpin = 100.0;

CString Str(UINT id) { return LoadResString(id, 0); }

}  // namespace

struct CSatinInsertPage::Side {
    UINT group, typeLabel, type, countLabel, count, spin, ratioGroup;
    UINT labels[4];
    UINT edits[4];
    UINT first, next;
};

const CSatinInsertPage::Side& CSatinInsertPage::SideOf(int side) const {
    static const Side sides[2] = {
        {1222, 1145, 1146, 1256, 1257, 1258, 1227, {1197, 1229, 1232, 1235}, {1199, 1230, 1233, 1236}, 1012, 1013},
        {1008, 1185, 1173, 1186, 1174, 1211, 1027, {1187, 1188, 1189, 1190}, {1175, 1176, 1177, 1178}, 1067, 1068},
    };
    return sides[side];
}

void CInsertValueEdit::OnKillFocus(CWnd* pNewWnd) {
    CDFocEdit::OnKillFocus(pNewWnd);
    if (m_pPage) m_pPage->CheckValue(*this, pNewWnd);
}

CSatinInsertPage::CSatinInsertPage() : CBasePage(IDD) {
    std::copy(std::begin(m_rec.edge1.ratios), std::end(m_rec.edge1.ratios), m_autoList);
    std::copy(std::begin(m_rec.edge1.ratios), std::end(m_rec.edge1.ratios), m_side1List);
    std::copy(std::begin(m_rec.edge2.ratios), std::end(m_rec.edge2.ratios), m_side2List);
}

CString CSatinInsertPage::FormatRatio(double value) {
    CString text;
    text.Format("%5.2f", value);
    return text;
}

void CSatinInsertPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    for (int s = 0; s < 2; ++s) {
        DDX_Control(pDX, static_cast<int>(SideOf(s).count), m_count[s]);
        DDX_Control(pDX, static_cast<int>(SideOf(s).spin), m_spin[s]);
        DDX_Control(pDX, static_cast<int>(SideOf(s).type), m_type[s]);
    }
    DDX_Control(pDX, kIdState, m_state);
    DDX_Control(pDX, kIdMode, m_mode);
    for (int k = 0; k < 4; ++k) DDX_Text(pDX, static_cast<int>(SideOf(1).edits[k]), m_values[1][k]);
    DDX_Text(pDX, static_cast<int>(SideOf(1).count), m_nCount[1]);
    DDX_Text(pDX, kIdThreshold, m_dThreshold);
    for (int k : {0, 1, 3, 2}) DDX_Text(pDX, static_cast<int>(SideOf(0).edits[k]), m_values[0][k]);
    DDX_Text(pDX, static_cast<int>(SideOf(0).count), m_nCount[0]);
}

BOOL CSatinInsertPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    m_bReady = 0;
    if (m_pObject)
        if (auto* record = static_cast<SatinInsertParams*>(GetObjectPart(m_pObject, kPartInsert))) m_rec = *record;
    std::copy(std::begin(m_rec.edge1.ratios), std::end(m_rec.edge1.ratios), m_autoList);
    std::copy(std::begin(m_rec.edge1.ratios), std::end(m_rec.edge1.ratios), m_side1List);
    std::copy(std::begin(m_rec.edge2.ratios), std::end(m_rec.edge2.ratios), m_side2List);
    m_dThreshold = m_rec.threshold;
    for (int s = 0; s < 2; ++s) {
        const EdgeInsertParams& e = Edge(s);
        m_nCount[s] = e.count;
        for (int k = 0; k < 4; ++k) m_values[s][k] = e.ratios[k];
        if (e.type != kShort) m_values[s][2] = m_rec.valueB;
    }
    ReplaceDlgItemWithEdit(this, kIdThreshold, m_threshold);
    SetEditLimits(m_threshold, kMinThreshold, kMaxThreshold, kSpin);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 3; ++k) {
            m_value[s][k].m_pPage = this;
            m_value[s][k].m_nSide = s;
            m_value[s][k].m_nIndex = k;
            ReplaceDlgItemWithEdit(this, SideOf(s).edits[k], m_value[s][k]);
            SetEditLimits(m_value[s][k], kMinRatio, kMaxRatio, kSpin);
        }
        ReplaceDlgItemWithEdit(this, SideOf(s).edits[3], m_fourth[s]);
        SetEditLimits(m_fourth[s], kMinRatio, kMaxRatio, kSpin);
    }
    CBasePage::OnInitDialog();
    m_state.ResetContent();
    for (int i = 0; i < kStates; ++i) m_state.AddString(Str(kIdsFirstState + i));
    m_mode.ResetContent();
    for (int i = 0; i < 2; ++i) m_mode.AddString(Str(kIdsFirstMode + i));
    for (int s = 0; s < 2; ++s) {
        m_type[s].ResetContent();
        for (UINT id : {kIdsShort, kIdsRandom, kIdsAllRandom}) m_type[s].AddString(Str(id));
        m_type[s].SetCurSel(std::clamp(Edge(s).type, 1, 3) - 1);
    }
    m_state.SetCurSel(std::clamp(m_rec.state, 0, kStates - 1));
    m_mode.SetCurSel(std::clamp(m_rec.method, 0, 1));
    InitControls();
    for (int s = 0; s < 2; ++s) {
        m_spin[s].SetRange32(kMinCount, kMaxCount);
        m_spin[s].SetBuddy(&m_count[s]);
        m_spin[s].SetPos(m_nCount[s]);
        SetEditLimits(m_count[s], kMinCount, kMaxCount);
    }
    if (m_mode.GetCurSel() == 1 && m_state.GetCount() == kStates) m_state.DeleteString(kBoth);
    m_bReady = 1;
    return TRUE;
}

int CSatinInsertPage::State() const { return std::max(m_state.GetCurSel(), 0); }

int CSatinInsertPage::TypeOf(int side) const { return std::clamp(m_type[side].GetCurSel() + 1, 1, 3); }

int CSatinInsertPage::CountOf(int side) const {
    return m_count[side].GetSafeHwnd() ? m_count[side].GetInt() : m_nCount[side];
}

bool CSatinInsertPage::Active(int side, int state) const {
    return side == 0 ? (state == kAuto || state == kFirst || state == kBoth) : (state == kSecond || state == kBoth);
}

double* CSatinInsertPage::CurrentList(int side) {
    if (side == 1) return m_side2List;
    const int state = State();
    if (state == kAuto) return m_autoList;
    if (state == kFirst || state == kBoth) return m_side1List;
    return nullptr;
}

void CSatinInsertPage::Enable(UINT id, bool on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

void CSatinInsertPage::ForceGeneralMode() {
    m_mode.SetCurSel(0);
    if (m_state.GetCount() == kStates - 1) m_state.AddString(Str(kIdsBoth));
}

void CSatinInsertPage::ShowSideTexts(int side, int type) {
    const Side& ids = SideOf(side);
    const EdgeInsertParams& e = Edge(side);
    m_bSideTexts[side] = 0;
    if (type == kShort) {
        for (int k = 0; k < 3; ++k) {
            CString label;
            label.Format("%s %d: ", Str(kIdsRatio).c_str(), k + 1);
            SetDlgItemText(static_cast<int>(ids.labels[k]), label);
            m_value[side][k].SetWindowText(FormatRatio(e.ratios[k]));
        }
        SetEditLimits(m_value[side][2], kMinRatio, kMaxRatio, kSpin);
    } else {
        const UINT labels[3] = {kIdsLargest, kIdsSmallest, kIdsCoefficient};
        for (int k = 0; k < 3; ++k) SetDlgItemText(static_cast<int>(ids.labels[k]), Str(labels[k]));
        m_value[side][0].SetWindowText(FormatRatio(e.ratios[0]));
        m_value[side][1].SetWindowText(FormatRatio(e.ratios[1]));
        // The record holds one coefficient: a random other side already
        // shows it, perhaps as just typed.
        const int other = 1 - side;
        const bool shared = m_bReady && TypeOf(other) != kShort;
        m_value[side][2].SetWindowText(shared ? m_value[other][2].GetWindowText() : FormatRatio(m_rec.valueB));
        SetEditLimits(m_value[side][2], kMinCoefficient, kMaxCoefficient, kSpin);
        ForceGeneralMode();
    }
    m_bSideTexts[side] = 1;
}

void CSatinInsertPage::InitControls() {
    for (int s = 0; s < 2; ++s) ShowSideTexts(s, TypeOf(s));
    UpdateForState(State());
}

void CSatinInsertPage::UpdateForState(int state) {
    SetDlgItemText(static_cast<int>(SideOf(0).group), Str(state == kAuto ? kIdsAutoGroup : kIdsFirstGroup));
    SetDlgItemText(static_cast<int>(SideOf(0).countLabel), Str(state == kAuto ? kIdsMostCount : kIdsCount));
    for (int s = 0; s < 2; ++s)
        if (Active(s, state) && TypeOf(s) != kShort) ForceGeneralMode();
    ApplyEnabling(state);
}

void CSatinInsertPage::ApplyEnabling(int state) {
    const bool mode = ((state == kAuto || state == kFirst) && TypeOf(0) == kShort) ||
                      (state == kSecond && TypeOf(1) == kShort);
    Enable(kIdModeLabel, mode);
    Enable(kIdMode, mode);
    Enable(kIdThresholdLabel, state == kAuto);
    Enable(kIdThreshold, state == kAuto);
    for (int s = 0; s < 2; ++s) {
        const Side& ids = SideOf(s);
        const bool active = Active(s, state);
        const int type = TypeOf(s), count = CountOf(s);
        for (UINT id : {ids.group, ids.typeLabel, ids.type, ids.ratioGroup}) Enable(id, active);
        for (UINT id : {ids.countLabel, ids.count, ids.spin}) Enable(id, active && type != kAllRandom);
        for (int k = 0; k < 4; ++k) {
            const bool on = active && (type == kShort ? k < count : k < 3);
            Enable(ids.labels[k], on);
            Enable(ids.edits[k], on);
        }
        const bool window = active && type == kShort && count >= 5;
        Enable(ids.first, window);
        Enable(ids.next, window);
    }
}

void CSatinInsertPage::OnModeChanged() {
    const int mode = m_mode.GetCurSel();
    if (mode == 1 && m_state.GetCount() == kStates) m_state.DeleteString(kBoth);
    else if (mode == 0 && m_state.GetCount() == kStates - 1) m_state.AddString(Str(kIdsBoth));
}

void CSatinInsertPage::OnTypeChanged(int side) {
    UpdateData(TRUE);
    const Side& ids = SideOf(side);
    const int type = TypeOf(side), count = CountOf(side);
    SetEditLimits(m_value[side][2], kMinRatio, kMaxRatio, kSpin);
    if (type == kShort) {
        ShowSideTexts(side, type);
        const bool mode = State() != kBoth;
        Enable(kIdModeLabel, mode);
        Enable(kIdMode, mode);
        for (UINT id : {ids.countLabel, ids.count, ids.spin}) Enable(id, true);
        for (int k = 0; k < 4; ++k) {
            Enable(ids.labels[k], k < count);
            Enable(ids.edits[k], k < count);
        }
    } else {
        ShowSideTexts(side, type);
        Enable(kIdModeLabel, false);
        Enable(kIdMode, false);
        for (int k = 0; k < 4; ++k) {
            Enable(ids.labels[k], k < 3);
            Enable(ids.edits[k], k < 3);
        }
        for (UINT id : {ids.countLabel, ids.count, ids.spin}) Enable(id, type == kRandom);
    }
    Enable(ids.first, type == kShort && count >= 5);
    Enable(ids.next, type == kShort && count >= 5 && m_offset[side] < count - 4);
}

void CSatinInsertPage::OnCountChanged(int side) {
    if (!m_bReady || TypeOf(side) != kShort) return;
    const CString text = m_count[side].GetWindowText();
    const CString message = PageIntRangeMessage(text, kMinCount, kMaxCount);
    if (!message.IsEmpty()) {
        // The box takes the focus: the edit must not tell it a second time.
        m_count[side].m_bCheckArmed = 0;
        ShowNumberMessage(message);
        m_count[side].m_bCheckArmed = 1;
        return;
    }
    const Side& ids = SideOf(side);
    const int n = m_count[side].GetInt();
    for (int k = 0; k < 4; ++k) {
        Enable(ids.labels[k], k < std::min(n, 4));
        Enable(ids.edits[k], k < std::min(n, 4));
    }
    Enable(ids.first, n > 4);
    Enable(ids.next, n > 4);
    if (n <= 4) ShowRatioWindow(side, 0);
    else if (m_offset[side] + 4 > n) ShowRatioWindow(side, n - 4);
}

void CSatinInsertPage::StoreFourth(int side) {
    if (double* list = CurrentList(side)) list[3 + m_offset[side]] = m_fourth[side].ParseValue();
}

void CSatinInsertPage::ShowRatioWindow(int side, int offset) {
    if (TypeOf(side) != kShort) return;
    StoreFourth(side);
    m_offset[side] = std::clamp(offset, 0, kMaxOffset);
    CString label;
    label.Format("%s %d: ", Str(kIdsRatio).c_str(), m_offset[side] + 4);
    SetDlgItemText(static_cast<int>(SideOf(side).labels[3]), label);
    const int count = CountOf(side);
    Enable(SideOf(side).next, count >= 5 && m_offset[side] < count - 4);
    if (const double* list = CurrentList(side)) {
        const int ready = m_bReady;
        m_bReady = 0;  // the text shown is the list's own
        m_fourth[side].SetValue(list[3 + m_offset[side]]);
        m_bReady = ready;
    }
}

void CSatinInsertPage::MirrorCoefficient(int from) {
    if (!m_bReady || !m_bSideTexts[from] || TypeOf(0) == kShort || TypeOf(1) == kShort) return;
    const int other = 1 - from;
    const CString text = m_value[from][2].GetWindowText();
    if (m_value[other][2].GetWindowText() == text) return;
    m_bSideTexts[other] = 0;
    m_value[other][2].SetWindowText(text);
    m_bSideTexts[other] = 1;
}

void CSatinInsertPage::CheckValue(CInsertValueEdit& edit, CWnd* pNewWnd) {
    const int side = edit.m_nSide;
    if (!m_bReady || edit.m_bCheckArmed != 1 || !pNewWnd || pNewWnd->GetDlgCtrlID() == IDCANCEL ||
        !m_bSideTexts[side] || m_bCancelling)
        return;
    const int type = TypeOf(side);
    CString text = edit.GetWindowText();
    const double v = edit.ParseValue();
    CString message;
    auto outOfRatioRange = [](double x) { return x > 10.0 || x <= -1.0; };
    if (text.Trim().IsEmpty()) {
        message = Str(kIdsEnterOne) + Str(kIdsAtLeast) + FormatRatio(edit.m_dMinimum) + Str(kIdsAndAtMost) +
                  FormatRatio(edit.m_dMaximum) + Str(kIdsValueEnd);
    } else if (edit.m_nIndex < 2 || type == kShort) {
        if (outOfRatioRange(v)) message = Str(kIdsRatioRange);
        else if (type != kShort && edit.m_nIndex == 0 && v < m_value[side][1].ParseValue())
            message = Str(kIdsLargestBelowSmallest);
        else if (type != kShort && edit.m_nIndex == 1 && v > m_value[side][0].ParseValue())
            message = Str(kIdsSmallestAboveLargest);
    } else if (v > kMaxCoefficient || v < kMinCoefficient) {
        message = Str(kIdsCoefficientRange);
    }
    if (message.IsEmpty()) return;
    ActivatePageOf(&edit);
    m_bPermit = 0;
    // Neither this edit nor the one the user went to may complain while the
    // message is up and the focus comes back.
    m_bReady = 0;
    int* other = CheckArmedFlagOf(pNewWnd);
    if (other) *other = 0;
    ShowNumberMessage(message, MB_OK);
    edit.SetFocus();
    if (other) *other = 1;
    m_bReady = 1;
}

BOOL CSatinInsertPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        if (id == kIdState) {
            UpdateData(TRUE);
            UpdateForState(State());
            return TRUE;
        }
        if (id == kIdMode) {
            OnModeChanged();
            return TRUE;
        }
        for (int s = 0; s < 2; ++s)
            if (id == SideOf(s).type) {
                OnTypeChanged(s);
                return TRUE;
            }
    }
    for (int s = 0; s < 2; ++s) {
        const Side& ids = SideOf(s);
        if (code == EN_CHANGE && id == ids.count) {
            OnCountChanged(s);
            return TRUE;
        }
        if (code == EN_CHANGE && id == ids.edits[3]) {
            if (m_bReady) StoreFourth(s);
            return TRUE;
        }
        if (code == EN_CHANGE && id == ids.edits[2]) {
            MirrorCoefficient(s);
            return TRUE;
        }
        if (code == BN_CLICKED && id == ids.first) {
            ShowRatioWindow(s, 0);
            return TRUE;
        }
        if (code == BN_CLICKED && id == ids.next) {
            if (m_offset[s] < CountOf(s) - 4) ShowRatioWindow(s, m_offset[s] + 1);
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CSatinInsertPage::OnOK() {
    const int state = State();
    m_rec.state = state;
    m_rec.method = std::max(m_mode.GetCurSel(), 0);
    m_rec.edge2.type = TypeOf(1);
    for (int s = 0; s < 2; ++s) StoreFourth(s);
    CBasePage::OnOK();
    if (!UpdateData(TRUE)) return;
    m_rec.threshold = m_dThreshold;
    for (int k = 0; k < 3; ++k) {
        m_autoList[k] = m_side1List[k] = m_values[0][k];
        m_side2List[k] = m_values[1][k];
    }
    if (state != kSecond) {
        EdgeInsertParams& e = m_rec.edge1;
        e.type = TypeOf(0);
        e.count = m_nCount[0];
        if (e.type == kShort) {
            const double* list = state == kAuto ? m_autoList : m_side1List;
            std::copy(list, list + kRatios, e.ratios);
        } else {
            e.ratios[0] = m_values[0][0];
            e.ratios[1] = m_values[0][1];
            m_rec.valueB = m_values[0][2];
        }
    }
    if (state == kNone || state == kSecond || state == kBoth) {
        EdgeInsertParams& e = m_rec.edge2;
        e.count = m_nCount[1];
        if (e.type == kShort) {
            std::copy(m_side2List, m_side2List + kRatios, e.ratios);
        } else {
            e.ratios[0] = m_values[1][0];
            e.ratios[1] = m_values[1][1];
            m_rec.valueB = m_values[1][2];
        }
    }
    if (m_pObject)
        if (auto* record = static_cast<SatinInsertParams*>(GetObjectPart(m_pObject, kPartInsert))) *record = m_rec;
}

void CSatinInsertPage::OnReset() {
    // Leaving by Cancel never complains about a value.
    m_threshold.m_bCheckArmed = 0;
    for (int s = 0; s < 2; ++s) {
        for (CInsertValueEdit& e : m_value[s]) e.m_bCheckArmed = 0;
        m_fourth[s].m_bCheckArmed = 0;
        m_count[s].m_bCheckArmed = 0;
    }
    CBasePage::OnReset();
}

void BindInsertPage(CSatinInsertPage& page, CObject* object) {
    page.m_pObject = object;
    if (auto* rec = object ? static_cast<SatinInsertParams*>(GetObjectPart(object, kPartInsert)) : nullptr)
        page.m_rec = *rec;
}
