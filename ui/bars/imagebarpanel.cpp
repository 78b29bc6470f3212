/*
 * Builds the bar for one picture and turns edits typed there into changes of that picture. Create
 * lets the common part set its usual limits, then replaces those of the centre and rotation.
 * Notifications meet in OnControlNotify, which bundles the edits and passes them on with the
 * picture's header, the view and the ready flag. The panel keeps plain pointers to the picture and
 * frame and deletes neither.
 */
#include "ui/bars/imagebarpanel.h"

#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/controls/ctrlmsg.h"
#include "ui/bars/barobjectedits.h"

namespace {

const CSize kImageBarButton(25, 24), kImageBarImage(16, 16);
// The common part's gaps; the last one closes the controls before the
// three buttons.
constexpr ShapeBarGaps kImageBarGaps = {6, 6, 3, 6, 4};

}  // namespace

const ShapeBarIds CImageBarPanel::kIds = {kCentreX, kCentreY,   kCentreXSpin, kCentreYSpin, kSizeIcon, kWidth,
                                          kHeight,  kWidthSpin, kHeightSpin,  kScaleX,      kScaleY,   kScaleXSpin,
                                          kScaleYSpin, kRotateIcon, kRotate, kRotateSpin, kMirrorH,  kMirrorV};

CImageBarPanel::CImageBarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, kTypeImage) {}

CImageBarPanel::~CImageBarPanel() { DestroyControls(); }

int CImageBarPanel::Create(CDrawingView* view, CImage* picture, CMainFrame* frame, int enable) {
    if (!picture) return 0;
    m_pImage = picture;
    m_pFrame = frame;
    BarLayout layout{kImageBarButton, kImageBarImage, kBarBitmap, kItemCount, {}};
    // The item follows from the id: kRestore gives 15 + (3086 - 3085) = 16, and kLock gives 17,
    // the last item. The three ids must therefore stay consecutive.
    for (UINT id : {kBrightness, kRestore, kLock})
        layout.buttons.push_back({kFirstButtonItem + static_cast<int>(id - kBrightness), id, TBBS_BUTTON});
    if (!BeginBuild(view, &picture->m_header, enable, layout) || !BuildCommon(kIds, kImageBarGaps, true)) return 0;
    // The picture's own steps and limits: the centre moves by tenths of the
    // unit, the turn stays within one revolution either way.
    for (CEditEx* e : {&m_common.m_editX, &m_common.m_editY}) {
        // This has to come after BuildCommon, whose limits from zero would otherwise keep the
        // centre from going negative.
        e->SetSpinDivisor(kCentreDivisor);
        e->SetMinimum(-kCentreLimit);
        e->SetMaximum(kCentreLimit);
    }
    // The divisor works inversely: 10 gives steps of a tenth, so 0.2 gives steps of 1 / 0.2 = 5
    // degrees.
    m_common.m_editRotate.SetSpinDivisor(kRotateDivisor);
    m_common.m_editRotate.SetMinimum(-kRotateLimit);
    m_common.m_editRotate.SetMaximum(kRotateLimit);
    // Emptied first so that the object can take this bar's own picture; the test below then tells
    // whether loading worked.
    m_bmpRotate.DeleteObject();
    m_pBar->SetItemBitmap(kRotateBitmap, kRotateIcon, 0, m_bmpRotate);
    if (!m_bmpRotate) return 0;
    return FinishBuild(kTitle);
}

void CImageBarPanel::Update(CDrawingView* view, CImage* picture, CMainFrame* frame, int enable) {
    if (m_bDestroying || !picture) return;
    m_pImage = picture;
    m_pFrame = frame;
    // Limits and spin steps are not set again here; they stay with the edits from Create.
    BeginUpdate(view, &picture->m_header, enable);
    m_bReady = 1;
}

void CImageBarPanel::DestroyControls() {
    BeginDestroy();
    EndDestroy();
}

// A change is handled as if the edit had just lost the focus, so both kinds of notification share
// one path.
bool CImageBarPanel::OnControlChange(UINT id) { return OnControlNotify(id, EN_KILLFOCUS); }

bool CImageBarPanel::OnControlNotify(UINT id, UINT code) {
    if (m_bDestroying || !m_pImage) return false;
    CShapeBarPanel& c = m_common;
    const BarObjectEdits edits = {&c.m_editX,      &c.m_editY,      &c.m_editWidth,  &c.m_editHeight, &c.m_editScaleX,
                                  &c.m_editScaleY, &c.m_editRotate, &c.m_spinScaleX, &c.m_spinScaleY};
    return edits.Notify(id, code, &m_pImage->m_header, m_pView, m_bReady);
}
