// The design information dialog (230): the report of a document in one
// owner-drawn list with bold headings, indented texts and a label/value
// layout; seven check boxes show or hide whole sections. Resizable: the list
// grows with the window, the boxes and the close button keep to the right.
#pragma once
#include "document/designreport.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CDrawingDoc;

class CDocInfoListBox : public CListBox {
public:
    CDocInfoListBox();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The widest label measured so far in the normal font (it sets the value
    // column at the next drawing); no measuring without that font.
    void MeasureLabel(const InfoLine& line);

    CFont m_fontNormal;
    CFont m_fontBold;
    int m_nHeadingIndent = 2;
    int m_nTextIndent = 10;
    int m_nValueColumn = 120;
    int m_nWidestLabel = -1;  // -1: not measured
    // The 100 thread display colours the marks take; null draws no marks.
    const COLORREF* m_pColours = nullptr;

private:
    void ComputeValueColumn(CDC& dc);
};

class CDocInfoDlg : public CDialog {
public:
    static constexpr UINT IDD = 230;
    enum : UINT {
        kIdList = 1004,
        kIdFile = 1009,
        kIdDocument = 1010,
        kIdGraphics = 1011,
        kIdTexts = 1012,
        kIdImages = 1013,
        kIdStitchObjects = 1014,
        kIdMachinePattern = 1031,
    };

    CDocInfoDlg(CWnd* pParent, CDrawingDoc* pDoc);
    ~CDocInfoDlg() override;

    BOOL OnInitDialog() override;
    // Fills the seven sections from the document.
    void BuildSections() { m_report.Build(m_pDoc); }
    // Shows or hides the rows of a section as its box says.
    void ToggleSection(int section);

    CDocInfoListBox m_list;
    CDesignReport m_report;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnFile() { ToggleSection(CDesignReport::kFile); }
    void OnDocument() { ToggleSection(CDesignReport::kDocument); }
    void OnGraphics() { ToggleSection(CDesignReport::kGraphics); }
    void OnTexts() { ToggleSection(CDesignReport::kTexts); }
    void OnImages() { ToggleSection(CDesignReport::kImages); }
    void OnStitchObjects() { ToggleSection(CDesignReport::kStitchObjects); }
    void OnMachinePattern() { ToggleSection(CDesignReport::kMachinePattern); }
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kMoved = 8;  // the boxes and the close button
    bool Checked(int section) const;
    void InsertSection(int section, int at);

    CDrawingDoc* m_pDoc;
    CRect m_rcClient;
    CRect m_rcControls[kMoved];
    CRect m_rcList;
    CRect m_rcGrip;
    int m_bFirstSize = 1;
};
