/*
 * Edits one layer's attributes in public members that the caller fills before DoModal and reads
 * after OK. The base OnInitDialog attaches the controls and loads the values through
 * DoDataExchange, and after that the pictures, colour and permissions are set.
 */
#include "ui/dialogs/layerpropertiesdlg.h"

#include "document/layer.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winres.h"
#include "ui/controls/controlpicture.h"

namespace {
constexpr int kIdName = 1004;
constexpr int kIdVisible = 1006;
constexpr int kIdPrintable = 1007;
constexpr int kIdEditable = 1008;
constexpr int kIdMain = 1009;
constexpr int kIdColour = 1010;
constexpr int kIdMonochrome = 1011;
// Picture controls and their bitmaps: visible, printable, editable, main.
constexpr int kPictureControls[4] = {1005, 1013, 1014, 1015};
// Runs parallel to kPictureControls: the same index gives the control and its bitmap.
constexpr UINT kPictureIds[4] = {146, 147, 148, 151};
}  // namespace

BEGIN_MESSAGE_MAP(CLayerPropertiesDlg, CDialog)
ON_BN_CLICKED(kIdColour, &CLayerPropertiesDlg::OnColor)
END_MESSAGE_MAP()

CLayerPropertiesDlg::CLayerPropertiesDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Runs in both directions: members to controls at the start, controls to members on OK. The colour
// is missing here because OnColor writes it straight into m_colour.
void CLayerPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdColour, m_colourButton);
    for (int i = 0; i < 4; ++i) DDX_Control(pDX, kPictureControls[i], m_pictureControls[i]);
    DDX_Check(pDX, kIdMain, m_bMainLayer);
    DDX_Check(pDX, kIdMonochrome, m_bMonochrome);
    DDX_Check(pDX, kIdPrintable, m_bPrintable);
    DDX_Check(pDX, kIdEditable, m_bEditable);
    DDX_Check(pDX, kIdVisible, m_bVisible);
    DDX_Text(pDX, kIdName, m_strName);
}

BOOL CLayerPropertiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The controls do not own the bitmaps, so these are kept as members.
    for (int i = 0; i < 4; ++i)
        if (LoadBitmapResource(m_pictures[i], kPictureIds[i])) m_pictureControls[i].SetBitmap(&m_pictures[i]);
    ShowColor(m_colour);
    if (m_pLayer) {
        int rights = 0;
        m_pLayer->GetAllowedChanges(rights);
        const struct {
            int id;
            int right;
        } rules[] = {{kIdVisible, kLayerChangeVisible},
                     {kIdPrintable, kLayerChangePrintable},
                     {kIdEditable, kLayerChangeEditable},
                     {kIdName, kLayerChangeName}};
        for (const auto& r : rules) GetDlgItem(r.id)->EnableWindow((rights & r.right) != 0);
    }
    return TRUE;
}

void CLayerPropertiesDlg::ShowColor(COLORREF colour) { PaintColorButton(&m_colourButton, m_colourPicture, colour); }

void CLayerPropertiesDlg::OnColor() {
    CColorDialog dlg(m_colour, CC_FULLOPEN | CC_RGBINIT, this);
    // m_colour changes at once, even if the dialog is cancelled later, so callers must read it
    // only after IDOK.
    if (dlg.DoModal() == IDOK) m_colour = dlg.GetColor();
    ShowColor(m_colour);
}
