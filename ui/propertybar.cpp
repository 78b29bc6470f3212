#include "ui/propertybar.h"

#include <cmath>
#include <cstdlib>

#include "foundation/restext.h"
#include "platform/win/docview.h"
#include "platform/win/winres.h"

namespace {

constexpr int kSpinWidth = 14;
constexpr char kBarCaption[] = "属性条";

// The upper or lower half of an item's rectangle.
CRect Half(const CRect& r, int which) {
    const int mid = (r.top + r.bottom) / 2;
    return which == 0 ? CRect(r.left, r.top, r.right, mid) : CRect(r.left, mid, r.right, r.bottom);
}

}  // namespace

// ---- numeric edit and its spin ----

void CEditEx::SetValue(double value) {
    CString text;
    text.Format("%.*f", m_nDecimals, value);
    SetWindowText(text);
}

double CEditEx::GetValue() const { return std::atof(GetWindowText()); }

void CEditSpinButton::StepBy(int delta) {
    if (!m_pEdit || m_pEdit->m_dSpinDivisor == 0.0) return;
    double v = m_pEdit->GetValue() + delta / m_pEdit->m_dSpinDivisor;
    if (v > m_pEdit->m_dMaximum) v = m_pEdit->m_dMaximum;
    if (v < m_pEdit->m_dMinimum) v = m_pEdit->m_dMinimum;
    m_pEdit->SetValue(v);
}

// ---- the bar's window ----

int CPropertyBar::EnsureBarWindow() {
    if (GetSafeHwnd()) return 1;
    if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return 0;
    return CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(0, 0, 0, 0),
                    kBarId)
               ? 1
               : 0;
}

int CPropertyBar::RestoreDockState() {
    if (!GetSafeHwnd()) return 0;
    ShowWindow(SW_SHOW);
    return 1;
}

void CPropertyBar::SaveStateAndClose() {
    if (GetSafeHwnd()) DestroyWindow();
}

void CPropertyBar::SetTitle(UINT stringId) {
    m_strTitle = CString(kBarCaption) + ": " + LoadResString(stringId, 0);
    if (GetSafeHwnd()) SetWindowText(m_strTitle);
}

// ---- builders ----

bool CPropertyBar::PlaceItem(int item, int width, CRect& rect) {
    if (item < 0 || item >= GetCount()) return false;
    SetButtonInfo(item, GetItemID(item), TBBS_SEPARATOR, width);
    GetItemRect(item, &rect);
    return true;
}

bool CPropertyBar::AddEdit(CEditEx& edit, UINT id, CEditSpinButton& spin, UINT spinId, const CRect& r, double value) {
    const CRect editRect(r.left, r.top, r.right - kSpinWidth, r.bottom);
    const CRect spinRect(r.right - kSpinWidth, r.top, r.right, r.bottom);
    if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, editRect, this, id)) return false;
    if (!spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, spinRect, this, spinId)) return false;
    spin.Attach(&edit);
    edit.SetValue(value);
    return true;
}

int CPropertyBar::AddTwoLineLabelEditPair(int& item, double v1, double v2, int labelWidth, int editWidth,
                                          const char* label1, const char* label2, CStatic& label, UINT labelId,
                                          CEditEx& e1, UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1,
                                          CEditSpinButton& s2, UINT sid2) {
    CRect r;
    if (!PlaceItem(item, labelWidth + editWidth, r)) return 0;
    const CString text = CString(label1) + "\n" + label2;
    if (!label.Create(text, WS_CHILD | WS_VISIBLE, CRect(r.left, r.top, r.left + labelWidth, r.bottom), this, labelId))
        return 0;
    const CRect edits(r.left + labelWidth, r.top, r.right, r.bottom);
    if (!AddEdit(e1, id1, s1, sid1, Half(edits, 0), v1) || !AddEdit(e2, id2, s2, sid2, Half(edits, 1), v2)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddEditPairTwoLineLabel(int& item, double v1, double v2, int labelWidth, int editWidth,
                                          const char* label1, const char* label2, CStatic& label, UINT labelId,
                                          CEditEx& e1, UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1,
                                          CEditSpinButton& s2, UINT sid2) {
    CRect r;
    if (!PlaceItem(item, labelWidth + editWidth, r)) return 0;
    const CRect edits(r.left, r.top, r.left + editWidth, r.bottom);
    if (!AddEdit(e1, id1, s1, sid1, Half(edits, 0), v1) || !AddEdit(e2, id2, s2, sid2, Half(edits, 1), v2)) return 0;
    const CString text = CString(label1) + "\n" + label2;
    if (!label.Create(text, WS_CHILD | WS_VISIBLE, CRect(r.left + editWidth, r.top, r.right, r.bottom), this, labelId))
        return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddIconEditPair(int& item, double v1, double v2, int editWidth, CStatic& icon, UINT iconId,
                                  CBitmap& bitmap, UINT bitmapId, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2,
                                  CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2) {
    CRect r;
    if (!LoadBitmapResource(bitmap, bitmapId)) return 0;
    const int iconWidth = bitmap.GetBitmapDimension().cx;
    if (!PlaceItem(item, iconWidth + editWidth, r)) return 0;
    if (!icon.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(r.left, r.top, r.left + iconWidth, r.bottom), this,
                     iconId))
        return 0;
    icon.SetBitmap(&bitmap);
    const CRect edits(r.left + iconWidth, r.top, r.right, r.bottom);
    if (!AddEdit(e1, id1, s1, sid1, Half(edits, 0), v1) || !AddEdit(e2, id2, s2, sid2, Half(edits, 1), v2)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddIconEditLabel(int& item, double value, int labelWidth, int editWidth, const char* text,
                                   CStatic& icon, UINT iconId, CBitmap& bitmap, UINT bitmapId, CEditEx& edit, UINT id,
                                   CEditSpinButton& spin, UINT spinId, CStatic& label) {
    CRect r;
    if (!LoadBitmapResource(bitmap, bitmapId)) return 0;
    const int iconWidth = bitmap.GetBitmapDimension().cx;
    if (!PlaceItem(item, iconWidth + editWidth + labelWidth, r)) return 0;
    if (!icon.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(r.left, r.top, r.left + iconWidth, r.bottom), this,
                     iconId))
        return 0;
    icon.SetBitmap(&bitmap);
    const CRect editRect(r.left + iconWidth, r.top, r.left + iconWidth + editWidth, r.bottom);
    if (!AddEdit(edit, id, spin, spinId, editRect, value)) return 0;
    if (!label.Create(text, WS_CHILD | WS_VISIBLE, CRect(editRect.right, r.top, r.right, r.bottom), this)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddButtonPair(int& item, int width, CButton& b1, UINT id1, CBitmap& bm1, UINT bitmap1, CButton& b2,
                                UINT id2, CBitmap& bm2, UINT bitmap2) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    if (!LoadBitmapResource(bm1, bitmap1) || !LoadBitmapResource(bm2, bitmap2)) return 0;
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP;
    if (!b1.Create("", style, Half(r, 0), this, id1) || !b2.Create("", style, Half(r, 1), this, id2)) return 0;
    b1.SetBitmap(&bm1);
    b2.SetBitmap(&bm2);
    ++item;
    return 1;
}

int CPropertyBar::AddSeparator(int& item, int width) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    ++item;
    return 1;
}
