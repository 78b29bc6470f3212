// The sheet that edits one twill texture ("斜纹"): its page works on a copy
// of the texture's block and writes it back whole on OK; Cancel leaves the
// texture as it was.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

class CSlantTexture;

// "斜纹": one twill texture's block, on a copy written back whole on OK.
class CSlantTexturePage : public CBasePage {
    DECLARE_DYNAMIC(CSlantTexturePage)
public:
    static constexpr UINT IDD = 161;
    CSlantTexturePage();
    SlantTextureParams m_params;
    SlantTextureParams* m_pTarget = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnReset() override;

private:
    CDoubleEdit m_step, m_offsetA, m_offsetB;
    CPageIntEdit m_repeat;
    CSpinButtonCtrl m_spins[3];
};

class CSlantTextureSheet : public CObjectSheet {
public:
    CSlantTextureSheet(CWnd* parent, CSlantTexture* texture);
    CSlantTexturePage m_page;
    CSlantTexture* m_pTexture;
};

