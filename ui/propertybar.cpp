#include "ui/propertybar.h"

#include <cmath>
#include <cstdlib>

#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "objects/objectdispatch.h"
#include "platform/win/docview.h"
#include "platform/win/winres.h"
#include "lettering/text.h"
#include "shell/mainframe.h"
#include "ui/bitmapcombo.h"
#include "ui/textpanel.h"

namespace {

constexpr int kSpinWidth = 14;
constexpr char kBarCaption[] = "属性条";

// The upper or lower half of an item's rectangle.
CRect Half(const CRect& r, int which) {
    const int mid = (r.top + r.bottom) / 2;
    return which == 0 ? CRect(r.left, r.top, r.right, mid) : CRect(r.left, mid, r.right, r.bottom);
}

// An edit with its spin at the right end of r, the spin attached to it.
template <class Edit, class Spin>
bool CreateEditAndSpin(CWnd* parent, Edit& edit, UINT id, Spin& spin, UINT spinId, const CRect& r) {
    const CRect editRect(r.left, r.top, r.right - kSpinWidth, r.bottom);
    const CRect spinRect(r.right - kSpinWidth, r.top, r.right, r.bottom);
    if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, editRect, parent, id)) return false;
    if (!spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, spinRect, parent, spinId)) return false;
    spin.Attach(&edit);
    return true;
}

}  // namespace

// ---- the bar's window ----

CPropertyBar::CPropertyBar(CFrameWnd* frame) : m_pFrame(frame) {}

// The text panel goes first: it takes its controls off this bar.
CPropertyBar::~CPropertyBar() { m_pTextPanel.reset(); }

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
    // A bar the main frame made anew goes back where the last one stood.
    auto* main = dynamic_cast<CMainFrame*>(m_pFrame);
    if (main && main->GetPropertyBar() == this && main->m_propBarState.bRecorded)
        return main->RestorePropertyBarPlacement();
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
    if (!CreateEditAndSpin(this, edit, id, spin, spinId, r)) return false;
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

bool CPropertyBar::PlaceLabeled(int item, int labelWidth, int width, const char* label, UINT labelId,
                                CStatic& labelWnd, CRect& control) {
    CRect r;
    if (!PlaceItem(item, labelWidth + width, r)) return false;
    if (!labelWnd.Create(label, WS_CHILD | WS_VISIBLE, CRect(r.left, r.top, r.left + labelWidth, r.bottom), this,
                         labelId))
        return false;
    control = CRect(r.left + labelWidth, r.top, r.right, r.bottom);
    return true;
}

int CPropertyBar::AddLabeledEdit(int& item, double value, int labelWidth, int editWidth, const char* label,
                                 UINT labelId, CStatic& labelWnd, CEditEx& edit, UINT id, CEditSpinButton& spin,
                                 UINT spinId) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, editWidth, label, labelId, labelWnd, r)) return 0;
    if (!AddEdit(edit, id, spin, spinId, r, value)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledEditPair(int& item, double v1, double v2, int labelWidth, int editWidth,
                                     const char* label1, const char* label2, UINT labelId1, UINT labelId2,
                                     CStatic& l1, CStatic& l2, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2,
                                     CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2) {
    constexpr double kLeast = 0.1;
    CRect r;
    if (!PlaceItem(item, labelWidth + editWidth, r)) return 0;
    const CRect labels(r.left, r.top, r.left + labelWidth, r.bottom);
    const CRect edits(r.left + labelWidth, r.top, r.right, r.bottom);
    if (!l1.Create(label1, WS_CHILD | WS_VISIBLE, Half(labels, 0), this, labelId1) ||
        !l2.Create(label2, WS_CHILD | WS_VISIBLE, Half(labels, 1), this, labelId2))
        return 0;
    if (!AddEdit(e1, id1, s1, sid1, Half(edits, 0), v1) || !AddEdit(e2, id2, s2, sid2, Half(edits, 1), v2)) return 0;
    e1.SetMinimum(kLeast);
    e2.SetMinimum(kLeast);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledIntEdit(int& item, int value, int labelWidth, int editWidth, const char* label,
                                    UINT labelId, CStatic& labelWnd, CIntEdit& edit, UINT id, CIntSpinButton& spin,
                                    UINT spinId) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, editWidth, label, labelId, labelWnd, r)) return 0;
    if (!CreateEditAndSpin(this, edit, id, spin, spinId, r)) return 0;
    edit.SetRangeCheck(1);
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                  UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, label, labelId, labelWnd, r)) return 0;
    r.bottom = r.top + dropHeight;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, r, this, id)) return 0;
    ++item;
    return 1;
}

BOOL CPropertyBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam) {
        switch (HIWORD(wParam)) {
        case EN_KILLFOCUS:
            if (OnShapeEditKillFocus(id)) return TRUE;
            break;
        case CBN_SELCHANGE:
            if (OnShapeTypeComboChange(id)) return TRUE;
            break;
        case BN_CLICKED:
            if (OnShapeCheckBoxClick(id)) return TRUE;
            break;
        default: break;
        }
    }
    return CToolBar::OnCommand(wParam, lParam);
}

int CPropertyBar::AddLabeledEditCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                      UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, label, labelId, labelWnd, r)) return 0;
    r.bottom = r.top + dropHeight;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, r, this, id)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledBitmapCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                        UINT labelId, CStatic& labelWnd, CBitmapComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, label, labelId, labelWnd, r)) return 0;
    r.bottom = r.top + dropHeight;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBitmapComboBox::kOwnerDrawStyles, r,
                      this, id))
        return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddCheckBox(int& item, int width, int height, const char* text, CButton& box, UINT id,
                              int checked) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    const CRect b(r.left, r.top, r.left + width, r.top + height);
    if (!box.Create(text, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, b, this, id)) return 0;
    box.SetCheck(checked ? 1 : 0);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledBitmapButton(int& item, int labelWidth, int width, int height, const char* label,
                                         UINT labelId, CStatic& labelWnd, CButton& button, UINT id, CBitmap& bitmap,
                                         UINT bitmapId) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, width, label, labelId, labelWnd, r)) return 0;
    if (!LoadBitmapResource(bitmap, bitmapId)) return 0;
    const CRect b(r.left, r.top, r.left + width, r.top + height);
    if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, b, this, id)) return 0;
    button.SetBitmap(&bitmap);
    ++item;
    return 1;
}

// ---------------------------------------------------------------- what the bar shows

bool CPropertyBar::HasKindPanel(int kind) {
    // The vector kinds 4 to 15 and 20, the text, the picture, the stitch
    // kinds and the tape; lines, points, words, strokes and two-sided
    // curves have none.
    if ((kind >= kTypeCurve && kind <= kTypeCircle) || kind == kTypeText || kind == kTypeTrapezia) return true;
    if (kind == kTypeImage || kind == kTypeTape) return true;
    return kind >= kTypeManual && kind <= kTypeTwoLinksShape;
}

int CPropertyBar::ShowObject(CDrawingView* view, CObject* object, CMainFrame* frame, int enable) {
    const ObjectType kind = ObjectTypeOf(object);
    if (kind == ObjectType::Group) {
        const DrawObjectHeader* header = GetObjectHeader(object);
        const RECT bounds = header ? header->bounds : RECT{0, 0, 0, 0};
        ShowGeneralPanel(view, bounds, 0, 1, 1);
        return 1;
    }
    if (!HasKindPanel(ToTypeCode(kind))) return 0;
    ShowKindPanel(ToTypeCode(kind), view, object, frame, enable);
    return 1;
}

void CPropertyBar::ShowKindPanel(int kind, CDrawingView* view, CObject* object, CMainFrame* frame, int enable) {
    if (kind == kTypeText) {
        ShowTextPanel(view, dynamic_cast<CText*>(object), frame, enable);
        return;
    }
    if (m_pTextPanel && m_pTextPanel->IsCreated()) m_pTextPanel->DestroyControls();
}

void CPropertyBar::ShowTextPanel(CDrawingView* view, CText* text, CFrameWnd* frame, int objectMode) {
    if (!m_pTextPanel) m_pTextPanel = std::make_unique<CTextBarPanel>(this);
    if (m_pTextPanel->IsCreated()) m_pTextPanel->Update(view, text, frame, objectMode);
    else m_pTextPanel->Create(view, text, frame, objectMode);
}
