// The pages of the options sheet. Each page copies the program-wide values
// it edits when it is built and writes them back only when the sheet closes
// with OK and the page was shown; Cancel leaves them alone (except the few
// buttons that act at once: the default paste mode, toolbar customisation
// and the shortcut buttons).
#pragma once
#include <memory>
#include <vector>

#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/settings.h"
#include "shell/mainframe.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/hotkeyedit.h"

class CObjectParamSet;
class CShortcutTable;

// Trims the zoom history of the first design view of every open design to
// the length in force.
void ApplyZoomHistoryLimitToViews();

// ---------------------------------------------------------------- general

class COptionPage : public CBasePage {
public:
    static constexpr UINT IDD = 285;
    static constexpr int kCursorTypes = 9;
    COptionPage();

    // Sizes in millimetres, pixel counts and distances as the page shows
    // them.
    double m_dCurStitchPointSize = 0, m_dStitchPointSize = 0, m_dCodeSPointSize = 0, m_dEmbStartSPointSize = 0;
    double m_dLineScrollSize = 0, m_dShapeHandW2 = 0, m_dGenHandW2 = 0, m_dGuideLineSolidLen = 0;
    double m_dSmallMoveDeltax = 0, m_dSmallMoveDeltay = 0, m_dArrowCopyDeltax = 0, m_dArrowCopyDeltay = 0;
    int m_bObjOrderFrontAsListHead = 0, m_bZoomBrowseObject = 0, m_bCenterBrowseObject = 0;
    int m_bAutoVisibleWhenBrowseStitch = 0, m_bKeepStitchNumber = 0, m_bSaveAttrBarValue = 0;
    int m_bPeculiarVersion = 0, m_bPeculiarVersion1 = 0;
    int m_cursorTypes[kUserCursorInfoCount] = {};
    double m_cursorValues[kUserCursorInfoCount] = {};

    // "圆:指定半径" and the like; "无定义" for type 0 and unknown types.
    static CString CursorTypeText(int type);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillCursorTypes();
    void FillCursorSlots();
    void OnSelectCursorSlot();
    void OnSelectCursorType();
    void OnCursorValueChange();
    void ShowCursorSlot();
    int CurrentSlot();

    CGeneralEdit m_edits[12];
    CGeneralEdit m_editCursorValue;
    int m_bReady = 0;
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- snap, hit, link line

class COptionSnapPage : public CBasePage {
public:
    static constexpr UINT IDD = 292;
    COptionSnapPage();

    int m_bSnapToGrid = 0, m_bSnapToGuideLine = 0, m_bSnapToObject = 0, m_bSnap3PCutCurve = 0;
    double m_dSnapToGrid = 0, m_dSnapToGuideLine = 0, m_dSnapToObject = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Each distance edit is usable only while its box is checked.
    void UpdateEnabling();

    CGeneralEdit m_edits[3];
    DECLARE_MESSAGE_MAP()
};

class COptionHitPage : public CBasePage {
public:
    static constexpr UINT IDD = 291;
    COptionHitPage();

    double m_dMouseSingleTickW2 = 0, m_dCurveHitW2 = 0, m_dStitchPointHitW2 = 0;
    int m_nHitObjectMode = 0, m_nHitStitchPointMode = 0;
    int m_bHitRunObjInByOutline = 0, m_bHitRunObjOutlineByStitch = 0, m_bRectPickRightToLeftMode = 0;
    int m_bWithIntersect = 0, m_nByStitchLine = 0, m_bWithIntersectSP = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnStitchPointMode();
    void OnIntersectSwitch();
    // The precision edit only for the modes that use it; the two "by"
    // radios only while a switch that intersects is on.
    void UpdateEnabling();

    CGeneralEdit m_edits[3];
    DECLARE_MESSAGE_MAP()
};

class COptionLinkPage : public CPropertyPage {
public:
    static constexpr UINT IDD = 290;
    COptionLinkPage();

    int m_bStitchLinkLineCol = 0, m_bPostStitchLinkLineNeedle = 0, m_bGlobalLinkPara = 0, m_bCutLinkLineWhenChgColor = 0;
    LinkLineParams m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnColorNeedle();
    void OnColorLine();
    void OnNeedleHead();
    void OnNeedleTail();
    void OnGlobalParams();
    void OnSetParams();
    // The four radios from the two flags, the parameters button from the
    // uniform switch.
    void ShowFlags();
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- embroidery, punching

class COptionEmbPage : public CBasePage {
public:
    static constexpr UINT IDD = 293;
    static constexpr int kPasteModes = 7;
    COptionEmbPage();
    ~COptionEmbPage() override;

    int m_bCompensation = 0;
    double m_dCompensation = 0;
    int m_nMaxStepDivMode = 0;
    double m_dRandFactor = 0;
    int m_bKeepCode = 0, m_bAddAtCurLayer = 0, m_bDragOutline = 0, m_bDragStitch = 0, m_bAlterSatVecTexture = 0,
        m_bCopyWithCurSPNeedle = 0;
    ThreadLengthRatios m_threadLength;
    int m_nPasteMode = 0;
    std::unique_ptr<CObjectParamSet> m_pParams;

    static CString PasteModeText(int mode);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCompensation();
    void OnEvenSplit();
    void OnRandomSplit();
    void OnEditStitchDefaults();
    void OnPasteMode(UINT id);
    void OnSetDefaultPasteMode();
    void ShowPasteMode();

    CGeneralEdit m_edits[2];
    DECLARE_MESSAGE_MAP()
};

class COptionPunchPage : public CBasePage {
public:
    static constexpr UINT IDD = 348;
    COptionPunchPage();

    int m_nPunchMode = 0;
    int m_values[16] = {};  // the switches, in the order of the page's table

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnRunAfterInput();
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- display, graphics

class CMonitorPage : public CBasePage {
public:
    static constexpr UINT IDD = 283;
    static constexpr int kSizes = 9;
    CMonitorPage();

    int m_nIndex = 0;
    int m_bSndDisplayBuffer = 0;
    double m_dMaxZoomPrevLevel = 0;

    // The monitor type of a list index (0 for none) and the index of a type
    // (the 13-inch entry for unknown types).
    static int TypeOfIndex(int index);
    static int IndexOfType(int type);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillMonitorSizes();

    CGeneralEdit m_editZoom;
};

class COptionGraphPage : public CBasePage {
public:
    static constexpr UINT IDD = 310;
    COptionGraphPage();
    ~COptionGraphPage() override;

    int m_bLine = 0, m_bSpline = 0, m_bArc = 0, m_bQBezier = 0, m_bTBezier = 0;
    int m_bBackgroundImage = 0, m_bBackgroundOLE = 0, m_iDrawCircleMode = 0, m_bOriginDxf = 0;
    PlotterFileSettings m_plotter;
    std::unique_ptr<CObjectParamSet> m_pParams;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCurveKindClicked(UINT id);
    void OnEditVectorDefaults();
    void UpdateFileParamsButton();
    void OnEditFileParams();
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- start-up, input/output

class COptionInitPage : public CBasePage {
public:
    static constexpr UINT IDD = 331;
    static constexpr long long kMinBuffer = 16777216;
    COptionInitPage();

    int m_nOperationIndex = 0;
    int m_nTempZoom = 0;
    int m_bDocCfgObj = 0, m_bDrawDuplication = 0;
    std::vector<CMainFrame::ToolBarEntry> m_toolBars;
    long long m_nPhysical = 0;  // bytes
    double m_dPercent = 0;

    // The physical memory of the machine in bytes (asked through the
    // pointer, which a test may point elsewhere).
    static long long PhysicalMemory();
    static long long (*s_pfnPhysicalMemory)();
    // The buffer for a percentage: at least 16 MB, at most the memory and
    // never beyond what the profile's int holds.
    static long long BufferOfPercent(double percent, long long physical);
    // A stored buffer size brought within 16 MB and the memory.
    static long long StoredBuffer(long long stored, long long physical);
    // The percentage a stored buffer size gives.
    static int PercentOfBuffer(long long stored, long long physical);
    // "8,388,608 K字节": kilobytes with thousands separators and the unit.
    static CString KiloText(long long bytes, const CString& unitTemplate);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectToolBar();
    void OnLayoutMode(UINT id);
    void OnRowsChange();
    void OnColumnsChange();
    void OnCustomizeToolBar();
    void OnMemoryPercentChange();
    void UpdateToolBarControls();
    void ShowToolBar();
    CMainFrame::ToolBarEntry* SelectedToolBar();

    CGeneralEdit m_editRows, m_editColumns, m_editPercent;
    CString m_strUnit;
    int m_bReady = 0;
    int m_bBusy = 0;
    DECLARE_MESSAGE_MAP()
};

class COptionIOPage : public CBasePage {
public:
    static constexpr UINT IDD = 294;
    static constexpr double kMaxRecentFiles = 16;
    COptionIOPage();

    IoSettings m_io;
    double m_dRecentFiles = 0;
    double m_dJumpNumForCut = 0;
    int m_nDelayRadio = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnStopToChangeColor();
    void OnDelayOne();
    void OnDelayTwo();
    void OnColorNeedleTable();

    CGeneralEdit m_editRecent;
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- shortcuts

class CShortCutPage : public CPropertyPage, public CHotKeyListener {
public:
    static constexpr UINT IDD = 366;
    CShortCutPage();

    int m_bCtrl = 0, m_bAlt = 0, m_bShift = 0;
    int m_bZoomAtCursor = 0;

    static CString GetKeyName(int key);
    // "Ctrl+Alt+F5": the modifiers in this order, then the key's name.
    static CString ShortcutText(int modifiers, int key);

    void OnHotKeyEdit(int keyChanged, int modifiersChanged) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectCategory();
    void OnSelectCommand();
    void OnCtrl();
    void OnAlt();
    void OnShift();
    void OnKeyEditChange();
    void OnAssign();
    void OnRemove();
    void OnReset();
    void FillCategories();
    void FillCommands();
    void ShowEditor();
    void ShowCurrentShortcut();
    void UpdateControls();
    void MirrorModifiers();
    ShortcutEntry* SelectedEntry();
    CShortcutTable* Table();

    CHotKeyEdit m_keyEdit;
    DECLARE_MESSAGE_MAP()
};
