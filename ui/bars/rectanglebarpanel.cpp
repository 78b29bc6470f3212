/*
 * Builds, fills and tears down the property bar's controls for a rectangle or a trapezium. Create
 * lays the common part first, then the corner controls and the two text buttons between gaps, and
 * returns 0 at the first step that fails. Update turns the panel to another object and shows its
 * rounding through the same ShowCorner that the build uses. DestroyControls also runs from the
 * destructor, while the control members still exist.
 */
#include "ui/bars/rectanglebarpanel.h"

#include <algorithm>

#include "objects/shapes/rectangle.h"
#include "ui/bars/twopagepanel.h"

namespace {

const CSize kRectangleBarButton(25, 24), kRectangleBarImage(16, 16);
// The common part's gaps on this bar.
constexpr ShapeBarGaps kRectangleBarGaps = {6, 6, 3, 6, 6};
constexpr int kRectangleSliderWidth = 130, kRectangleCornerEditWidth = 30, kRectangleTextButtonWidth = 52,
              kRectangleGroupGap = 6;

}  // namespace

const ShapeBarIds CRectangleBarPanel::kIds = {2043, 2044, 2045, 2046, 2047, 2048, 2050, 2049, 2069,
                                              2053, 2054, 2055, 2056, 2057, 2058, 2059, 2060, 2061};

CRectangleBarPanel::CRectangleBarPanel(CPropertyBar* bar, int kind) : CVectorBarPanel(bar, kind) {}

CRectangleBarPanel::~CRectangleBarPanel() { DestroyControls(); }

// Every kind but the trapezia's gets the rectangle title, so a further kind would need its own
// case here.
UINT CRectangleBarPanel::TitleId() const {
    return GetPanelKind() == kTypeTrapezia ? kTrapeziumTitle : kRectangleTitle;
}

int CRectangleBarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    // A failed cast leaves the member null, and the test has to come before BeginBuild is given
    // the address of m_header.
    m_pObject = dynamic_cast<CRectangle*>(object);
    if (!m_pObject) return 0;
    const BarLayout layout{kRectangleBarButton,
                           kRectangleBarImage,
                           kBarBitmap,
                           kItemCount,
                           {{kConvertItem, kConvert, TBBS_BUTTON}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    CPropertyBar& b = *m_pBar;
    if (!BuildCommon(kIds, kRectangleBarGaps, true) || !AddCornerControls(m_pObject->m_nCornerPercent) ||
        !Gap(18, kRectangleGroupGap) ||
        !CShapeBarPanel::AddTextButton(b, kFrontItem, m_btnFront, kFront, kFrontText, kRectangleTextButtonWidth) ||
        !CShapeBarPanel::AddTextButton(b, kBackItem, m_btnBack, kBack, kBackText, kRectangleTextButtonWidth) ||
        !Gap(21, kRectangleGroupGap))
        return 0;
    return FinishBuild(TitleId());
}

int CRectangleBarPanel::AddCornerControls(int percent) {
    CPropertyBar& b = *m_pBar;
    if (!b.AddBitmapStatic(kCornerIconItem, kCornerIcon, m_stcCornerIcon)) return 0;
    b.SetItemBitmap(kCornerBitmap, kCornerIcon, 0, m_bmpCornerIcon);
    // The bitmap itself is tested, as the result of SetItemBitmap is not looked at; without a
    // picture the slider and the edit are not made.
    if (!m_bmpCornerIcon) return 0;
    int item = kSliderItem;
    if (!b.AddSlider(item, m_sldCorner, kCornerSlider, 0, 0, kCornerMaximum, kRectangleSliderWidth) ||
        !b.AddPlainEdit(item, 0, m_editCorner, kCornerEdit, kRectangleCornerEditWidth))
        return 0;
    ShowCorner(percent);
    return 1;
}

void CRectangleBarPanel::ShowCorner(int percent) {
    // The window tests let this run while either control does not exist.
    if (m_sldCorner.GetSafeHwnd()) m_sldCorner.SetPos(percent);
    if (m_editCorner.GetSafeHwnd()) m_editCorner.SetInt(percent);
}

void CRectangleBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* rectangle = dynamic_cast<CRectangle*>(object);
    // An object of another class leaves the one shown in place, whereas in Create a failed cast
    // clears m_pObject.
    if (m_bDestroying || !rectangle) return;
    m_pObject = rectangle;
    BeginUpdate(view, &rectangle->m_header, enable);
    ShowCorner(rectangle->m_nCornerPercent);
    m_bReady = 1;
}

void CRectangleBarPanel::DestroyControls() {
    BeginDestroy();
    // The static goes before the bitmap it shows, so the bitmap is not deleted under a live
    // window.
    barpanel::DestroyWindows({&m_stcCornerIcon, &m_sldCorner, &m_editCorner, &m_btnFront, &m_btnBack});
    m_bmpCornerIcon.DeleteObject();
    EndDestroy();
}
