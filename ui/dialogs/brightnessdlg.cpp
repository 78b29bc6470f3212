/*
 * Shows a brightness shift on a copy of the picture and changes the caller's picture only on OK.
 * Slider and edit each clamp their value to -100 to 100, bring the other control along and meet in
 * UpdatePreview, which works the preview out from the untouched target. m_bReady is false while
 * the code itself fills the controls, so those changes do not come back as input.
 */
#include "ui/dialogs/brightnessdlg.h"

#include <algorithm>

#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windc.h"
#include "shell/framedraw.h"

namespace {
constexpr int kIdSlider = 1045, kIdEdit = 1076, kIdSpin = 1011;
constexpr int kIdTargetPicture = 1085, kIdPreviewPicture = 1086;
constexpr int kTick = 20;
constexpr int kBrightnessMargin = 4;
constexpr COLORREF kBrightnessGround = RGB(255, 255, 255);
}  // namespace

BEGIN_MESSAGE_MAP(CBrightnessDlg, CDialog)
ON_EN_CHANGE(kIdEdit, &CBrightnessDlg::OnValueEdited)
END_MESSAGE_MAP()

CBrightnessDlg::CBrightnessDlg(CWnd* pParent, CImage* picture) : CDialog(IDD, pParent), m_pTarget(picture) {
    if (picture) m_pPreview.reset(picture->Clone());
}

// Defined here because the unique_ptr member needs the complete CImage, which the header only
// forward-declares.
CBrightnessDlg::~CBrightnessDlg() = default;

CSliderCtrl* CBrightnessDlg::Slider() { return DYNAMIC_DOWNCAST(CSliderCtrl, GetDlgItem(kIdSlider)); }

void CBrightnessDlg::ShowPicture(int id, CImage& picture, CBitmap& bitmap) {
    auto* target = DYNAMIC_DOWNCAST(CStatic, GetDlgItem(id));
    if (!target || !target->GetSafeHwnd()) return;
    CRect rc;
    target->GetClientRect(&rc);
    CClientDC screen(target);
    CDC memory;
    DrawContext ctx;
    InitDrawContext(ctx, &screen, kBrightnessGround);
    ctx.pOffscreenDC = &memory;
    ctx.drawPictures = 1;
    CBitmap fresh;
    // The picture is drawn into a bitmap of its own first, so a failed drawing leaves the one
    // shown before in place.
    if (!RenderObjectThumbnail(&ctx, &fresh, &picture, rc.Width(), rc.Height(), kBrightnessMargin, kBrightnessMargin, 0, 0,
                               kBrightnessGround, 1))
        return;
    bitmap.DeleteObject();
    if (bitmap.CreateFromImage(*fresh.Image())) target->SetBitmap(&bitmap);
}

BOOL CBrightnessDlg::OnInitDialog() {
    ReplaceDlgItemWithEdit(this, kIdEdit, m_edit);
    m_edit.m_nMinimum = -kRange;
    m_edit.m_nMaximum = kRange;
    CDialog::OnInitDialog();
    if (auto* spin = DYNAMIC_DOWNCAST(CSpinButtonCtrl, GetDlgItem(kIdSpin))) {
        spin->SetRange32(-kRange, kRange);
        spin->SetPos(0);
    }
    if (CSliderCtrl* slider = Slider()) {
        slider->SetRange(-kRange, kRange);
        slider->SetTicFreq(kTick);
        slider->SetPos(0);
    }
    SetDlgItemInt(kIdEdit, 0, TRUE);
    if (m_pTarget) ShowPicture(kIdTargetPicture, *m_pTarget, m_bmTarget);
    if (m_pPreview) ShowPicture(kIdPreviewPicture, *m_pPreview, m_bmPreview);
    // Set last: SetDlgItemInt above raises EN_CHANGE, which OnValueEdited must not take for
    // typing.
    m_bReady = true;
    return TRUE;
}

void CBrightnessDlg::UpdatePreview(int value) {
    if (m_pPreview && value != m_nValue) {
        // Computed from the target and not from the last preview, so shifts do not add up: 30
        // followed by 50 shows a shift of 50, not 80.
        m_pPreview->AdjustBrightnessFrom(m_pTarget, value);
        ShowPicture(kIdPreviewPicture, *m_pPreview, m_bmPreview);
    }
    m_nValue = value;
}

void CBrightnessDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* slider = DYNAMIC_DOWNCAST(CSliderCtrl, reinterpret_cast<CWnd*>(pScrollBar));
    if (!slider || slider->GetDlgCtrlID() != kIdSlider) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (!m_bReady) return;
    const int value = std::clamp(slider->GetPos(), -kRange, kRange);
    // The edit follows without feeding back into the slider.
    m_bReady = false;
    SetDlgItemInt(kIdEdit, static_cast<UINT>(value), TRUE);
    m_bReady = true;
    UpdatePreview(value);
}

void CBrightnessDlg::OnValueEdited() {
    if (!m_bReady) return;
    BOOL read = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(kIdEdit, &read, TRUE));
    // Text that is no number, such as an empty edit, leaves slider and value as they were. A typed
    // 150 counts as 100, and this method does not touch the text.
    if (!read) return;
    const int value = std::clamp(typed, -kRange, kRange);
    if (CSliderCtrl* slider = Slider()) slider->SetPos(value);
    UpdatePreview(value);
}

// Applies the last value that could be read. No data exchange runs here, and a value of 0 leaves
// the colours alone.
void CBrightnessDlg::OnOK() {
    if (m_pTarget) {
        m_pTarget->DeleteCachedBitmap(1);
        if (m_nValue != 0) m_pTarget->AdjustBrightness(m_nValue);
    }
    EndDialog(IDOK);
}
