// The property sheet that edits one twill texture. The texture holds the
// values the user confirmed once the sheet has closed; its pages belong to
// the stitch-object property sheets.
#pragma once
#include "platform/win/propsheet.h"

class CSlantTexture;

class CSlantTextureSheet : public CPropertySheet {
public:
    static constexpr UINT kCaption = 2814;  // "斜纹"
    CSlantTextureSheet(CWnd* pParent, CSlantTexture* texture) : CPropertySheet(kCaption, pParent), m_pTexture(texture) {}

    CSlantTexture* m_pTexture;
};
