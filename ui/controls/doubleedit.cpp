/*
 * Filters and checks the integer edits of property pages. OnChar keeps out characters that no
 * whole number has; OnKillFocus lets PageIntRangeMessage judge the finished text, and an empty
 * message means it passes. A refusal disarms the checks of both edits involved while the box is
 * up, then takes the focus back.
 */
#include "ui/controls/doubleedit.h"

#include <cstdlib>

#include "foundation/restext.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CDoubleEdit, CDDEdit)
IMPLEMENT_DYNAMIC(CDFocEdit, CDoubleEdit)
IMPLEMENT_DYNAMIC(CPageIntEdit, CEdit)

namespace {
// Sentence pieces that PageIntRangeMessage joins around the limits, so their texts must fit
// together in that order.
constexpr UINT kIdsAndAtMost = 2474;
constexpr UINT kIdsExclaim = 2475;
constexpr UINT kIdsEnterInteger = 2477;
constexpr UINT kIdsEnterOne = 2478;
constexpr UINT kIdsAtLeast = 2479;
constexpr UINT kIdsAtMost = 2480;
constexpr UINT kIdsIntegerEnd = 2481;
constexpr UINT kIdsIntegerShould = 2482;

CString Str(UINT id) { return LoadResString(id, 0); }
CString Int(int v) {
    CString s;
    s.Format("%d", v);
    return s;
}
}  // namespace

int* CheckArmedFlagOf(CWnd* wnd) {
    // Also catches CDoubleEdit and CDFocEdit, which derive from CDDEdit.
    if (auto* d = dynamic_cast<CDDEdit*>(wnd)) return &d->m_bCheckArmed;
    if (auto* p = dynamic_cast<CPageIntEdit*>(wnd)) return &p->m_bCheckArmed;
    if (auto* i = dynamic_cast<CIntEdit*>(wnd)) return &i->m_bCheckArmed;
    return nullptr;
}

int CPageIntEdit::GetInt() const { return GetSafeHwnd() ? std::atoi(GetWindowText()) : 0; }

void CPageIntEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (AcceptNumberChar(nChar, GetWindowText(), start, m_nMinimum < 0, false)) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CPageIntEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    auto* permit = dynamic_cast<CEntryPermit*>(GetParent());
    // No check while disarmed, when no window gains the focus, or on the way to the main window or
    // a Cancel button.
    if (m_bCheckArmed != 1 || !pNewWnd || pNewWnd == AfxGetMainWnd() || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
    if (permit && permit->IsCancelling()) return;
    CWnd* mine = GetTopLevelParent();
    CWnd* theirs = pNewWnd->GetTopLevelParent();
    // Focus going to another top-level window does not count as leaving the page. A window without
    // a top-level parent stands for itself.
    if ((mine ? mine : this) != (theirs ? theirs : pNewWnd)) return;
    const CString message = PageIntRangeMessage(GetWindowText(), m_nMinimum, m_nMaximum);
    if (message.IsEmpty()) return;
    ActivatePageOf(this);
    // The box and SetFocus below move the focus again; with either flag still armed, a second
    // check could start inside this one.
    m_bCheckArmed = 0;
    int* other = CheckArmedFlagOf(pNewWnd);
    if (other) *other = 0;
    if (permit) permit->RefuseNextAccept();
    ShowNumberMessage(message);
    SetFocus();
    m_bCheckArmed = 1;
    if (other) *other = 1;
}

CString PageIntRangeMessage(const CString& text, int minimum, int maximum) {
    // A limit equal to its marker is off: with 0 and 9999, 12000 passes and -1 is refused.
    const bool lowOn = minimum != CPageIntEdit::kNoMinimum, highOn = maximum != CPageIntEdit::kNoMaximum;
    const CString lo = Int(minimum), hi = Int(maximum);
    if (IsIncompleteNumber(text, true)) {
        if (lowOn && highOn) return Str(kIdsEnterOne) + Str(kIdsAtLeast) + lo + Str(kIdsAndAtMost) + hi + Str(kIdsIntegerEnd);
        if (lowOn) return Str(kIdsEnterOne) + Str(kIdsAtLeast) + lo + Str(kIdsIntegerEnd);
        if (highOn) return Str(kIdsEnterOne) + Str(kIdsAtMost) + hi + Str(kIdsIntegerEnd);
        return Str(kIdsEnterInteger);
    }
    const int v = std::atoi(text);
    const bool low = lowOn && v < minimum, high = highOn && v > maximum;
    if (!low && !high) return CString();
    // With both limits set the message names both, whichever was passed: 12 for 1 to 10 reports
    // the whole range.
    if (lowOn && highOn) return Str(kIdsIntegerShould) + Str(kIdsAtLeast) + lo + Str(kIdsAndAtMost) + hi + Str(kIdsExclaim);
    if (lowOn) return Str(kIdsIntegerShould) + Str(kIdsAtLeast) + lo + Str(kIdsExclaim);
    return Str(kIdsIntegerShould) + Str(kIdsAtMost) + hi + Str(kIdsExclaim);
}

void EnablePositionSizeEdits(CWnd* page, int enable) {
    if (!page) return;
    constexpr int kFirstEdit = 1103;
    constexpr int kLastEdit = 1109;
    constexpr int kMirrorBoxes[] = {1000, 1001};
    // Ids without a control on this page are skipped, so pages with part of the set can call this
    // too.
    for (int id = kFirstEdit; id <= kLastEdit; ++id)
        if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    for (int id : kMirrorBoxes)
        if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
}
