/*
 * Lets the user pick an art-text shape from a grid of picture buttons. One table ties shape
 * numbers to button ids in both directions, and a click only changes m_nShape and the pushed
 * button. The text itself is read when the page opens and written in OnOK.
 */
#include "ui/sheets/artshapepage.h"

#include "lettering/text.h"
#include "platform/win/controls/controls.h"
#include "platform/win/winres.h"

namespace {

// Control ids in reading order: row after row, left to right.
constexpr UINT kButtonIds[CArtTextShapePage::kShapeCount] = {
    1077, 1078, 1079, 1080, 1031, 1032, 1067, 1068,  //
    1085, 1086, 1087, 1088, 1081, 1082, 1083, 1084,  //
    1093, 1094, 1095, 1096, 1089, 1090, 1091, 1092,  //
    1101, 1102, 1103, 1104, 1097, 1098, 1099, 1100,  //
    1109, 1110, 1111, 1112, 1105, 1106, 1107, 1108,
};
constexpr UINT kFirstBitmap = 228;
constexpr int kLastShapeBeforeGap = 36;

}  // namespace

CArtTextShapePage::CArtTextShapePage(CText* text) : CPropertyPage(IDD), m_pText(text) {}

UINT CArtTextShapePage::ButtonIdOfShape(int shape) {
    return shape >= 0 && shape < kShapeCount ? kButtonIds[shape] : 0;
}

int CArtTextShapePage::ShapeOfButtonId(UINT id) {
    // The position in the table is the shape number: id 1085 is entry 8, so it stands for shape 8.
    for (int i = 0; i < kShapeCount; ++i)
        if (kButtonIds[i] == id) return i;
    return -1;
}

UINT CArtTextShapePage::BitmapIdOfShape(int shape) {
    // Shape 36 gives 228 + 36 = 264 and shape 37 gives 228 + 37 + 1 = 266, which steps over the
    // unused id.
    return kFirstBitmap + static_cast<UINT>(shape) + (shape > kLastShapeBeforeGap ? 1 : 0);
}

BOOL CArtTextShapePage::OnInitDialog() {
    // Without art text the page starts from shape 0.
    if (m_pText && m_pText->m_bArtText) m_nShape = m_pText->m_nArtShape;
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < kShapeCount; ++i) {
        auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kButtonIds[i])));
        if (!button) continue;
        // A missing picture leaves its button blank; the shape still works.
        if (LoadBitmapResource(m_bitmaps[i], BitmapIdOfShape(i))) button->SetBitmap(&m_bitmaps[i]);
    }
    SelectShapeButton(1);
    return TRUE;
}

BOOL CArtTextShapePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control id, the high word the notification; whatever is not a click on a
    // shape button goes to the base class.
    const int shape = ShapeOfButtonId(LOWORD(wParam));
    if (shape >= 0 && HIWORD(wParam) == BN_CLICKED) {
        m_nShape = shape;
        SelectShapeButton(0);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CArtTextShapePage::OnOK() {
    if (m_pText && m_pText->m_bArtText) m_pText->m_nArtShape = m_nShape;
    CPropertyPage::OnOK();
}

void CArtTextShapePage::SelectShapeButton(int focusHidden) {
    if (focusHidden) {
        if (CWnd* hidden = GetDlgItem(kFocusButton)) hidden->SetFocus();
    } else {
        NextDlgCtrl();
    }
    // Every button is set anew, so the one pushed before is released without being remembered.
    for (int i = 0; i < kShapeCount; ++i)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kButtonIds[i]))))
            button->SetState(i == m_nShape);
}
