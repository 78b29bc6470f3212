/*
 * Puts the common stitch page on the property bar and remembers its object. Create must have
 * succeeded before Update returns nonzero or DestroyControls closes the bar.
 */
#include "ui/stitchbarpanel.h"

#include "ui/propertybar.h"

namespace {
constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
}

CStitchBarPanel::~CStitchBarPanel() = default;

int CStitchBarPanel::Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    m_bShown = 0;
    if (!m_pBar || m_ids.empty() || !m_pBar->EnsureBarWindow()) return 0;
    m_pBar->SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    if (!m_pBar->SetButtons(m_ids.data(), static_cast<int>(m_ids.size()))) return 0;
    if (!m_pBar->RestoreDockState()) return 0;
    // Set before Update, which returns this flag as the result; an earlier failure leaves it 0.
    m_bShown = 1;
    return Update(view, object, mainFrame, enable);
}

int CStitchBarPanel::Update(CView*, CObject* object, CFrameWnd*, int) {
    m_pObject = object;
    return m_bShown;
}

void CStitchBarPanel::DestroyControls() {
    if (m_bShown && m_pBar) m_pBar->SaveStateAndClose();
    m_bShown = 0;
}
