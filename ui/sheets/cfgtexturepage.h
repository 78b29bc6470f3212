// The "纹理" page of the satin-like stitch objects' property sheets. It
// edits the texture defaults of the object's type in the parameter set in
// force, not the object: the kind of main texture and the main (and for the
// ceed type the inner-hole) twill texture, on working copies kept until OK.
#pragma once
#include "objects/fillpatterns.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/propsheet.h"

class CCfgTexturePage : public CPropertyPage {
    DECLARE_DYNCREATE(CCfgTexturePage)
public:
    static constexpr UINT IDD = 369;
    CCfgTexturePage();

    CObject* m_pObject = nullptr;
    CSlantTexture m_mainTexture;
    CSlantTexture m_holeTexture;
    CComboBox m_cbType;
    int m_bInitialized = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeType();
    void OnMainTexture();
    void OnHoleTexture();
    DECLARE_MESSAGE_MAP()

private:
    // The set's inner-hole texture of the type; none is held yet.
    CSlantTexture* HoleTextureOf(int type) const;
};
