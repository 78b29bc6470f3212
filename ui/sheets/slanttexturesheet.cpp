#include "ui/sheets/slanttexturesheet.h"

#include "foundation/linkline.h"
#include "foundation/records_bounds.h"
#include "objects/fillpatterns.h"
#include "platform/win/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CSlantTexturePage, CPropertyPage)

namespace {
constexpr UINT kCaption = 2418;  // "斜纹"
constexpr UINT kIdStep = 1000, kIdRepeat = 1001, kIdOffsetA = 1002, kIdOffsetB = 1003;
constexpr UINT kIdRefX = 1004, kIdRefY = 1005;
constexpr UINT kIdRepeatSpin = 1007, kIdRefXSpin = 1010, kIdRefYSpin = 1011;
constexpr double kOffsetLimit = 1.0;
constexpr double kSpin = 10.0;
constexpr int kRefHigh = 10000;
constexpr int kRepeatLow = 1;
}  // namespace

CSlantTexturePage::CSlantTexturePage() : CBasePage(IDD) {
    // What a page without a texture shows.
    m_params.step = 6.0;
    m_params.offsetA = m_params.offsetB = 0.0;
    m_params.repeat = 3;
}

BOOL CSlantTexturePage::OnInitDialog() {
    m_bPermit = 1;
    ReplaceDlgItemWithEdit(this, kIdStep, m_step);
    SetEditLimits(m_step, g_embroiderySysParams.dMaxStep0, g_embroiderySysParams.dMaxStep1, kSpin);
    for (auto [id, edit] : {std::pair{kIdOffsetA, &m_offsetA}, std::pair{kIdOffsetB, &m_offsetB}}) {
        ReplaceDlgItemWithEdit(this, id, *edit);
        SetEditLimits(*edit, -kOffsetLimit, kOffsetLimit, kSpin);
    }
    CBasePage::OnInitDialog();
    m_spins[0].SetRange32(kRepeatLow, kRepeatHigh);
    m_spins[1].SetRange32(0, kRefHigh);
    m_spins[2].SetRange32(0, kRefHigh);
    SetEditLimits(m_repeat, kRepeatLow, CPageIntEdit::kNoMaximum);
    return TRUE;
}

void CSlantTexturePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdRepeat, m_repeat);
    DDX_Control(pDX, kIdRepeatSpin, m_spins[0]);
    DDX_Control(pDX, kIdRefXSpin, m_spins[1]);
    DDX_Control(pDX, kIdRefYSpin, m_spins[2]);
    DDX_Text(pDX, kIdStep, m_params.step);
    DDX_Text(pDX, kIdRepeat, m_params.repeat);
    DDX_Text(pDX, kIdOffsetA, m_params.offsetA);
    DDX_Text(pDX, kIdOffsetB, m_params.offsetB);
    DDX_Text(pDX, kIdRefX, m_params.refX);
    DDX_Text(pDX, kIdRefY, m_params.refY);
}

void CSlantTexturePage::OnOK() {
    CBasePage::OnOK();
    UpdateData(TRUE);
    // The whole block, also what was not changed.
    if (m_pTarget) *m_pTarget = m_params;
}

void CSlantTexturePage::OnReset() {
    m_step.m_bCheckArmed = m_offsetA.m_bCheckArmed = m_offsetB.m_bCheckArmed = 0;
    m_repeat.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CSlantTextureSheet::CSlantTextureSheet(CWnd* parent, CSlantTexture* texture)
    : CObjectSheet({kCaption, nullptr, true}, parent, {texture, 1, 0}), m_pTexture(texture) {
    AddPages<CSlantTextureSheet>(*this, {{PageWhen::Always,
                                          [](CSlantTextureSheet& s) -> CPropertyPage& { return s.m_page; },
                                          [](CSlantTextureSheet& s, const SheetContext&) {
                                              if (!s.m_pTexture) return;
                                              s.m_page.m_params = s.m_pTexture->m_params;
                                              s.m_page.m_pTarget = &s.m_pTexture->m_params;
                                          }}});
}
