// The insert-text dialog (286, "插入文字"): a string, a satin letter
// library (or, outside library mode, an installed face), a size in mm,
// bold, italic and an art-text shape, with a live preview. After OK the
// caller takes the text, whose letters come from the library.
#pragma once
#include <memory>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CText;

class CInsertTextDlg : public CDialog {
public:
    static constexpr UINT IDD = 286;
    // library: the faces are satin letter libraries (the view always asks
    // so); faces: the names the face list offers.
    CInsertTextDlg(int library, std::vector<CString> faces, CWnd* pParent = nullptr);
    ~CInsertTextDlg() override;

    // The millimetres one side of the preview shows for a size: the whole
    // millimetres rounded up to a multiple of 20, at least 20.
    static int PreviewSideMM(double size);
    // The result after OK (null before); the caller owns it.
    std::unique_ptr<CText> TakeText();
    const CText* GetText() const { return m_pText.get(); }

    CString m_strText;
    CString m_strFace;
    double m_dSize = 10.0;
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_bArtText = 0;
    int m_nArtShape = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnFaceChosen();
    void OnSizeChosen();
    void OnTextChanged();
    void OnSizeEdited();
    void OnBold();
    void OnItalic();
    void OnArtTextCheck();
    // Button 1040: the art-text shape chosen in the text sheet.
    void OnArtTextShape();
    void OnRefreshLibraries();
    DECLARE_MESSAGE_MAP()

private:
    void BuildPreviewText();
    void DrawPreview();
    // The characters of the string the face's library lacks ("" when all
    // are there).
    CString MissingFromLibrary(const CString& text) const;
    void ShowMissing(const CString& missing);
    void SetTextQuietly(const CString& text);
    int m_bLibrary = 1;
    std::vector<CString> m_faces;
    CString m_strAccepted;
    std::unique_ptr<CText> m_pText;
    CBitmap m_preview;
    int m_bQuiet = 0;  // the program is changing an edit: no checks
};
