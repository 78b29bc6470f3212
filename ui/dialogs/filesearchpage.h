// The design-file search (command 33083): files below a folder whose names
// match a pattern, listed with size, data format and time; a click previews
// the design, DST or machine file by opening it as a design window and
// rendering it whole, stitched up to a colour change, or in one colour.
#pragma once
#include <set>
#include <utility>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "print/printparams.h"
#include "ui/sheets/basepage.h"
#include "ui/print/printlayoutpage.h"
#include "ui/print/printpagehost.h"
#include "ui/print/printpagetp2.h"

class CDrawingView;
class CDrawingDoc;

class CFileBrowsePage : public CBasePage {
public:
    static constexpr UINT IDD = 390;
    static constexpr const char* kSection = "SECTION_FILE_BROWSE";
    enum : int {
        kIdPicture = 1514, kIdWhole = 1515, kIdOrderMode = 1516, kIdColourMode = 1517, kIdOrder = 1518,
        kIdColour = 1519, kIdThread = 1520, kIdReport = 1521, kIdPattern = 1662, kIdOrderNo = 1663,
        kIdFolder = 1664, kIdList = 1665, kIdSearch = 1666, kIdBrowse = 1308
    };

    CFileBrowsePage();

    // Lists the matches below the folder (recursive); the rows added.
    int SearchFolder(const CString& folder);
    // The number of colour blocks of the previewed design (k) and the
    // highest colour switched on in its view (h).
    void CountColours(int& blocks, int& highest);
    void DrawPreview();
    void ShowThreadInfo();

    CStatic m_stReport;
    CEdit m_editFolder;
    CListCtrl m_list;
    CGeneralEdit m_editColour;
    CGeneralEdit m_editOrder;
    CStatic m_stThread;
    CStatic m_stPicture;
    int m_nPreviewMode = 0;
    double m_dOrder = 0.0;
    double m_dColour = 1.0;
    CString m_strFileName;
    CString m_strOrderNo;
    CString m_strFolder;
    int m_bChangeEnabled = 0;
    CBitmap m_bmpPreview;
    CString m_strOpenedPath;
    // Whether the last preview made a bitmap.
    int m_bPreviewShown = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnBrowse();
    void OnSearch();
    void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDoubleClickList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnModeWhole();
    void OnModeOrder();
    void OnModeColour();
    void OnChangeOrder();
    void OnChangeColour();
    DECLARE_MESSAGE_MAP()

private:
    int SearchIn(const CString& folder, std::set<std::pair<unsigned long long, unsigned long long>>& seen);
    void AddRow(const CString& path, long long bytes, long long modified);
    void CloseOpened();
    void ClearPreview();
    void SetMode(int mode);
    void EnableEdits();
    void Preview(const CString& path);
    CDrawingView* ActiveView() const;
};

// The search's sheet: one page, no Apply button; printing commands are
// ignored while it is open. It also holds print parameters with a layout
// page and a process-sheet page to edit them; its window shows only the
// search page.
class CFileBrowseSheet : public CPropertySheet, public CPrintPageHost {
public:
    explicit CFileBrowseSheet(CWnd* pParent);
    CFileBrowsePage m_page;
    CPrintParams m_PrintParams;
    CPrintLayoutPage m_pageLayout;
    CPrintPageTP2 m_pageProcess;
    int m_nPrintRequest = 0;  // 0 none, 1 print, 2 print preview
    // Set when the sheet ended with OK after its layout page was shown:
    // the print parameters are then the user's.
    int m_bPrintParamsEdited = 0;

    CPrintParams& HostPrintParams() override { return m_PrintParams; }
    // Template 2 adds the process-sheet page after the search and layout
    // pages, and takes the page at index 2 away again.
    void RemoveTemplatePages(int nTemplate) override;
    void AddTemplatePages(int nTemplate) override;
    CPrintPageTP2& HostProcessSheetPage() override { return m_pageProcess; }

protected:
    void OnOK() override;
    void OnIgnoredCommand() {}
    DECLARE_MESSAGE_MAP()
};
