// The customer process-sheet page of the print sheets: the page that
// template 2 adds after the layout page. The user fills in the sample
// embroidery form of the host's current process-sheet record: order and
// model, positions with a locating picture and distances, the machine
// requirements, thread names, notes, the fabric table with its colour
// changes, operator and date. Small arrow buttons open menus of presets;
// a pattern picture shows the design in the active window whole, up to a
// colour change or with one colour standing out. A list at the top
// switches between the host's records.
//
// printpagetp2.cpp: the working copy, the record, the menus and the
// enabling rules. printpagetp2_view.cpp: the pictures, the thread line, the
// fabric menus, the record list and the arrow keys of the colour table.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/menu.h"
#include "print/printparams.h"
#include "ui/sheets/basepage.h"

class CDrawingView;

class CPrintPageTP2 : public CBasePage {
    DECLARE_DYNCREATE(CPrintPageTP2)
public:
    static constexpr UINT IDD = 382;
    static constexpr int kPositions = ProcessSheetRecord::kPositions;
    static constexpr int kClothRows = ProcessSheetRecord::kClothRows;
    static constexpr int kColourRows = ProcessSheetRecord::kColourRows;
    static constexpr int kColourColumns = ProcessSheetRecord::kColourColumns;
    enum : int {
        kIdRecords = 1617, kIdOrder = 1404, kIdModel = 1405, kIdPos1On = 1406, kIdPos1 = 1407, kIdPos1Menu = 1409,
        kIdPos2 = 1408, kIdPos2Menu = 1410, kIdPicturePath = 1527, kIdBrowse = 1528, kIdPosPicture = 1513,
        kIdBottomOn = 1618, kIdBottom = 1414, kIdDistanceLabel = 1630, kIdDistNoteOn = 1619, kIdDistNote = 1620,
        kIdDesignName = 1268, kIdNameExt = 1416, kIdStitches = 1417, kIdWidth = 1269, kIdHeight = 1270,
        kIdNeedle = 1418, kIdNeedleMenu = 1419, kIdSpeed = 1420, kIdSpeedMenu = 1421, kIdSwing = 1422,
        kIdSwingMenu = 1423, kIdEVAOn = 1426, kIdEVA = 1424, kIdEVAMenu = 1425, kIdChenilleOn = 1429,
        kIdChenille = 1427, kIdChenilleMenu = 1428, kIdThreadA = 1430, kIdThreadB = 1431, kIdThreadC = 1432,
        kIdThreadDOn = 1433, kIdThreadD = 1434, kIdPosNoteA = 1415, kIdPosNoteB = 1588, kIdPosNoteCOn = 1589,
        kIdPosNoteC = 1590, kIdPatternNoteA = 1585, kIdPatternNoteB = 1586, kIdPatternNoteC = 1587,
        kIdPatternNoteD = 1435, kIdPattern = 1514, kIdWhole = 1515, kIdAtChange = 1516, kIdOneColour = 1517,
        kIdChangeNo = 1518, kIdColourNo = 1519, kIdThreadLine = 1520, kIdOperator = 1444, kIdDate = 1448,
        kIdDateMenu = 1512
    };
    // The distance boxes and edits, top, bottom, left, right.
    static const int kDistanceBoxIds[kPositions];
    static const int kDistanceEditIds[kPositions];
    // The fabric table: colour edit, its menu button, quantity edit per row,
    // and the colour-change edits by line and column.
    static const int kClothColourIds[kClothRows];
    static const int kClothMenuIds[kClothRows];
    static const int kClothNumIds[kClothRows];
    static const int kChangeIds[kColourRows][kColourColumns];
    // The commands of the popup menus' items in item order.
    static constexpr int kMenuItems = 30;
    static const UINT kMenuItemIds[kMenuItems];
    static const char* const kFabricColours[kMenuItems];

    // Which popup menu is open.
    enum MenuOwner : int {
        kMenuPos1 = 0, kMenuPos2, kMenuNeedle, kMenuSpeed, kMenuSwing, kMenuEVA, kMenuChenille, kMenuDate,
        kMenuFabricRow1
    };

    CPrintPageTP2();
    ~CPrintPageTP2() override;

    // The record into the working copy, with the facts of the active
    // design; nothing without a record.
    void LoadFromRecord();
    // The working copy into the record (the caller runs UpdateData(TRUE)
    // first); 0 before the page is initialised or without a record.
    BOOL StoreToRecord();
    // The record list, the numbers in their edits, the control states and
    // both pictures, when the window exists.
    void RefreshControls();
    // Enabling rules and the texts derived from the working copy.
    void UpdateControlStates();
    // The record, made current elsewhere or just now, shown on the page.
    void ShowCurrentRecord();
    // Bit 0 the locating picture, bit 1 the pattern picture.
    void RedrawPictures(int flags);
    // The area a picture static shows its picture in, from (0, 0).
    static CRect PictureArea(CStatic& picture);

    ProcessSheetRecord* m_pRecord = nullptr;
    int m_bInitialized = 0;

    // ---- the working copy ----
    CString m_strOrderSampleNum, m_strMode;
    int m_bPos1On = 0, m_nPos1Mask = 0, m_nPos2Mask = 0;
    CString m_strPos1, m_strPos2, m_strPosImageFilePath;
    int m_bBottomDist = 1;
    double m_dBottomDist = 0.0;
    int m_bPosDist[kPositions] = {};
    double m_dPosDist[kPositions] = {2.0, 2.0, 2.0, 2.0};
    int m_bPosDistNote = 0;
    CString m_strPosDistNote;
    int m_bPosNoteA = 0, m_bPosNoteB = 0, m_bPosNoteC = 0;
    CString m_strPosNoteC, m_strNameExt;
    int m_nNeedleChoice = 0, m_nSpeedChoice = 0, m_nSwingChoice = 0;
    double m_dNeedle = 0.0, m_dSpeed = 0.0, m_dSwing = 0.0;
    int m_bEVAOn = 0, m_nEVAChoice = 0;
    double m_dEVAThickness = 0.0;
    int m_bChenilleOn = 0, m_nChenilleChoice = 0;
    double m_dChenilleHeight = 0.0;
    int m_bThreadA = 0, m_bThreadB = 0, m_bThreadC = 0, m_bThreadD = 0;
    CString m_strThreadD;
    int m_bPatternNoteA = 0, m_bPatternNoteB = 0, m_bPatternNoteC = 0;
    CString m_strPatternNoteD;
    CString m_strClothColor[kClothRows], m_strClothNum[kClothRows];
    CString m_strChgColor[kColourRows][kColourColumns];
    CString m_strOperatorName;
    int m_nDateChoice = 0;
    CString m_strDate;
    // Facts of the active design, shown only.
    CString m_strDesignName, m_strStitchCount, m_strWidth, m_strHeight;
    CString m_strPosDistLabel;
    // The pattern picture: 0 whole, 1 at colour change m_dColorChangeNo,
    // 2 colour m_dColorNo standing out.
    int m_nPatternMode = 0;
    double m_dColorChangeNo = 0.0, m_dColorNo = 1.0;

    int m_nMenuOwner = 0;
    CMenu m_menuPopup;
    CBitmap m_bmpArrow, m_bmpPosImage, m_bmpPattern;

    // ---- controls ----
    CComboBox m_cbRecords;
    CGeneralEdit m_editBottom, m_editPosDist[kPositions], m_editNeedle, m_editSpeed, m_editSwing, m_editEVA,
        m_editChenille, m_editChangeNo, m_editColourNo;
    CButton m_btnPos1Menu, m_btnPos2Menu, m_btnNeedleMenu, m_btnSpeedMenu, m_btnSwingMenu, m_btnEVAMenu,
        m_btnChenilleMenu, m_btnDateMenu, m_btnClothMenu[kClothRows];
    CEdit m_editPos1, m_editPos2, m_editThreadD, m_editDate;
    CStatic m_stPosImage, m_stPattern, m_stThreadLine;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Click of a box that toggles a working flag; false for other ids.
    bool ToggleFlag(int id);
    // Opens the menu of an arrow button; false for other ids.
    bool OpenMenuOf(int id);
    // Refills the popup menu with the items, checks those whose bit is set in
    // checked and tracks it beside the button.
    void OpenMenu(int owner, CWnd* button, const char* const* items, int count, unsigned checked);
    void OnMenuItem(UINT id);
    void OnPositionItem(int owner, int k, bool custom);
    void OnPresetItem(int k);
    void OnFabricItem(int row, int k);
    void OnBrowsePicture();
    void OnSwitchRecord();
    void FillRecordList();
    void ShowNumbers();
    void UpdateThreadLine(CDrawingView* view);
    void UpdateDate();
    void SetMode(int mode);
    // The control id of a colour-change edit: its line and column.
    bool FindChangeEdit(HWND hwnd, int& line, int& column) const;
    CGeneralEdit* PresetEdit(int owner);
    // Set while the page writes numbers into its edits itself.
    bool m_bShowingNumbers = false;
};
