/*
 * Edits a vector pattern on two private copies: m_work is what the page shows and changes, m_base
 * is the ground from which size edits are scaled. The target is written only by OK, from m_work
 * and the values on the page. m_posMember is a position in m_work's member list, so whenever
 * m_work is refilled it has to be found again by index or set to the head. m_bReady is 0 while
 * code fills the edits, which keeps their change messages from rescaling the pattern.
 */
#include "ui/sheets/vectorpatternsheet.h"

#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/sheets/texturepages.h"

IMPLEMENT_DYNAMIC(CVectorPatternPage, CPropertyPage)

namespace {
constexpr UINT kCaption = 2417;  // "图案"
constexpr UINT kLengthIds[] = {1033, 1034, 1037, 1038, 1039, 1040};
constexpr UINT kIdName = 1367, kIdRefX = 1061, kIdRefY = 1036, kIdRefXSpin = 1059, kIdRefYSpin = 1060;
constexpr UINT kIdFirst = 1000, kIdNext = 1046, kIdMemberSheet = 1009, kIdMemberName = 1008;
constexpr UINT kIdChoose = 1368, kIdPreview = 1016;
constexpr double kSizeLow = 0.1;
constexpr double kSpin = 10.0;
constexpr int kRefHigh = 10000;

// Runs parallel to kLengthIds, m_edits and m_dLengths: index 2, for instance, ties control 1037 to
// rowSpacing. The index names kWidth, kHeight, kRowOffset and kColumnOffset depend on the same
// order, so a change to one has to be made in all.
double PatternHeader::*const kLengthFields[] = {&PatternHeader::width,         &PatternHeader::height,
                                                &PatternHeader::rowSpacing,    &PatternHeader::rowOffset,
                                                &PatternHeader::columnSpacing, &PatternHeader::columnOffset};
}  // namespace

// Lengths are stored in design units and shown in millimetres; with a unit of 0.1 mm, a width of
// 250 would show as 25. The header comes from the argument but the member position from m_work, so
// m_work must be filled first.
void CVectorPatternPage::TakeValues(const CVectorPattern& pattern) {
    for (int i = 0; i < kLengths; ++i) m_dLengths[i] = pattern.m_params.*kLengthFields[i] * g_dDesignUnitMM;
    m_nRefX = pattern.m_params.refPoint.x;
    m_nRefY = pattern.m_params.refPoint.y;
    m_strName = pattern.m_params.name;
    m_posMember = m_work.m_objects.GetHeadPosition();
}

BOOL CVectorPatternPage::OnInitDialog() {
    m_bPermit = 1;
    m_bReady = 0;
    for (int i = 0; i < kLengths; ++i) {
        ReplaceDlgItemWithEdit(this, kLengthIds[i], m_edits[i]);
        m_edits[i].SetSpinDivisor(kSpin);
        // The two offsets get no minimum here, as an offset may be 0; sizes and spacings start at
        // 0.1.
        if (i != kRowOffset && i != kColumnOffset) m_edits[i].SetMinimum(kSizeLow);
    }
    if (m_pTarget) {
        // Both copies and the page values must be in place before the base call, whose exchange
        // writes them into the controls.
        m_work.CopyFrom(m_pTarget);
        m_base.CopyFrom(m_pTarget);
        TakeValues(m_work);
    }
    CBasePage::OnInitDialog();
    m_spins[0].SetRange32(0, kRefHigh);
    m_spins[1].SetRange32(0, kRefHigh);
    ShowMember();
    m_bReady = 1;
    return TRUE;
}

void CVectorPatternPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdRefX, m_refEdits[0]);
    DDX_Control(pDX, kIdRefY, m_refEdits[1]);
    DDX_Control(pDX, kIdRefXSpin, m_spins[0]);
    DDX_Control(pDX, kIdRefYSpin, m_spins[1]);
    DDX_Control(pDX, kIdPreview, m_preview);
    for (int i = 0; i < kLengths; ++i) DDX_Text(pDX, static_cast<int>(kLengthIds[i]), m_dLengths[i]);
    DDX_Text(pDX, kIdRefX, m_nRefX);
    DDX_Text(pDX, kIdRefY, m_nRefY);
    DDX_Text(pDX, kIdName, m_strName);
}

void CVectorPatternPage::DrawPreview() {
    ShowGuidePreview(this, m_preview, m_bmpPreview, m_work.m_objects, m_posMember);
}

// Brings preview, name and Next button in line with m_posMember. With no member the name is empty
// and Next is greyed; it is also greyed on the last member, where stepping the local position
// gives null.
void CVectorPatternPage::ShowMember() {
    DrawPreview();
    CString name;
    if (m_posMember) {
        ObjectInfo info;
        GetObjectInfo(m_work.m_objects.GetAt(m_posMember), info);
        name = info.name;
    }
    SetDlgItemText(kIdMemberName, name);
    POSITION next = m_posMember;
    if (next) m_work.m_objects.GetNext(next);
    GetDlgItem(kIdNext)->EnableWindow(next != nullptr);
}

void CVectorPatternPage::SizeChanged() {
    const double width = m_edits[kWidth].ParseValue(), height = m_edits[kHeight].ParseValue();
    const double baseWidth = m_base.m_params.width * g_dDesignUnitMM;
    const double baseHeight = m_base.m_params.height * g_dDesignUnitMM;
    // Half-typed sizes are passed over: on the way to 0.5 the edit holds 0, and the pattern keeps
    // its last shape. A base without extent is left alone too, as it would be a zero divisor.
    if (width < kSizeLow || height < kSizeLow || baseWidth <= 0.0 || baseHeight <= 0.0) return;
    // Always from the pattern as it was opened: typing never compounds.
    int member = m_posMember ? IndexOfPosition(m_work.m_objects, m_posMember) : -1;
    m_work.CopyFrom(&m_base);
    AffineMatrix m;
    // Width and height scale independently. With a base 20 mm wide, typing 30 first gives 3 and a
    // factor of 0.15, then 30 and a factor of 1.5, each applied to a fresh copy of the base.
    m_work.TransformToOrigin(&MatrixScale(m, width / baseWidth, height / baseHeight));
    // The copy replaced the member list, so the old position is no longer usable; the index taken
    // before it leads to the same member.
    m_posMember = member >= 0 ? m_work.m_objects.FindIndex(member) : m_work.m_objects.GetHeadPosition();
    DrawPreview();
}

BOOL CVectorPatternPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == kLengthIds[kWidth] || id == kLengthIds[kHeight])) {
        if (m_bReady) SizeChanged();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kIdFirst:
            m_posMember = m_work.m_objects.GetHeadPosition();
            ShowMember();
            return TRUE;
        case kIdNext:
            if (m_posMember) {
                POSITION next = m_posMember;
                m_work.m_objects.GetNext(next);
                // On the last member the position stays put instead of becoming null.
                if (next) m_posMember = next;
            }
            ShowMember();
            return TRUE;
        case kIdMemberSheet: OnMemberSheet(); return TRUE;
        case kIdChoose: OnChoose(); return TRUE;
        default: break;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CVectorPatternPage::OnMemberSheet() {
    if (!m_posMember) return;
    // The sheet changes the member inside m_work directly. After OK the pattern's extent is
    // computed anew, since the member may have grown or moved.
    if (::EditObjectProperties(m_work.m_objects.GetAt(m_posMember), this, 1, 0) == IDOK) {
        const int member = IndexOfPosition(m_work.m_objects, m_posMember);
        m_work.RecalcExtent(0);
        // The changed members are the new ground for size edits.
        m_base.CopyFrom(&m_work);
        m_posMember = m_work.m_objects.FindIndex(member);
        // Without this guard, setting the width would call SizeChanged while the height edit still
        // held the old value: with a new height of 20 and an old 10 in the edit, the pattern would
        // be squashed by 0.5.
        m_bReady = 0;
        m_edits[kWidth].SetValue(m_work.m_params.width * g_dDesignUnitMM);
        m_edits[kHeight].SetValue(m_work.m_params.height * g_dDesignUnitMM);
        m_bReady = 1;
    }
    ShowMember();
}

// The dialog is given clones, so nothing done there touches the frame's patterns. Entries that are
// not vector patterns are left out, and without a frame the list holds just the page's own
// pattern.
void CVectorPatternPage::OnChoose() {
    CMainFrame* frame = GetMainFrame();
    CObList list;
    POSITION current = nullptr;
    if (frame) {
        CVectorPattern* frameCurrent = frame->GetCurPatternClip();
        for (POSITION pos = frame->m_patternClips.GetHeadPosition(); pos;) {
            auto* pattern = dynamic_cast<CVectorPattern*>(frame->m_patternClips.GetNext(pos));
            if (!pattern) continue;
            const POSITION at = list.AddTail(pattern->Clone());
            if (pattern == frameCurrent) current = at;
        }
    }
    // The pattern as the page shows it heads the list and is chosen first.
    CVectorPattern* shown = m_work.Clone();
    UpdateData(TRUE);
    for (int i = 0; i < kLengths; ++i) shown->m_params.*kLengthFields[i] = m_dLengths[i] / g_dDesignUnitMM;
    shown->m_params.refPoint = {m_nRefX, m_nRefY};
    current = list.AddHead(shown);
    CPatternDlg dlg(this, list, &current);
    if (dlg.DoModal() == IDOK && dlg.m_posResult) {
        if (auto* chosen = dynamic_cast<CVectorPattern*>(list.GetAt(dlg.m_posResult))) {
            m_bReady = 0;
            // The choice becomes both the shown pattern and the new ground for scaling, and its
            // name and lengths replace those on the page. The target still waits for OK.
            m_work.CopyFrom(chosen);
            m_base.CopyFrom(chosen);
            TakeValues(m_work);
            UpdateData(FALSE);
            ShowMember();
            m_bReady = 1;
        }
    }
    // Frees the clones whatever the dialog returned; a chosen one has been copied out by now.
    DeleteAllObjects(list);
}

void CVectorPatternPage::OnOK() {
    CBasePage::OnOK();
    UpdateData(TRUE);
    if (!m_pTarget) return;
    m_work.m_params.name = m_strName;
    // The page's values overwrite the header last, so the lengths stored are those typed, not the
    // ones left by scaling. Division undoes the conversion to millimetres.
    for (int i = 0; i < kLengths; ++i) m_work.m_params.*kLengthFields[i] = m_dLengths[i] / g_dDesignUnitMM;
    m_work.m_params.refPoint = {m_nRefX, m_nRefY};
    m_pTarget->CopyFrom(&m_work);
}

void CVectorPatternPage::OnReset() {
    // Disarmed before the base call, so that an out-of-range entry does not hold up Cancel.
    for (CDoubleEdit& e : m_edits) e.m_bCheckArmed = 0;
    for (CPageIntEdit& e : m_refEdits) e.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CVectorpatternSheet::CVectorpatternSheet(CWnd* parent, CVectorPattern* pattern)
    : CObjectSheet({kCaption, nullptr, true}, parent, {pattern, 1, 0}) {
    AddPages<CVectorpatternSheet>(*this, {{PageWhen::Always,
                                           [](CVectorpatternSheet& s) -> CPropertyPage& { return s.m_page; },
                                           [](CVectorpatternSheet& s, const SheetContext& c) {
                                               // The downcast holds because the constructor accepts
                                               // only a CVectorPattern as the sheet's object.
                                               s.m_page.m_pTarget = static_cast<CVectorPattern*>(c.object);
                                           }}});
}
