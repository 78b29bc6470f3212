// The thread table dialog (316): the design's thread count and threads, a
// library table to copy threads from (the built-in default table, the
// thread maker's card or a library file), the screen, outline and
// selected-stitch colours, and saving the design's table as the saved
// default table or as a library file. OK writes everything into the
// document and the system colours; Cancel changes nothing but what the two
// save buttons wrote at once.
#pragma once
#include <array>
#include <map>

#include "foundation/colors.h"
#include "foundation/threadrecord.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/imagelist.h"
#include "ui/threads/colorlistctrl.h"

class CDrawingDoc;
class CDrawingView;

class CThreadTableDlg : public CDialog {
public:
    static constexpr UINT IDD = 316;
    enum { kIdCount = 1104, kIdSpin = 1122, kIdDesignList = 1082, kIdLibraryList = 1105, kIdLibrary = 1133,
           kIdModify = 1150, kIdEdit = 1114, kIdRestore = 1230, kIdSaveDefault = 1231, kIdLoose = 1279,
           kIdLoad = 1232, kIdSave = 1233, kIdScreen = 1119, kIdOutline = 1120, kIdSelected = 1121 };
    static constexpr COLORREF kGeneratedColour = RGB(0, 0, 191);

    explicit CThreadTableDlg(CWnd* pParent = nullptr);

    CDrawingView* m_pView = nullptr;
    CDrawingDoc* m_pDoc = nullptr;
    int m_nThreads = 20;
    // Screen, outline and selected-stitch colours.
    COLORREF m_colours[3];
    ThreadList m_designTable;
    ThreadList m_defaultTable;
    ThreadList m_makerTable;

    // The loose-thread colours being edited; the program's take them on OK.
    COutlinePenSet m_looseColors;
    int m_bLooseChanged = 0;
    CColorCellListCtrl m_designList;
    CColorCellListCtrl m_libraryList;

    // The record shown for design row i when the document has none.
    static ThreadRecord GeneratedRecord(int i);
    // The five texts of a row for a record: colour, description, code,
    // brand, density letter.
    static void RowTexts(const ThreadRecord& t, CString texts[5]);
    // The library list's two state images (not in the design, in the
    // design): the 16-pixel pictures of bitmap 158, each centred on a
    // 28-pixel image whose red surround is transparent.
    static void MakeStateImages(CImageList& images);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCountChanged();
    void OnListClicked();
    void OnLibraryChanged();
    void OnModify();
    void OnEditThread();
    void OnRestoreDefaults();
    void OnSaveAsDefault();
    void OnLoadFromLibrary();
    void OnSaveToLibrary();
    void OnLooseColors();
    void OnScreenColour() { OnColourButton(0); }
    void OnOutlineColour() { OnColourButton(1); }
    void OnSelectedColour() { OnColourButton(2); }
    DECLARE_MESSAGE_MAP()

private:
    void OnColourButton(int which);
    void ShowColour(int which);
    // Rows added at the end (the document's records, a row the user
    // removed earlier in this dialog, or generated ones) or removed from it.
    void BringDesignListTo(int count);
    void AddRow(CColorCellListCtrl& list, const ThreadRecord& t);
    void SetRow(CColorCellListCtrl& list, int row, const CString texts[5]);
    void GetRow(CColorCellListCtrl& list, int row, CString texts[5]);
    ThreadRecord RecordOfRow(CColorCellListCtrl& list, int row);
    bool RowsEqual(CColorCellListCtrl& a, int ra, CColorCellListCtrl& b, int rb);
    int FirstLibraryRowEqualTo(CColorCellListCtrl& from, int row);
    int CountDesignRowsEqualTo(int row);
    void FillLibraryList(const ThreadList& list, bool marks);
    void MarkLibraryRows();
    void SetStateImage(int row, int image);
    void UpdateButtons();
    // The warning for a colour equal to the screen or outline colour (empty
    // when none).
    CString ScreenOrOutlineWarning(const CString& colourText);

    int m_bInitialised = 0;
    CBitmap m_swatches[3];
    CImageList m_states;
    // Rows that a smaller count removed, by row, kept until the dialog ends.
    std::map<int, std::array<CString, 5>> m_removedRows;
};
