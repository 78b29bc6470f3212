// The layer properties dialog: all attributes of one layer at once. The
// caller fills the members and applies them after OK; the dialog changes
// nothing in the document. Controls whose change the layer does not permit
// are disabled.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CLayer;

class CLayerPropertiesDlg : public CDialog {
public:
    static constexpr UINT IDD = 145;
    explicit CLayerPropertiesDlg(CWnd* pParent = nullptr);

    void ShowColor(COLORREF colour);

    CLayer* m_pLayer = nullptr;  // null: nothing is disabled
    COLORREF m_colour = RGB(255, 255, 255);
    int m_bMainLayer = 0;
    int m_bMonochrome = 0;
    int m_bPrintable = 0;
    int m_bEditable = 0;
    int m_bVisible = 0;
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnColor();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_pictures[4];
    CBitmap m_colourPicture;
    CButton m_colourButton;
    CStatic m_pictureControls[4];
};
