#include "ui/curvepages.h"

#include <cstdio>

#include "foundation/records_header.h"
#include "foundation/units.h"
#include "objects/curve.h"
#include "objects/polyline.h"
#include "platform/win/ddx.h"
#include "stitch/needlepoint.h"

IMPLEMENT_DYNAMIC(CCurvePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPolyLinePage, CCurvePage)

namespace {
constexpr UINT kIdAutoClose = 1002;
constexpr UINT kIdReverse = 1129;
constexpr UINT kIdLength = 1110;
constexpr UINT kIdLinkKind = 1307;
constexpr UINT kIdVertexType = 1308;
constexpr UINT kIdsStep = 3099;       // "跨步"
constexpr UINT kIdsFlipStep = 3143;   // "翻头跨步"
constexpr UINT kIdsPlain = 2524;      // "普通型"
// The lists act on the machine only where it keeps the link code.
constexpr BYTE kLinkCode = kCodeLinkLine0;
// What a default object leaves to the user: style and lists only.
constexpr UINT kGeometryIds[] = {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, 1257, kIdAutoClose, kIdReverse};

BYTE* LinkKindOf(CObject* object) { return &static_cast<CCurve*>(object)->m_nEndCode; }
BYTE* VertexTypeOf(CObject* object) {
    auto* polyline = dynamic_cast<CPolyLine*>(object);
    return polyline ? &polyline->m_nVertexType : nullptr;
}

const CurveListRow kLinkKindRow{kIdLinkKind, {kIdsStep, kIdsFlipStep}, &LinkKindOf};
const CurveListRow kVertexTypeRow{kIdVertexType, {kIdsPlain, kIdsStep, kIdsFlipStep}, &VertexTypeOf};

}  // namespace

int ListItemOfStored(BYTE stored, int count) {
    const int value = static_cast<signed char>(stored);
    if (value < 0) return 0;
    return value >= count ? count - 1 : value;
}

ObjectStyle* VectorStyleOf(CObject* object) { return object ? GetObjectRoleField(object) : nullptr; }

CCurvePage::CCurvePage(UINT templateId, std::vector<CurveListRow> extraLists) : CPropertyPage(templateId) {
    m_lists.push_back(kLinkKindRow);
    for (CurveListRow& row : extraLists) m_lists.push_back(std::move(row));
}

CPolyLinePage::CPolyLinePage() : CCurvePage(IDD, {kVertexTypeRow}) {}

void CCurvePage::Bind(const SheetContext& context) {
    m_pCurve = dynamic_cast<CCurve*>(context.object);
    m_nValue = context.value;
    m_nStyleOnly = context.flag;
}

void CCurvePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLength, m_length);
    m_block.Exchange(pDX);
    DDX_Check(pDX, kIdAutoClose, m_bAutoClose);
    DDX_Check(pDX, kIdReverse, m_bReverse);
}

BOOL CCurvePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    m_values.clear();
    for (const CurveListRow& row : m_lists) {
        const BYTE* field = m_pCurve ? row.field(m_pCurve) : nullptr;
        m_values.push_back(field ? *field : 0);
    }
    if (m_pCurve) {
        m_bAutoClose = m_pCurve->m_bClosed != 0;
        m_block.Load(m_pCurve->m_header);
    }
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nValue);
    const bool closed = m_pCurve && m_pCurve->m_bClosed;
    // A closed curve stays closed: the box shows it and cannot undo it.
    if (CWnd* w = GetDlgItem(kIdAutoClose)) w->EnableWindow(!closed && !m_nStyleOnly);
    FillLists();
    if (m_nStyleOnly) {
        for (UINT id : kGeometryIds)
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
        m_length.SetWindowText("");
    } else if (m_pCurve) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", m_pCurve->GetLength() * UnitRatio(kUnitDesign, kUnitMM));
        m_length.SetWindowText(text);
    }
    const bool listsAct = CurrentMachineTakesCode(kLinkCode);
    for (const CurveListRow& row : m_lists)
        if (CWnd* w = GetDlgItem(static_cast<int>(row.id))) w->EnableWindow(listsAct);
    return TRUE;
}

void CCurvePage::FillLists() {
    for (size_t i = 0; i < m_lists.size(); ++i) {
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(m_lists[i].id)));
        if (!combo) continue;
        combo->ResetContent();
        for (UINT item : m_lists[i].items) combo->AddString(LoadResString(item, 0));
        combo->SetCurSel(ListItemOfStored(m_values[i], static_cast<int>(m_lists[i].items.size())));
    }
}

BOOL CCurvePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (code == BN_CLICKED && id == kIdAutoClose) {
        m_bAutoClose = !m_bAutoClose;
        if (m_bAutoClose) m_bClosePending = 1;
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        for (size_t i = 0; i < m_lists.size(); ++i) {
            if (m_lists[i].id != id) continue;
            auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
            int at = combo ? combo->GetCurSel() : -1;
            if (at < 0) {
                at = 0;
                if (combo) combo->SetCurSel(0);
            }
            m_values[i] = static_cast<BYTE>(at);
            return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CCurvePage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pCurve) return;
    for (size_t i = 0; i < m_lists.size() && i < m_values.size(); ++i)
        if (BYTE* field = m_lists[i].field(m_pCurve)) *field = m_values[i];
    // Each step works on the curve as the one before left it.
    const auto refresh = [] {};
    m_block.ApplyPlacement(m_pCurve, refresh);
    m_block.ApplyMirrors(m_pCurve, refresh);
    if (m_bClosePending) {
        if (IsDlgButtonChecked(kIdAutoClose)) {
            if (CWnd* w = GetDlgItem(kIdAutoClose)) w->EnableWindow(FALSE);
            m_pCurve->Close(nullptr);
        }
        m_bClosePending = 0;
    }
    if (IsDlgButtonChecked(kIdReverse)) {
        m_pCurve->Reverse();
        m_bReverse = 0;
        CheckDlgButton(kIdReverse, 0);
    }
}

BOOL CCurvePage::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    CheckDlgButton(kIdReverse, 0);
    m_block.Rebase();
    return TRUE;
}
