/*
 * Runs the pages on which a mesh or a spiral gets its counts, kind and factor. Bind stores the
 * object, OnInitDialog copies it into the page's own shape and fills the controls, and OnCommand
 * and OnHScroll record in flags what the user changed. OnOK writes the flagged values to the
 * object and copies the object back into the page. The handlers share the block's m_bReady: a
 * change counts as the user's only while it is 1, so it drops to 0 while code writes into an edit.
 */
#include "ui/sheets/vectorshapemeshpages.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CMeshPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CSpiralPage, CPropertyPage)

namespace {
constexpr UINT kMsIdRows = 1177, kMsIdRowsSpin = 1178, kMsIdColumns = 1179, kMsIdColumnsSpin = 1180;
constexpr int kMsMeshSpinMax = 9999;
constexpr UINT kMsIdEquidistant = 1170, kMsIdExpanding = 1171, kMsIdTurns = 1172, kMsIdTurnsSpin = 1173;
constexpr UINT kMsIdFactorSlider = 1174, kMsIdFactor = 1175, kMsIdFactorSpin = 1176;
constexpr int kMsFactorTicks = 10;
// The shared transforms have no entry for meshes and spirals: the block
// would look applied and do nothing, so it stays greyed.
constexpr UINT kMsPlacementIds[] = {1103, 1104, 1105, 1106, 1107, 1108, 1109, 1000, 1001, 1257};

// Runs after m_block.Show, so its greying stands whatever Show made of m_nEnable. Ids without a
// control on the page are passed over.
void MsGreyPlacement(CWnd* page) {
    for (UINT id : kMsPlacementIds)
        if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
}

// The template's spin steps the edit before it.
void MsSetUpSpin(CWnd* page, UINT spinId, int low, int high) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(page->GetDlgItem(static_cast<int>(spinId))))
        spin->SetRange32(low, high);
}

// atoi reads the leading digits and gives 0 for an empty or non-numeric text. The callers that
// need a count clamp the result, so an emptied edit counts as 1.
int MsTypedInt(CWnd* page, UINT id) {
    CWnd* w = page->GetDlgItem(static_cast<int>(id));
    return w ? std::atoi(w->GetWindowText().c_str()) : 0;
}
}  // namespace

// ---------------------------------------------------------------- mesh

CMeshPage::CMeshPage() : CPropertyPage(IDD) {}

// An object of another class leaves m_pObject null; the page then works on its own m_mesh and OnOK
// writes to no object. Bind has to come before OnInitDialog, which copies from the object.
void CMeshPage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CMesh*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CMeshPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    DDX_Text(pDX, kMsIdRows, m_nRows);
    DDX_Text(pDX, kMsIdColumns, m_nColumns);
}

// The fields are filled before the base call, whose exchange puts them into the controls. The
// spins and the greying follow once the controls are in place.
BOOL CMeshPage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    ReplaceDlgItemWithEdit(this, kMsIdRows, m_rows);
    ReplaceDlgItemWithEdit(this, kMsIdColumns, m_columns);
    if (m_pObject) m_mesh.CopyFrom(m_pObject);
    m_block.Load(m_mesh.m_header);
    // Limits the page's copy, not the object: a stored count outside 1 to kMaxCount shows limited
    // here, and OnOK writes it back only if that count is flagged as changed.
    m_mesh.m_nRows = std::clamp(m_mesh.m_nRows, 1, kMaxCount);
    m_mesh.m_nColumns = std::clamp(m_mesh.m_nColumns, 1, kMaxCount);
    m_nRows = m_mesh.m_nRows;
    m_nColumns = m_mesh.m_nColumns;
    CPropertyPage::OnInitDialog();
    m_rows.m_nMinimum = m_columns.m_nMinimum = 1;
    MsSetUpSpin(this, kMsIdRowsSpin, 1, kMsMeshSpinMax);
    MsSetUpSpin(this, kMsIdColumnsSpin, 1, kMsMeshSpinMax);
    m_block.Show(this, m_nEnable);
    MsGreyPlacement(this);
    m_link.Show(this, m_mesh.m_nEndCode);
    return TRUE;
}

BOOL CMeshPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // A click the block takes still goes on down to the base class; its other notifications end
    // here.
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_link.OnCommand(this, wParam)) return TRUE;
    if (code == EN_CHANGE && (id == kMsIdRows || id == kMsIdColumns)) {
        if (m_block.m_bReady != 1) return TRUE;
        const int value = std::clamp(MsTypedInt(this, id), 1, kMaxCount);
        if (id == kMsIdRows) {
            m_nRows = value;
            m_bRowsChanged = 1;
        } else {
            m_nColumns = value;
            m_bColumnsChanged = 1;
        }
        SetModified(FALSE);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CMeshPage::OnOK() {
    CPropertyPage::OnOK();
    // The exchange takes the typed numbers again: the tool builds columns
    // x rows rectangles, so the counts stay within its limit.
    m_nRows = std::clamp(m_nRows, 1, kMaxCount);
    m_nColumns = std::clamp(m_nColumns, 1, kMaxCount);
    if (m_pObject) m_pObject->m_nEndCode = m_link.m_value;
    // Only a count the user touched is written, so confirming an unchanged sheet leaves the
    // object's rows and columns as they were.
    if (m_bRowsChanged) {
        m_bRowsChanged = 0;
        if (m_pObject) m_pObject->m_nRows = m_nRows;
    }
    if (m_bColumnsChanged) {
        m_bColumnsChanged = 0;
        if (m_pObject) m_pObject->m_nColumns = m_nColumns;
    }
    if (m_pObject) m_mesh.CopyFrom(m_pObject);
}

BOOL CMeshPage::OnApply() {
    CPropertyPage::OnApply();
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- spiral

CSpiralPage::CSpiralPage() : CPropertyPage(IDD) { m_spiral.m_nTurns = 3; }

void CSpiralPage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CSpiral*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CSpiralPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    DDX_Text(pDX, kMsIdTurns, m_nTurns);
    DDX_Text(pDX, kMsIdFactor, m_nFactor);
    // m_nKind doubles as the index of the checked button in the group that starts at
    // kMsIdEquidistant, so the kind values must follow the order of the buttons.
    DDX_Radio(pDX, kMsIdEquidistant, m_nKind);
}

void CSpiralPage::EnableFactor() {
    for (UINT id : {kMsIdFactorSlider, kMsIdFactor})
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(m_nKind == CSpiral::kExpanding);
}

BOOL CSpiralPage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    if (m_pObject) m_spiral.CopyFrom(m_pObject);
    m_block.Load(m_spiral.m_header);
    // Without an object the copy still holds the constructor's 3 turns, so the edit shows 3 and
    // not the field's initial 4.
    m_nTurns = std::clamp(m_spiral.m_nTurns, 1, kMaxValue);
    m_nKind = m_spiral.m_nKind;
    m_nFactor = m_spiral.m_nFactor;
    CPropertyPage::OnInitDialog();
    MsSetUpSpin(this, kMsIdTurnsSpin, 1, kMaxValue);
    MsSetUpSpin(this, kMsIdFactorSpin, 1, kMaxValue);
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kMsIdFactorSlider))) {
        slider->SetTicFreq(kMsFactorTicks);
        slider->SetLineSize(1);
        slider->SetPageSize(2);
        // The range goes before the position, because a slider keeps its position within the range
        // it has at that moment.
        slider->SetRange(1, kMaxValue, TRUE);
        slider->SetPos(m_nFactor);
    }
    m_block.Show(this, m_nEnable);
    MsGreyPlacement(this);
    EnableFactor();
    m_link.Show(this, m_spiral.m_nEndCode);
    return TRUE;
}

BOOL CSpiralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_link.OnCommand(this, wParam)) return TRUE;
    const bool ready = m_block.m_bReady == 1;
    if (code == EN_CHANGE && id == kMsIdTurns) {
        if (ready) {
            m_nTurns = std::clamp(MsTypedInt(this, id), 1, kMaxValue);
            m_bTurnsChanged = 1;
            SetModified(FALSE);
        }
        return TRUE;
    }
    if (code == EN_CHANGE && id == kMsIdFactor) {
        if (ready) {
            // Setting the position in code sends no scroll message, so OnHScroll is not entered
            // from here. m_nFactor itself is taken up by the exchange in OnOK.
            if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kMsIdFactorSlider)))
                slider->SetPos(MsTypedInt(this, id));
            m_bFactorChanged = 1;
            SetModified(FALSE);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kMsIdEquidistant || id == kMsIdExpanding)) {
        if (ready) {
            m_nKind = id == kMsIdExpanding ? CSpiral::kExpanding : CSpiral::kEquidistant;
            EnableFactor();
            m_bKindChanged = 1;
            SetModified(FALSE);
        }
        return CPropertyPage::OnCommand(wParam, lParam);
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CSpiralPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A slider's WM_HSCROLL arrives with the slider's own window where a scroll bar is declared,
    // so the pointer is taken back to CWnd and tested for its real class.
    auto* slider = dynamic_cast<CSliderCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
    if (slider && slider->GetDlgCtrlID() == static_cast<int>(kMsIdFactorSlider)) {
        // The edit follows the slider without feeding back into it.
        m_block.m_bReady = 0;
        SetDlgItemInt(kMsIdFactor, static_cast<UINT>(slider->GetPos()), FALSE);
        m_block.m_bReady = 1;
        m_bFactorChanged = 1;
        SetModified(FALSE);
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSpiralPage::OnOK() {
    CPropertyPage::OnOK();
    // The exchange takes the typed numbers again: they stay within the
    // tool's limits.
    m_nTurns = std::clamp(m_nTurns, 1, kMaxValue);
    m_nFactor = std::clamp(m_nFactor, 1, kMaxValue);
    if (!m_pObject) {
        m_bKindChanged = m_bTurnsChanged = m_bFactorChanged = 0;
        return;
    }
    m_pObject->m_nEndCode = m_link.m_value;
    bool reshaped = false;
    if (m_bKindChanged) {
        m_bKindChanged = 0;
        // A flag only tells that the control was used; the comparison tells whether the value
        // differs. Turns changed from 3 to 5 and back to 3 leave reshaped false, and the nodes are
        // not rebuilt.
        reshaped |= m_pObject->m_nKind != m_nKind;
        m_pObject->m_nKind = m_nKind;
    }
    if (m_bTurnsChanged) {
        m_bTurnsChanged = 0;
        reshaped |= m_pObject->m_nTurns != m_nTurns;
        m_pObject->m_nTurns = m_nTurns;
    }
    if (m_bFactorChanged) {
        m_bFactorChanged = 0;
        reshaped |= m_pObject->m_nFactor != m_nFactor;
        m_pObject->m_nFactor = m_nFactor;
    }
    // A placed spiral takes the outline of its new parameters at once.
    if (reshaped && !m_pObject->m_nodes.IsEmpty()) {
        // The bounds are measured from the nodes, so the nodes are rebuilt first. A spiral without
        // nodes only keeps its parameters.
        m_pObject->RebuildNodes();
        m_pObject->RecalcBoundsFromNodes(TRUE);
    }
    m_spiral.CopyFrom(m_pObject);
}

BOOL CSpiralPage::OnApply() {
    CPropertyPage::OnApply();
    m_block.Rebase();
    return TRUE;
}
