/*
 * Fills the dialog with defaults that depend on the placed source's kind, keeps the enabled
 * controls in step with the mode, and turns the chosen points and offset into one shift in design
 * units. The radio groups and offsets reach the members through DoDataExchange, so each handler
 * calls UpdateData before it uses them. OnOK then runs ComputeResult, which reads only members and
 * no controls.
 */
#include "ui/dialogs/placementdlg.h"

#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/dialogs/basedialog.h"

namespace {

constexpr double kOffsetLimit = 10000.0;
constexpr int kOffsetDecimals = 2;
constexpr double kSpinDivisor = 100.0;

bool IsDesignKind(int kind) { return kind >= 1 && kind <= 3; }

void Enable(CWnd* dlg, int id, bool on) {
    if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// The point of a choice; false when it is absent (the result then takes
// the origin).
bool PointOf(const CFilePlacementDlg::Points& p, int choice, POINT& out) {
    switch (choice) {
    case CFilePlacementDlg::kStart: out = p.start; return p.hasStart != 0;
    case CFilePlacementDlg::kFirst: out = p.first; return p.hasFirst != 0;
    case CFilePlacementDlg::kLast: out = p.last; return p.hasLast != 0;
    case CFilePlacementDlg::kCentre: out = p.centre; return true;
    case CFilePlacementDlg::kTopLeft: out = p.topLeft; return true;
    case CFilePlacementDlg::kPageCentre: out = p.pageCentre; return true;
    case CFilePlacementDlg::kPageTopLeft: out = p.pageTopLeft; return true;
    // The page origin has no case of its own: it ends here with out untouched, and ComputeResult
    // then uses (0, 0).
    default: return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CFilePlacementDlg, CDialog)
ON_BN_CLICKED(CFilePlacementDlg::kIdFileMode, &CFilePlacementDlg::OnModeChanged)
ON_BN_CLICKED(CFilePlacementDlg::kIdRelativeMode, &CFilePlacementDlg::OnModeChanged)
END_MESSAGE_MAP()

CFilePlacementDlg::CFilePlacementDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CFilePlacementDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kIdFileMode, m_nMode);
    DDX_Radio(pDX, kReferenceIds[0], m_nReference);
    DDX_Radio(pDX, kPlacedIds[0], m_nPlaced);
    DDX_Text(pDX, kIdOffsetX, m_dOffsetX);
    DDX_Text(pDX, kIdOffsetY, m_dOffsetY);
}

BOOL CFilePlacementDlg::OnInitDialog() {
    // Runs before CDialog::OnInitDialog, whose data exchange shows these choices, and replaces any
    // mode or choice the caller had set. The offsets are left as given.
    if (IsDesignKind(m_nKind)) {
        m_nMode = 0;
        m_nReference = m_nPlaced = kPageOrigin;
    } else {
        m_nMode = 1;
        m_nReference = kPageTopLeft;
        m_nPlaced = kTopLeft;
    }
    CDialog::OnInitDialog();
    struct Field {
        CDlgEditEx& edit;
        int id;
        double value;
    };
    for (const Field& f : {Field{m_editX, kIdOffsetX, m_dOffsetX}, Field{m_editY, kIdOffsetY, m_dOffsetY}}) {
        if (!ReplaceDlgItemWithEdit(this, static_cast<UINT>(f.id), f.edit)) continue;
        f.edit.SetMinimum(-kOffsetLimit);
        f.edit.SetMaximum(kOffsetLimit);
        f.edit.SetDecimals(kOffsetDecimals);
        f.edit.SetSpinDivisor(kSpinDivisor);
        f.edit.SetValue(f.value);
    }
    EnableControls();
    return TRUE;
}

void CFilePlacementDlg::EnableControls() {
    const bool design = IsDesignKind(m_nKind);
    const bool relative = m_nMode == 1;
    // Keeping the file's own coordinates is offered for designs only. Other kinds start in mode 1
    // and cannot leave it.
    Enable(this, kIdFileMode, design);
    Enable(this, kIdRelativeMode, true);
    Enable(this, kIdOffsetX, relative);
    Enable(this, kIdOffsetY, relative);
    const bool reference[8] = {m_reference.hasStart != 0, m_reference.hasFirst != 0, m_reference.hasLast != 0,
                               true, true, true, true, true};
    // The page points of the placed side need a design, while those of the reference side are
    // always offered. Start, first and last follow their flags on both sides.
    const bool placed[8] = {m_placed.hasStart != 0, m_placed.hasFirst != 0, m_placed.hasLast != 0, true, true,
                            design, design, design};
    for (int i = 0; i < 8; ++i) {
        Enable(this, kReferenceIds[i], relative && reference[i]);
        Enable(this, kPlacedIds[i], relative && placed[i]);
    }
}

void CFilePlacementDlg::OnModeChanged() {
    UpdateData(TRUE);
    EnableControls();
}

void CFilePlacementDlg::ComputeResult() {
    m_nResultX = m_nResultY = 0;
    if (m_nMode != 1) return;
    POINT r = {0, 0}, p = {0, 0};
    // PointOf may already have written the coordinates of an absent point, so the origin is put
    // back.
    if (!PointOf(m_reference, m_nReference, r)) r = {0, 0};
    if (!PointOf(m_placed, m_nPlaced, p)) p = {0, 0};
    const int dx = RoundToNearest(m_dOffsetX / g_dDesignUnitMM);
    const int dy = RoundToNearest(m_dOffsetY / g_dDesignUnitMM);
    // The shift that carries p onto r plus the offset: with r.x = 100, dx = 10 and p.x = 40 the
    // file moves by 70, and its point lands on 110.
    m_nResultX = r.x + dx - p.x;
    m_nResultY = r.y + dy - p.y;
}

void CFilePlacementDlg::OnOK() {
    // A failed exchange keeps the dialog open and the earlier result unchanged.
    if (!UpdateData(TRUE)) return;
    ComputeResult();
    CDialog::OnOK();
}
