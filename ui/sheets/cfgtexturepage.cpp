/*
 * Edits the texture defaults kept for one object type. Opening the page copies the type's textures
 * into members, the two buttons open a sheet on these copies, and OK writes the copies and the
 * chosen kind back. m_pObject serves only to find the type and has to be set before the page
 * opens; without it nothing is loaded or stored.
 */
#include "ui/sheets/cfgtexturepage.h"

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/sheets/slanttexturesheet.h"
#include "view/drawingview.h"

namespace {
constexpr int kIdType = 1340;
constexpr int kIdMainTexture = 1341;
constexpr int kIdHoleTexture = 1342;
constexpr UINT kKindTexts[] = {2813, 2814, 2815};  // none, twill, pattern
constexpr int kKindCount = 3;
constexpr int kKindTwill = 1;

// Looked up anew on each call, so the page keeps no reference to a set between opening and OK.
CObjectParamSet& ParamsInForce() { return GetObjectParamsIf(GetActiveDrawingView()); }
}  // namespace

IMPLEMENT_DYNCREATE(CCfgTexturePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCfgTexturePage, CPropertyPage)
ON_CBN_SELCHANGE(kIdType, &CCfgTexturePage::OnSelChangeType)
ON_BN_CLICKED(kIdMainTexture, &CCfgTexturePage::OnMainTexture)
ON_BN_CLICKED(kIdHoleTexture, &CCfgTexturePage::OnHoleTexture)
END_MESSAGE_MAP()

CCfgTexturePage::CCfgTexturePage() : CPropertyPage(IDD) {}

void CCfgTexturePage::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, kIdType, m_cbType); }

// The inner-hole texture of the set in force: the ceed default's only.
CSlantTexture* CCfgTexturePage::HoleTextureOf(int type) const { return ParamsInForce().GetCeedTexture(type); }

BOOL CCfgTexturePage::OnInitDialog() {
    CObjectParamSet& set = ParamsInForce();
    const int type = m_pObject ? GetObjectType(m_pObject) : -1;
    if (type >= 0) {
        m_mainTexture.CopyFrom(set.GetTextureFor(type));
        m_holeTexture.CopyFrom(HoleTextureOf(type));
    }
    // Attaches m_cbType through the exchange; the list cannot be filled before this.
    CPropertyPage::OnInitDialog();
    // The list position is the stored kind: 0 none, 1 twill, 2 pattern.
    for (UINT id : kKindTexts) m_cbType.AddString(LoadResString(id, 0));
    const int* kind = type >= 0 ? set.GetMainTextTypeSlot(type) : nullptr;
    // A stored kind outside the list leaves nothing selected. The twill button is then disabled,
    // and OK keeps the stored kind unless the user selects one.
    if (kind && *kind >= 0 && *kind < m_cbType.GetCount()) m_cbType.SetCurSel(*kind);
    GetDlgItem(kIdMainTexture)->EnableWindow(m_cbType.GetCurSel() == kKindTwill);
    GetDlgItem(kIdHoleTexture)->EnableWindow(type >= 0 && HoleTextureOf(type) != nullptr);
    m_bInitialized = 1;
    return TRUE;
}

void CCfgTexturePage::OnSelChangeType() {
    if (m_bInitialized) GetDlgItem(kIdMainTexture)->EnableWindow(m_cbType.GetCurSel() == kKindTwill);
}

void CCfgTexturePage::OnMainTexture() {
    // The sheet works on the page's copy, so its changes reach the parameter set only with this
    // page's own OK.
    CSlantTextureSheet sheet(this, &m_mainTexture);
    sheet.DoModal();
}

void CCfgTexturePage::OnHoleTexture() {
    CSlantTextureSheet sheet(this, &m_holeTexture);
    sheet.DoModal();
}

void CCfgTexturePage::OnOK() {
    CObjectParamSet& set = ParamsInForce();
    const int type = m_pObject ? GetObjectType(m_pObject) : -1;
    if (type >= 0) {
        // A type without a main or hole texture yields null and is skipped.
        if (CSlantTexture* main = set.GetTextureFor(type)) main->CopyFrom(&m_mainTexture);
        if (CSlantTexture* hole = HoleTextureOf(type)) hole->CopyFrom(&m_holeTexture);
        const int sel = m_cbType.GetCurSel();
        if (int* kind = set.GetMainTextTypeSlot(type); kind && sel >= 0 && sel < kKindCount) *kind = sel;
    }
    CPropertyPage::OnOK();
}
