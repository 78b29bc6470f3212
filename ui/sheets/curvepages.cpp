/*
 * Implements the property pages of curves, polylines among them. CCurvePage joins a position and
 * size block with CCurveControls, which holds the choice lists, the close and reverse boxes and
 * the length. Bind names the curve, OnInitDialog loads and shows it, OnCommand records choices in
 * buffers, and OnOK carries them into the curve. OnApply then clears the one-time actions, as the
 * page stays open after it.
 */
#include "ui/sheets/curvepages.h"

#include <cstdio>

#include "foundation/records_header.h"
#include "foundation/units.h"
#include "objects/curves/curve.h"
#include "objects/curves/polyline.h"
#include "platform/win/dialogs/ddx.h"
#include "stitch/needlepoint.h"

IMPLEMENT_DYNAMIC(CCurvePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPolyLinePage, CCurvePage)
IMPLEMENT_DYNAMIC(CSplinePage, CCurvePage)
IMPLEMENT_DYNAMIC(CTBezierPage, CCurvePage)

namespace {
constexpr UINT kIdAutoClose = CCurveControls::kIdAutoClose;
constexpr UINT kIdReverse = CCurveControls::kIdReverse;
constexpr UINT kIdLinkKind = 1307;
constexpr UINT kIdVertexType = 1308;
constexpr UINT kIdsStep = 3099;       // "跨步"
constexpr UINT kIdsFlipStep = 3143;   // "翻头跨步"
constexpr UINT kIdsPlain = 2524;      // "普通型"
// The lists act on the machine only where it keeps the link code.
constexpr BYTE kLinkCode = kCodeLinkLine0;
// What a default object leaves to the user: style and lists only.
constexpr UINT kGeometryIds[] = {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, 1257, kIdAutoClose, kIdReverse};

// The cast is unchecked, so the object must be a CCurve; this also binds the callers of
// StoreLists.
BYTE* LinkKindOf(CObject* object) { return &static_cast<CCurve*>(object)->m_nEndCode; }
// Null for curves other than polylines; loading and storing both skip a null field.
BYTE* VertexTypeOf(CObject* object) {
    auto* polyline = dynamic_cast<CPolyLine*>(object);
    return polyline ? &polyline->m_nVertexType : nullptr;
}

// The item order is the stored byte: 0 is the step and 1 the flip step. In the vertex list below,
// 0 is plain and the two steps follow as 1 and 2.
const CurveListRow kLinkKindRow{kIdLinkKind, {kIdsStep, kIdsFlipStep}, &LinkKindOf};
const CurveListRow kVertexTypeRow{kIdVertexType, {kIdsPlain, kIdsStep, kIdsFlipStep}, &VertexTypeOf};

}  // namespace

// Turns a stored byte into a valid list position. The byte is read as signed: 0xFF is -1 and gives
// 0, while 5 in a list of three gives 2.
int ListItemOfStored(BYTE stored, int count) {
    const int value = static_cast<signed char>(stored);
    if (value < 0) return 0;
    return value >= count ? count - 1 : value;
}

ObjectStyle* VectorStyleOf(CObject* object) { return object ? GetObjectRoleField(object) : nullptr; }

CCurveControls::CCurveControls(std::vector<CurveListRow> extraLists, UINT lengthId) : m_lengthId(lengthId) {
    // The link list always comes first; m_values uses the same indices as m_lists.
    m_lists.push_back(kLinkKindRow);
    for (CurveListRow& row : extraLists) m_lists.push_back(std::move(row));
}

void CCurveControls::Load(CCurve* curve) {
    m_values.clear();
    for (const CurveListRow& row : m_lists) {
        const BYTE* field = curve ? row.field(curve) : nullptr;
        // A row without a field still gets an entry, or the later values would shift against their
        // lists.
        m_values.push_back(field ? *field : 0);
    }
    m_bAutoClose = curve && curve->m_bClosed ? 1 : 0;
}

void CCurveControls::Exchange(CDataExchange* pDX) {
    DDX_Control(pDX, static_cast<int>(m_lengthId), m_length);
    DDX_Check(pDX, kIdAutoClose, m_bAutoClose);
    DDX_Check(pDX, kIdReverse, m_bReverse);
}

// Needs Load before it, since m_values is indexed without a check, and the exchange, which
// attaches m_length.
void CCurveControls::Show(CWnd* page, int styleOnly, bool closed, double designLength) {
    // A closed curve stays closed: the box shows it and cannot undo it.
    if (CWnd* w = page->GetDlgItem(kIdAutoClose)) w->EnableWindow(!closed && !styleOnly);
    for (size_t i = 0; i < m_lists.size(); ++i) {
        auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(static_cast<int>(m_lists[i].id)));
        if (!combo) continue;
        combo->ResetContent();
        for (UINT item : m_lists[i].items) combo->AddString(LoadResString(item, 0));
        // Only the display is clamped. A stored 7 in a list of two shows the second item, yet
        // m_values keeps 7 and OnOK writes 7 back unless the user picks something.
        combo->SetCurSel(ListItemOfStored(m_values[i], static_cast<int>(m_lists[i].items.size())));
    }
    // A negative length means there is no curve to measure and blanks the field; only the
    // style-only case also disables the geometry controls.
    if (styleOnly || designLength < 0.0) {
        if (styleOnly)
            for (UINT id : kGeometryIds)
                if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
        m_length.SetWindowText("");
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", designLength * UnitRatio(kUnitDesign, kUnitMM));
        m_length.SetWindowText(text);
    }
    const bool listsAct = CurrentMachineTakesCode(kLinkCode);
    // The lists are not among the geometry ids, so for a default object too the machine alone
    // decides whether they can be used.
    for (const CurveListRow& row : m_lists)
        if (CWnd* w = page->GetDlgItem(static_cast<int>(row.id))) w->EnableWindow(listsAct);
}

// Returns true when the command was used up here; false lets the page pass it on.
bool CCurveControls::OnCommand(CWnd* page, WPARAM wParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kIdAutoClose) {
        m_bAutoClose = !m_bAutoClose;
        // Only switching the box on asks for a close.
        if (m_bAutoClose) m_bClosePending = 1;
        return true;
    }
    if (code != CBN_SELCHANGE) return false;
    for (size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists[i].id != id) continue;
        auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(static_cast<int>(id)));
        int at = combo ? combo->GetCurSel() : -1;
        // With no selection the first item is taken, which keeps -1 from being stored as the byte
        // 255.
        if (at < 0) {
            at = 0;
            if (combo) combo->SetCurSel(0);
        }
        m_values[i] = static_cast<BYTE>(at);
        return true;
    }
    return false;
}

void CCurveControls::StoreLists(CObject* curve) const {
    if (!curve) return;
    // Before Load has run m_values is empty, and nothing is written.
    for (size_t i = 0; i < m_lists.size() && i < m_values.size(); ++i)
        if (BYTE* field = m_lists[i].field(curve)) *field = m_values[i];
}

void CCurveControls::ClearReverse(CWnd* page) {
    if (auto* dlg = dynamic_cast<CDialog*>(page)) dlg->CheckDlgButton(kIdReverse, 0);
}

CCurvePage::CCurvePage(UINT templateId, std::vector<CurveListRow> extraLists)
    : CPropertyPage(templateId), m_controls(std::move(extraLists)) {}

CPolyLinePage::CPolyLinePage() : CCurvePage(IDD, {kVertexTypeRow}) {}

void CCurvePage::Bind(const SheetContext& context) {
    // An object that is no curve becomes null; the page then shows no length and OnOK stores
    // nothing.
    m_pCurve = dynamic_cast<CCurve*>(context.object);
    m_nValue = context.value;
    m_nStyleOnly = context.flag;
}

void CCurvePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    m_controls.Exchange(pDX);
}

BOOL CCurvePage::OnInitDialog() {
    // The order matters: the edits are replaced and the buffers loaded before the base class runs
    // the exchange that displays them, and Show needs the controls this exchange attached.
    m_block.ReplaceEdits(this);
    m_controls.Load(m_pCurve);
    if (m_pCurve) m_block.Load(m_pCurve->m_header);
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nValue);
    m_controls.Show(this, m_nStyleOnly, m_pCurve && m_pCurve->m_bClosed, m_pCurve ? m_pCurve->GetLength() : -1.0);
    return TRUE;
}

BOOL CCurvePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT code = HIWORD(wParam);
    // A click goes on to the curve controls and the base class even if the block has used it;
    // other notifications the block has used end here.
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_controls.OnCommand(this, wParam)) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CCurvePage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pCurve) return;
    // The lists are plain fields and are stored first; the steps that change the geometry follow.
    m_controls.StoreLists(m_pCurve);
    // Each step works on the curve as the one before left it.
    const auto refresh = [] {};
    m_block.ApplyPlacement(m_pCurve, refresh);
    m_block.ApplyMirrors(m_pCurve, refresh);
    m_controls.ApplyCloseAndReverse(
        this, [this] { m_pCurve->Close(nullptr); }, [this] { m_pCurve->Reverse(); }, refresh);
}

BOOL CCurvePage::OnApply() {
    // The base class calls OnOK from here, so the actions have been carried out when the boxes are
    // cleared. Boxes left checked would mirror or reverse the curve again at the next Apply.
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    CCurveControls::ClearReverse(this);
    m_block.Rebase();
    return TRUE;
}
