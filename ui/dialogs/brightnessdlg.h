// The brightness dialog of a background picture (229): a slider, an edit
// with arrows from -100 to 100, the picture as it is and a preview of the
// change. OK shifts the picture's colours by the value.
#pragma once
#include <memory>

#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/doubleedit.h"

class CImage;
class CSliderCtrl;
class CScrollBar;

class CBrightnessDlg : public CDialog {
public:
    static constexpr UINT IDD = 229;
    static constexpr int kRange = 100;
    CBrightnessDlg(CWnd* pParent, CImage* picture);
    ~CBrightnessDlg() override;

    int m_nValue = 0;

protected:
    BOOL OnInitDialog() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnValueEdited();
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CSliderCtrl* Slider();
    // The preview shifted by value, redrawn; nothing when value is unchanged.
    void UpdatePreview(int value);
    // The picture fitted into the static's size inside 4-pixel margins.
    void ShowPicture(int id, CImage& picture, CBitmap& bitmap);
    CImage* m_pTarget = nullptr;
    std::unique_ptr<CImage> m_pPreview;
    CBitmap m_bmTarget;
    CBitmap m_bmPreview;
    CPageIntEdit m_edit;
    bool m_bReady = false;  // the controls are set up: their changes count
};
