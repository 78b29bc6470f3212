// The text property sheet and its text edit page. The sheet edits one text
// object: its art-text shape, its own link line, its string and font, and
// its outline and fill style. The edit page changes nothing in the text
// until the sheet's owner calls Apply after the sheet returned OK.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/controls/richedit.h"
#include "ui/sheets/artshapepage.h"
#include "ui/sheets/basepage.h"
#include "ui/sheets/stylepages.h"

class CText;
class CWord;

// The face the preview is drawn in: a library name that is no installed
// face shows in "Courier New", or the first installed face without it.
CString TextPreviewFace(const CString& face, int library, const std::vector<CString>& installed);
// Whether a typed size is one the size box takes: an integer part from 1
// to 999 and nothing but digits, points, backspaces and "S".
bool IsTypedTextSizeValid(const CString& text);

class CTextEditPage : public CBasePage {
    DECLARE_DYNAMIC(CTextEditPage)
public:
    static constexpr UINT IDD = 234;
    enum : UINT {
        kFaceCombo = 1051, kSizeCombo = 1041, kBold = 1035, kItalic = 1036, kString = 1052,
        kLetterSpacing = 1190, kLineSpacing = 1191, kOutlineLength = 1110, kFocusButton = 1044,
        kBoldBitmap = 530, kItalicBitmap = 531, kInvalidSizeMessage = 3739,
    };

    CTextEditPage();

    // The step the owner runs after a confirmed sheet: the string, spacing
    // and font go into the text, which is laid out anew. Nothing unless OK
    // confirmed the page.
    void Apply();

    CText* m_pText = nullptr;
    int m_bReadOnly = 0;
    CWnd* m_pOwner = nullptr;
    int m_bLibrary = 0;
    int m_bConfirmed = 0;
    CString m_strFace;
    double m_dSize = 10.0;
    int m_bBold = 0;
    int m_bItalic = 0;
    CString m_strText;  // line breaks as CR LF
    double m_dLetterSpacing = 0.0;  // percent of the character width
    double m_dLineSpacing = 0.0;    // percent of the character height
    LOGFONT m_lfPreview{};
    CFont m_fontPreview;

    CComboBox m_comboFace, m_comboSize;
    CButton m_btnBold, m_btnItalic;
    CRichEditCtrl m_editString;
    CGeneralEdit m_editLetterSpacing, m_editLineSpacing;
    CBitmap m_bmBold, m_bmItalic;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnFaceChosen();
    void OnSizeChosen();
    void OnSizeTyped();
    void OnToggle(int& flag, CButton& button);
    void OnStringChanged();
    // Makes the preview font and gives the rich edit its format.
    void UpdatePreview();
    // The cell the page starts from: the text's first, else the default
    // character cell of the parameter set in force.
    const CWord* TemplateCell() const;
};

class CTextSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CTextSheet)
public:
    static constexpr char kStartPageKey[] = "TextSheet_nStartPage";

    // Pages in order: the art-text shape (a text with art text), the link
    // line (a text with its own), the text edit page (a text with visible
    // characters), the outline and the fill.
    CTextSheet(CText* text, int value, LPCTSTR title, CWnd* parent, UINT firstPage, int readOnly);

    CArtTextShapePage m_artShapePage;
    CTextEditPage m_editPage;
    CLinkLinePage m_linkLinePage;
    CGraphOutlinePage m_outlinePage;
    CGraphFillPage m_fillPage;
    CText* m_pText;
    int m_nValue;

protected:
    // Remembers the page the sheet closes on.
    void OnDestroy() override;
};
