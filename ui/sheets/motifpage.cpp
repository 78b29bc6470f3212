/*
 * Edits a motif's size, lattice and reference line and draws the tiling they give. TakeMotif turns
 * the motif into page values, TakeTypedValues follows the edits as the user types, and ApplyValues
 * puts the values onto a motif: a copy for the preview, the real one in OnOK. Choosing another
 * motif fills a replacement held by the page, and WorkingMotif then hands that out in place of the
 * original. m_bInitialized is lowered whenever code fills the value edits, so that their
 * notifications are not taken for typing.
 */
#include "ui/sheets/motifpage.h"

#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "library/tilelayout.h"
#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/controls/clippreview.h"
#include "objects/curves/polyline.h"
#include "ui/dialogs/reflinedlg.h"

namespace {

// Indexed by CMotifPage::Value, as are the divisors below, so the order must follow that enum:
// entry 2, 1077, is the height and entry 4, 1076, the width.
constexpr UINT kValueIds[CMotifPage::kValueEdits] = {1082, 1083, 1077, 1080, 1076, 1081};
constexpr double kSpinDivisors[CMotifPage::kValueEdits] = {10, 10, 100, 10, 10, 100};
constexpr double kMinLengthMM = 0.01;
constexpr double kOffsetLimitMM = 1000.0;
// Both x values come before both y values. Each array run in step with this one has to keep that
// order, or P2 x and P1 y change places.
constexpr UINT kReferenceIds[4] = {1078, 1084, 1079, 1085};  // P1 x, P2 x, P1 y, P2 y
constexpr UINT kSpinIds[4] = {1086, 1087, 1088, 1089};
constexpr int kSpinMax = 10000;
constexpr UINT kNameText = 1367;
constexpr UINT kChooseButton = 1368;
constexpr UINT kKeepRatioCheck = 1257;
constexpr UINT kInputButton = 1283;
constexpr UINT kPreview = 1003;

}  // namespace

CMotifPage::CMotifPage() : CBasePage(IDD) {}

// Null when the page has neither a motif nor a replacement; callers test for it.
CMotif* CMotifPage::WorkingMotif() { return m_bReplaced ? &m_replacement : m_pMotif; }

void CMotifPage::TakeMotif(const CMotif& motif) {
    m_values[kColumnSpacing] = motif.m_dColSpacing * g_dDesignUnitMM;
    m_values[kColumnOffset] = motif.m_dColOffset * g_dDesignUnitMM;
    m_values[kHeight] = motif.m_dHeight * g_dDesignUnitMM;
    m_values[kRowSpacing] = motif.m_dRowSpacing * g_dDesignUnitMM;
    m_values[kWidth] = motif.m_dWidth * g_dDesignUnitMM;
    m_values[kRowOffset] = motif.m_dRowOffset * g_dDesignUnitMM;
    m_nP1X = motif.m_refStart.x;
    m_nP1Y = motif.m_refStart.y;
    m_nP2X = motif.m_refEnd.x;
    m_nP2Y = motif.m_refEnd.y;
    m_strName = motif.m_strName;
}

void CMotifPage::ApplyValues(CMotif& motif) const {
    // Resizing comes first, so the page's lattice and reference points stand whatever Resize does
    // to those fields.
    motif.Resize(m_values[kWidth] / g_dDesignUnitMM, m_values[kHeight] / g_dDesignUnitMM);
    motif.m_dColSpacing = m_values[kColumnSpacing] / g_dDesignUnitMM;
    motif.m_dColOffset = m_values[kColumnOffset] / g_dDesignUnitMM;
    motif.m_dRowSpacing = m_values[kRowSpacing] / g_dDesignUnitMM;
    motif.m_dRowOffset = m_values[kRowOffset] / g_dDesignUnitMM;
    motif.m_refStart = {m_nP1X, m_nP1Y};
    motif.m_refEnd = {m_nP2X, m_nP2Y};
}

void CMotifPage::TakeTypedValues() {
    // A text that is no number yet (empty, "-", "-.") leaves its value: the
    // framework's exchange would report it and select the whole text, so
    // that the next key typed replaced the sign.
    double v = 0.0;
    // An edit whose text cannot be read keeps its last value, so the preview goes on with that
    // number while the user is between keys.
    for (int i = 0; i < kValueEdits; ++i)
        if (m_edits[i].GetSafeHwnd() && m_edits[i].ReadText(v)) m_values[i] = v;
    int* const references[4] = {&m_nP1X, &m_nP2X, &m_nP1Y, &m_nP2Y};
    for (int i = 0; i < 4; ++i) {
        if (!GetDlgItem(int(kReferenceIds[i]))) continue;
        CString text;
        GetDlgItemText(int(kReferenceIds[i]), text);
        long long n = 0;
        // Parsed wider than an int and then range-checked: 3000000000 is a valid number but does
        // not fit, so the old coordinate stays instead of a wrapped one.
        if (stitchora::win::ParseInteger(text.c_str(), n) && n >= INT32_MIN && n <= INT32_MAX) *references[i] = int(n);
    }
    if (GetDlgItem(int(kKeepRatioCheck))) m_bKeepRatio = IsDlgButtonChecked(int(kKeepRatioCheck)) ? 1 : 0;
}

void CMotifPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    for (int i = 0; i < kValueEdits; ++i) DDX_Text(pDX, int(kValueIds[i]), m_values[i]);
    DDX_Text(pDX, int(kReferenceIds[0]), m_nP1X);
    DDX_Text(pDX, int(kReferenceIds[1]), m_nP2X);
    DDX_Text(pDX, int(kReferenceIds[2]), m_nP1Y);
    DDX_Text(pDX, int(kReferenceIds[3]), m_nP2Y);
    DDX_Text(pDX, int(kNameText), m_strName);
    DDX_Check(pDX, int(kKeepRatioCheck), m_bKeepRatio);
}

BOOL CMotifPage::OnInitDialog() {
    if (m_pMotif) TakeMotif(*m_pMotif);
    for (int i = 0; i < kValueEdits; ++i) {
        ReplaceDlgItemWithEdit(this, kValueIds[i], m_edits[i]);
        m_edits[i].SetSpinDivisor(kSpinDivisors[i]);
        // Offsets may run backwards, so they get a range with both signs; spacings and sizes start
        // at a small positive length, which keeps zero out.
        if (i == kColumnOffset || i == kRowOffset)
            m_edits[i].SetLimits(-kOffsetLimitMM, kOffsetLimitMM, CDDEdit::kDecimals, TRUE, TRUE);
        else
            m_edits[i].SetLimits(kMinLengthMM, CDDEdit::kDefaultMaximum, CDDEdit::kDecimals, TRUE, FALSE);
    }
    // Taken once the motif's values are in: these two are the fixed base from which OnSizeChanged
    // works out the ratio.
    m_dOpeningHeight = m_values[kHeight];
    m_dOpeningWidth = m_values[kWidth];
    CBasePage::OnInitDialog();
    ShowValues();
    // The spins in the order of the edits 1078, 1079, 1084, 1085.
    const UINT buddies[4] = {kReferenceIds[0], kReferenceIds[2], kReferenceIds[1], kReferenceIds[3]};
    for (int i = 0; i < 4; ++i)
        if (m_spins[i].SubclassDlgItem(kSpinIds[i], this)) {
            m_spins[i].SetBuddy(GetDlgItem(int(buddies[i])));
            m_spins[i].SetRange32(0, kSpinMax);
        }
    if (m_pMotif) {
        // A motif fill's motif has no reference line; a copy fill's element
        // no lattice.
        const bool copyFill = m_pMotif->m_nMode == CMotif::kCopyFill;
        for (UINT id : kReferenceIds)
            if (CWnd* edit = GetDlgItem(int(id))) edit->EnableWindow(copyFill ? TRUE : FALSE);
        for (int i : {kColumnSpacing, kColumnOffset, kRowSpacing, kRowOffset}) m_edits[i].EnableWindow(copyFill ? FALSE : TRUE);
    }
    DrawPreview();
    // Raised last; until now OnCommand has passed over the changes caused by filling the edits.
    m_bInitialized = 1;
    return TRUE;
}

void CMotifPage::ShowValues() {
    // Callers hold m_bInitialized at 0. Otherwise the first edit written would start
    // TakeTypedValues, which would read the old texts of the remaining edits back over the new
    // values.
    for (int i = 0; i < kValueEdits; ++i)
        if (m_edits[i].GetSafeHwnd()) m_edits[i].SetValue(m_values[i]);
}

void CMotifPage::DrawPreview() {
    CMotif* motif = WorkingMotif();
    if (!motif) return;
    // Drawn from a scratch copy, because applying the typed values to the working motif would
    // change it before OK. The scale is taken after they are applied, so it fits the tile as
    // typed.
    CMotif copy;
    copy.CopyFrom(*motif);
    ApplyValues(copy);
    DrawTilePreview(&copy, ClipPreviewScale(copy.GetTileParams()), GetDlgItem(int(kPreview)), m_preview);
}

void CMotifPage::OnSizeChanged(int which) {
    TakeTypedValues();
    if (m_bInitialized && m_bKeepRatio) {
        const bool width = which == kWidth;
        const double base = width ? m_dOpeningWidth : m_dOpeningHeight;
        const double other = width ? m_dOpeningHeight : m_dOpeningWidth;
        // Scaled from the opening size, not the previous keystroke, so rounding does not build up.
        // A motif opened at 20 x 10 mm with 30 typed as width has factor 1.5 and height 15. A zero
        // base keeps the other side at its opening size.
        const double factor = base != 0.0 ? m_values[which] / base : 1.0;
        // Lowered so that the write to the partner edit does not call OnSizeChanged for that side
        // and scale the typed one in return.
        m_bInitialized = 0;
        m_edits[width ? kHeight : kWidth].SetValue(factor * other);
        m_bInitialized = 1;
        // Read back so that m_values holds the partner size as its edit shows it.
        TakeTypedValues();
    }
    DrawPreview();
}

BOOL CMotifPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kChooseButton) {
        OnChoose();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kInputButton) {
        OnInputLine();
        return TRUE;
    }
    if (code == EN_CHANGE && m_bInitialized) {
        if (id == kValueIds[kWidth]) OnSizeChanged(kWidth);
        else if (id == kValueIds[kHeight]) OnSizeChanged(kHeight);
        else
            for (int i : {kColumnSpacing, kColumnOffset, kRowSpacing, kRowOffset})
                if (id == kValueIds[i]) {
                    TakeTypedValues();
                    DrawPreview();
                }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CMotifPage::OnChoose() {
    // A value that is no number is reported and nothing opens.
    if (WorkingMotif() && !UpdateData(TRUE)) return;
    CMainFrame* frame = GetMainFrame();
    CObList choices;
    POSITION current = nullptr;
    if (frame) {
        for (POSITION p = frame->m_motifClips.GetHeadPosition(); p;) {
            // GetNext moves p on, so the position is kept for the comparison that finds the clone
            // of the frame's current motif.
            const POSITION here = p;
            auto* motif = dynamic_cast<CMotif*>(frame->m_motifClips.GetNext(p));
            if (!motif) continue;
            const POSITION added = choices.AddTail(motif->Clone());
            if (here == frame->m_posCurMotif) current = added;
        }
    }
    // The motif being edited goes in front with the page's typed values and takes over as the
    // current choice, ahead of the frame's own.
    if (CMotif* working = WorkingMotif()) {
        CMotif* clone = working->Clone();
        ApplyValues(*clone);
        current = choices.AddHead(clone);
    }
    if (!current && !choices.IsEmpty()) current = choices.GetHeadPosition();
    CMotifDlg dlg(this, choices, &current);
    if (dlg.DoModal() == IDOK && dlg.m_posResult) {
        if (auto* chosen = dynamic_cast<CMotif*>(choices.GetAt(dlg.m_posResult))) {
            m_bInitialized = 0;
            // Copied by content, since the chosen clone goes with the list at the end of this
            // function.
            m_replacement.CopyFrom(*chosen);
            // The mode belongs to the place the motif is used in; OnInitDialog has enabled the
            // edits by it, so the replacement takes it over.
            if (m_pMotif) m_replacement.m_nMode = m_pMotif->m_nMode;
            m_bReplaced = 1;
            TakeMotif(m_replacement);
            UpdateData(FALSE);
            ShowValues();
            DrawPreview();
            m_bInitialized = 1;
        }
    }
    // Reached after cancel as well as OK, since the clones were made for this one dialog.
    DeleteAllObjects(choices);
}

void CMotifPage::OnInputLine() {
    // Brings the typed points into the members first, so the line dialog starts from what the page
    // shows.
    if (!UpdateData(TRUE)) return;
    CMotif* motif = WorkingMotif();
    if (!motif) return;
    CRefLineDlg dlg(this);
    dlg.m_pObjects = &motif->m_objects;
    dlg.m_bPointsGiven = 1;
    dlg.m_dP1X = m_nP1X * g_dDesignUnitMM;
    dlg.m_dP1Y = m_nP1Y * g_dDesignUnitMM;
    dlg.m_dP2X = m_nP2X * g_dDesignUnitMM;
    dlg.m_dP2Y = m_nP2Y * g_dDesignUnitMM;
    if (dlg.DoModal() != IDOK) return;
    m_nP1X = RoundToNearest(dlg.m_dP1X);
    m_nP1Y = RoundToNearest(dlg.m_dP1Y);
    m_nP2X = RoundToNearest(dlg.m_dP2X);
    m_nP2Y = RoundToNearest(dlg.m_dP2Y);
    const int values[4] = {m_nP1X, m_nP2X, m_nP1Y, m_nP2Y};
    for (int i = 0; i < 4; ++i) {
        CString text;
        text.Format("%d", values[i]);
        if (CWnd* edit = GetDlgItem(int(kReferenceIds[i]))) edit->SetWindowText(text);
    }
}

void CMotifPage::OnOK() {
    if (m_pMotif) {
        // The replacement goes in before the page values; the other way round its own size and
        // lattice would overwrite what was typed.
        if (m_bReplaced) m_pMotif->CopyFrom(m_replacement);
        ApplyValues(*m_pMotif);
    }
    CBasePage::OnOK();
}
