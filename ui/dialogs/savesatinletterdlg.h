// The save dialog of a satin letter (278, "存入挨针字母库"): the library
// the letter goes into (typed, or chosen from the libraries found), the
// character it is stored under, the base point (the left end of its base
// line) relative to the top-left corner of the letter's box, the reference
// width and height in mm beside the letter's own, and the letter spacing in
// percent of the height. A preview shows the letter with its reference
// rectangle; a click in it sets the base point, Ctrl+click the reference
// width and Shift+click the reference height.
#pragma once
#include "lettering/fontlib.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/dialogs/basedialog.h"

class CWord;

class CSaveSatinLetterDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 278;
    explicit CSaveSatinLetterDlg(CWnd* pParent = nullptr);

    // The reference rectangle in design units: the base point, along the
    // base line to the right, up by the height and back; false without a
    // letter.
    BOOL GetRefRectPoints(POINT points[5]) const;
    void DrawPreview();

    CWord* m_pLetter = nullptr;
    CBitmap m_bmpPreview;
    int m_bReady = 0;
    CStatic m_stPreview;
    CGeneralEditDlg m_edRefWidth, m_edRefHeight;
    CEdit m_edSpacing;
    CGeneralEditDlg m_edBaseY, m_edBaseX;
    CListBox m_lbLibraries;
    CString m_strLibrary;
    CString m_strLetter;
    double m_dBaseX = 0.0;
    double m_dBaseY = 0.0;
    int m_nSpacing = 0;
    double m_dRefHeight = 0.0;
    double m_dRefWidth = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLibraryChosen();
    void OnValueChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ProposeValues();
    void TakeValues();
};

// Installs the dialog as the lettering's save dialog unless one is there.
void UseSaveLetterDialog();
