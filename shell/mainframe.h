// CMainFrame: the program's main window as the views reach it through
// AfxGetMainWnd(). Besides the window it owns program-wide state: the 16 MB
// work buffer of the engines, the font lists, the status-bar indicator
// settings, the tool-window records and the automatic save. It forwards
// texts to the status bar's panes and asks the property bar to show a group
// or an object; the forwarders here only set pane 0 through the frame's
// message bar and leave the rest to the frame.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/collections.h"
#include "platform/base/rect.h"
#include "platform/win/docview.h"
#include "platform/win/menu.h"
#include "foundation/progress.h"
#include "shell/clientregistry.h"
#include "shell/hystatusbar.h"
#include "ui/bars/colorbar.h"
#include "ui/controls/toolbarex.h"

namespace stitchora::win {
struct ExchangeFrame;
class CInputInjector;
class CExchangeConnection;
}  // namespace stitchora::win
class CObject;
class CObjectParamSet;
class CProfileAccess;
class CDrawingDoc;
class CPropertyBar;
class CDrawingView;
class CNcMachineBar;
class CMonoColorDlg;
class CObjectDisplayDlg;
class CDC;
class CBitmap;
class CPen;
class CNodeEditDlg;
class CRedoUnDoDlg;
class CObjectPosArray;
class CShortcutTable;
struct HitTestInfo;
struct ColourUsage;
struct DrawContext;
struct AffineMatrix;

// One entry of the keyboard shortcut table: the command a key combination
// sends and the window that receives it.
struct ShortcutEntry {
    static constexpr int kTargetFrame = 0;
    static constexpr int kTargetView = 1;  // the active design view
    static constexpr int kMaxHotKeyId = 0xBFFF;
    static constexpr int kFixed = 0x1;
    static constexpr int kAssignable = 0x2;
    static constexpr int kSingleKey = 0x4000;  // exactly one of modifiers and key is set
    static constexpr int kRegistered = 0x8000;

    int nHotKeyId = 0;
    int nCommand = 0;
    int nTarget = 0;
    int nFlags = 0;
    int nModifiers = 0;  // 1 Alt, 2 Ctrl, 4 Shift
    int nKey = 0;        // virtual-key code, 0 none
};

// Whether the entry can act at all: its id in range, a command, a target,
// flags, and a key or modifiers.
bool IsShortcutEntryValid(const ShortcutEntry& entry);

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Status-bar pane kind of the mouse coordinates.
    static constexpr int kCoordinatePaneKind = 102;
    // Indicator masks at a first start ("STATUS_INDICATOR").
    static constexpr int kDefaultStitchIndicator = 42;
    static constexpr int kDefaultTimeIndicator = 384;
    static constexpr int kDefaultObjIndicator = 1;
    static constexpr int kDefaultObjDetIndicator = 58;
    static constexpr int kDefaultKeyIndicator = 15;
    static constexpr int kDefaultCoordIndicator = 0;
    static constexpr int kDefaultDocIndicator = 128;
    // The engines' arena at start-up; it grows with the work
    // (foundation/workbuffer.h) and is freed with the frame.
    static constexpr std::size_t kWorkBufferSize = 16777216;
    // Timer 415 only wakes the idle processing; timer 1 is the automatic
    // save's minute clock.
    static constexpr UINT_PTR kIdleWakeTimer = 415;
    static constexpr UINT_PTR kMinuteTimer = 1;
    static constexpr UINT kMinutePeriodMs = 60000;
    // Tool-window events (UpdateToolWindows): the design changed, another
    // view or its layers, the view went away, the main window closes, the
    // language was switched.
    static constexpr int kToolContentChanged = 0;
    static constexpr int kToolViewChanged = 1;
    static constexpr int kToolViewGone = 2;
    static constexpr int kToolCloseAll = 4;
    static constexpr int kToolLanguageChanged = 7;

    CMainFrame();
    ~CMainFrame() override;

    // ---- start-up and teardown ----
    // First start-up stage; a second call does nothing.
    void InitFrameState();
    // Second stage: settings, buffers, font lists and the timers; once.
    void InitFrameSettings();
    void LoadFrameSettings();
    void SaveFrameSettings();
    // The profile the frame's settings go through; null: the application's
    // when it is one, else none (defaults are kept, nothing is written).
    void SetProfile(CProfileAccess* profile) { m_pProfile = profile; }
    CProfileAccess* GetProfile() const;

    // The stitch panels' buttons and controls (mainframepanels.cpp): a
    // command or update of a panel the property bar holds runs by the
    // panel's table; everything else goes the usual way.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The centre-line sheet on the object's centre line (enable 1, with a
    // view: one undo step on OK) or on the kind's default centre line (no
    // step); TRUE when the sheet closed with OK.
    BOOL EditCentreLine(CObject* object, int kind, int enable, CDrawingView* view);
    // The vector panels' buttons and controls (mainframevectorcmds.cpp): a
    // command or update of a vector panel the property bar holds; FALSE for
    // any other id.
    BOOL OnVectorPanelCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // ---- font lists ----
    void RefreshFontFamilies();
    // The index of a face in m_arrFontFamilies (exact text); -1 when absent.
    int FindFontFamily(const CString& face) const;
    // The titles of the valid "*.CFL" files of the user's and the shipped
    // font-library folders, sorted.
    void LoadFontLibraryList();
    // Exact, case-sensitive; -1 when absent.
    int FindFontLibrary(const char* title) const;
    // The user's font-library folder ("FontLib" in the user's data folder).
    static CString FontLibraryFolder();

    // ---- idle work, timers and automatic save ----
    // Mouse tracking and the automatic save when due; TRUE when work was done.
    BOOL OnIdleWork(LONG lCount);
    void OnTimer(UINT_PTR nIDEvent) override;
    // With an automatic save running: saves every modified design as the
    // settings say; otherwise the ordinary save-all question.
    BOOL AutoSaveAll();

    // ---- accessors ----
    // The active view of the active MDI child, of any class; null when none.
    CView* GetActiveMDIView();
    // The active child's view when it is a drawing view.
    CDrawingView* GetActiveDrawingView();
    CObjectParamSet& GetObjectParams();
    // The document's own set only when allowDocument is nonzero.
    CObjectParamSet& GetObjectParamsIf(int allowDocument);
    CObjectParamSet& GetObjectParamsFor(CDrawingDoc* doc);
    void SetMenuTracking() { m_bMenuTracking = 1; }
    void ClearMenuTracking() { m_bMenuTracking = 0; }
    int IsMenuTracking() const { return m_bMenuTracking; }

    // The view the tool windows and the thread colours follow (cleared when
    // its window closes): the frame copies its document's thread colours and
    // current colour and makes the pens anew.
    void SetToolWindowView(CDrawingView* view);
    // Tells the tool windows of an event (kToolViewGone, kToolCloseAll...);
    // the layers window is the one that exists.
    virtual void UpdateToolWindows(int event);
    // At the end of start-up: the tool windows open at the last exit open
    // again where they stood.
    void RestoreToolWindows();

    // ---- thread colours of the active design ----
    static constexpr int kThreadColours = 100;
    // The colour-use list for 100 colours and the 100 pens, black.
    void InitThreadPens();
    // Pen n made anew in its colour (n outside 0..99: every pen), and the
    // views' pens and the outline pens that follow the thread colours.
    void RefreshThreadPens(int n);
    // The 100 pens made from a colour table: the frame's own (of the active
    // design) with fromDocument, else the given one. 0 before the frame's
    // start-up finished, without a design window (fromDocument) or without
    // a table; 1 when the pens were made.
    int RebuildThreadPens(const COLORREF* table, int fromDocument);
    // The colour table's thread n changed from previous: its pen, the
    // design's thread table, the selected outlines (recorded into the undo
    // step the caller opened), the simulated picture, the window.
    void ChangeThreadColor(int n, COLORREF previous);
    // Thread n becomes the current colour, also of the selected objects.
    void SetCurrentColor(int n);
    // ---- pattern, motif and object clipboards (mainframeclip.cpp) ----
    // The pattern and motif clipboards live on from run to run in
    // "Pattern.CLP" and "Motif.CLP" of the user's clipboard folder
    // ($XDG_DATA_HOME/Stitchora/Clipboard); the object clipboard only for
    // the run. Each list owns its objects.
    static constexpr int kClipPattern = 0;
    static constexpr int kClipMotif = 1;
    class ClipList : public CObList {
    public:
        ~ClipList() override;
    };
    // A new item (owned by the list afterwards) appended and made current.
    POSITION AddPatternClip(CObject* pattern);
    POSITION AddMotifClip(CObject* motif);
    // The item at the position when the position is a node of the list and
    // its object of the list's kind, else null; index: its 0-based place,
    // -1 for none.
    class CVectorPattern* FindPatternClip(POSITION pos, int* index = nullptr) const;
    class CMotif* FindMotifClip(POSITION pos, int* index = nullptr) const;
    // The current item; a stale marker is cleared.
    class CVectorPattern* GetCurPatternClip();
    int GetCurPatternIndex() const;
    int GetCurMotifIndex() const;
    // Stale markers move to the head of their list (or none); the object
    // parameters' pattern likewise when the pattern list has items.
    void RefreshClipSelection();
    // The position (null for none) becomes the current item, and the fills
    // and tools see it at once.
    void SetCurPatternClip(POSITION pos);
    void SetCurMotifClip(POSITION pos);
    // The current items again given to the fills and tools (which read
    // GetCurPatternClip() and GetCurMotifClip() of mainframeshared.h):
    // called whenever a list or its current position changed, so that they
    // never hold an item the list no longer has.
    void PublishCurrentClips() const;
    // Kind 0 the pattern file, 1 the motif file; any other kind leaves path.
    void GetClipFilePath(CString& path, int kind) const;
    // 1 when the clipboard folder exists or, with create, was made.
    int EnsureClipFolder(int create) const;
    // 1 when the file of the kind exists and is not empty.
    int IsClipFileUsable(int kind) const;
    // Saves write a temporary file and rename it over the target, so that a
    // failed save keeps the old file; loads replace the list only when the
    // whole file was read. TRUE on success; failures are reported.
    BOOL SavePatternClip();
    BOOL SaveMotifClip();
    BOOL LoadPatternClip();
    BOOL LoadMotifClip();
    BOOL SavePatternClipAs(const char* path);
    BOOL SaveMotifClipAs(const char* path);
    BOOL LoadPatternClipFrom(const char* path);
    BOOL LoadMotifClipFrom(const char* path);
    // The start-up and close steps: both lists with their current items
    // ("CLIPBOARD" keys).
    void LoadClipboards();
    void SaveClipboards();
    // Deletes every object of the object clipboard; 0.
    int ClearClipObjects();
    // The object clipboard's objects move into list (whose own objects are
    // deleted first) / back from it (the clipboard's are deleted first).
    void SaveClipObjects(CObList& list);
    void RestoreClipObjects(CObList& list);
    ClipList m_clipObjects;
    ClipList m_patternClips;
    ClipList m_motifClips;
    POSITION m_posCurPattern = nullptr;
    POSITION m_posCurMotif = nullptr;

    // ---- the node-edit dialog (mainframenodeedit.cpp) ----
    // Refreshes the modeless node-edit dialog on the object and node (null:
    // the active view's current object); with create 0 nothing happens
    // while there is no dialog, with show a hidden dialog is shown without
    // being activated. 1 when a dialog exists afterwards.
    int ShowNodeEditDialog(CObject* object, const HitTestInfo* node, int show, int create);
    // Destroys the dialog window and forgets it.
    void CloseNodeEditDialog();
    CNodeEditDlg* GetNodeEditDialog() const { return m_pNodeEditDlg; }
    CNodeEditDlg* m_pNodeEditDlg = nullptr;
    // ---- the per-colour and object display windows (mainframedisplaywnds.cpp) ----
    // Refreshes the per-colour display window for the active view (its
    // colour states recomputed first with refreshStates); with create it is
    // made when absent, with show a hidden window is shown without being
    // activated. Without an active view a window is only made, hidden, when
    // asked to create without showing; 0 otherwise, and without a window.
    int ShowMonoColorDialog(int refreshStates, int show, int create);
    // Destroys the window and forgets it.
    void CloseMonoColorDialog();
    // The window while it exists (the user may have closed it), else null.
    CMonoColorDlg* GetMonoColorDialog() const;
    // The object display window alike (no colour states).
    int ShowObjectDisplayDialog(int show, int create);
    void CloseObjectDisplayDialog();
    CObjectDisplayDlg* GetObjectDisplayDialog() const;
    CMonoColorDlg* m_pMonoColorDlg = nullptr;
    std::shared_ptr<const bool> m_monoColorAlive;
    CObjectDisplayDlg* m_pObjectDisplayDlg = nullptr;
    std::shared_ptr<const bool> m_objectDisplayAlive;
    CPen* GetThreadPen(int n) const;

    // ---- control bars (mainframebars.cpp) ----
    static constexpr int kToolBarCount = 9;
    static constexpr UINT kColorBarId = 190;
    static constexpr UINT kPropertyBarId = 2161;
    static constexpr UINT kMachineBarId = 4295;
    static constexpr UINT kStatusBarId = 59393;
    static constexpr UINT kFullScreenBarId = 161;
    // One row of the toolbar table: the bar, its id (also its toolbar
    // resource), its title string and how it sizes itself (size mode 0
    // free, 1 fixed rows, 2 fixed columns).
    struct ToolBarEntry {
        CToolBar* pBar = nullptr;
        int nToolBarId = 0;
        int nTitleId = 0;
        int nSizeMode = 0;
        int nRows = 0;
        int nColumns = 0;
    };
    void InitToolBarTable();
    // The three size keys of every row, "DrawingBarSet00000"; saving
    // writes nothing before start-up has completed.
    void LoadToolBarSizes();
    void SaveToolBarSizes();
    // Copies of the rows into table; the row count.
    int GetToolBarTable(std::vector<ToolBarEntry>& table) const;
    // Takes the sizes of a table with the same rows; status nonzero is
    // returned at once.
    int SetToolBarSizes(const std::vector<ToolBarEntry>& table, int status);
    const std::vector<ToolBarEntry>& ToolBarTable() const { return m_toolBarTable; }
    // Every bar and the first-run docking; -1 when a toolbar, the status bar
    // or the colour bar cannot be made, else 0.
    int CreateControlBars();
    // Cuts "Bars" of the saved layout to the sections that name a bar.
    void CheckBarLayoutProfile();
    // The saved layout applied (start-up) and stored (close).
    void LoadBarLayout();
    void SaveBarLayout();
    // Position of the id in the order the bars were made; -1 when absent.
    int FindBarIndex(int id) const;
    int IsBarVisible(int id) const;
    // Hides every bar (show 0), remembering which were shown, or gives
    // them their remembered visibility.
    void ShowAllBars(int show, int delay);
    void ResetBarVisibility();
    void DockControlBarLeftOf(CControlBar* bar, CControlBar* other);
    void DockControlBarBelow(CControlBar* bar, CControlBar* other);
    void SetToolBarColumns(CToolBar* bar, int columns, int redraw);
    CToolBarEx& GetToolBar(int index) { return m_wndToolBar[index]; }
    CColorBar& GetColorBar() { return m_wndColorBar; }
    CNcMachineBar* GetMachineBar() const { return m_pMachineBar; }
    const std::vector<int>& CreatedBars() const { return m_arrCreatedBars; }

    // The property bar's place while its window comes and goes.
    struct PropertyBarState {
        int bRecreate = 1;
        int bDisabled = 0;
        int bNeverFloat = 0;
        int bRecorded = 0;
        CRect rcBorders{0, 3, 3, 3};
        DWORD dwWindowStyle = 0x50000000;
        DWORD dwBarStyle = 0x402832;
        CControlBarInfo info;
        int bOffsetMeasured = 0;
        int nFloatOffsetX = 0;
        int nFloatOffsetY = 0;
    };
    PropertyBarState m_propBarState;
    // full 1: everything (construction); 0: borders, styles and recorded.
    void InitPropertyBarState(int full);
    void SavePropertyBarState();
    int CreatePropertyBar();
    CPropertyBar* EnsurePropertyBar(int create);
    void DestroyPropertyBar();
    // Groups: 0 one object, 1 page, 2 several objects, 3 zoom and view.
    // Nonzero when the bar can show the request; with recreate a bar of
    // another panel is made anew.
    int ShowPropertyPanel(int group, CObject* object, int recreate);
    int ShowPropertyPanelForType(int group, int type, int recreate);
    int RestorePropertyBarPlacement();

    // ---- menus, message routing and full screen (mainframemenus.cpp) ----
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // TBN_DROPDOWN of the standard toolbar: the undo list under 57643 and
    // 57644; 1 for other buttons.
    LRESULT OnToolBarDropDown(NMTOOLBAR* info);
    void OnStandardBarDropDown(NMHDR* pHdr, LRESULT* pResult) {
        *pResult = OnToolBarDropDown(reinterpret_cast<NMTOOLBAR*>(pHdr));
    }
    // The undo list's drop-down window for the button's command (57643 undo,
    // 57644 redo), made when absent and refreshed, shown without activation;
    // null without an active drawing view.
    virtual CWnd* ShowUndoList(UINT command);
    // Destroys the undo list's window and forgets it.
    void CloseUndoListDialog();
    // The undo list while its window exists, else null.
    CRedoUnDoDlg* GetUndoListDialog() const;
    CRedoUnDoDlg* m_pUndoListDlg = nullptr;
    std::shared_ptr<const bool> m_undoListAlive;
    void OnSiblingCadMenu();
    void OnSiblingCad();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // The language items' texts, and the check on the item of the code.
    static void MarkLanguageMenu(CMenu* popup, int code);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) override;
    // Mouse moves for the tracking view and right clicks on bars; TRUE when
    // the message ends here.
    BOOL PreTranslateBarMessage(MSG* pMsg);
    void OnFullScreen();
    void OnUpdateFullScreen(CCmdUI* pCmdUI);
    // Clears the colour panel's raised cell and tip when the cursor (screen)
    // has left its cells; TRUE when it did.
    BOOL ResetColorBarHover(POINT cursor);
    // The colour panel's no-colour button: on, and the panel with it, while
    // the active design window has an active view.
    void OnUpdateColourPanel(CCmdUI* pCmdUI);
    void LeaveFullScreen();
    void ToggleFullScreenFrom(int state);
    void HoldFullScreen();
    LRESULT RestoreFullScreen();
    int IsFullScreen() const;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // The popup of command 5014 filled for the selection, to be emptied
    // when the menu closes.
    CMenu* m_pConversionPopup = nullptr;
    int m_bConversionPopupFilled = 0;
    int m_bMenuSelecting = 0;
    int m_bFullScreenHeld = 0;
    int m_bFullScreenWasOn = 0;
    CToolBar* m_pFullScreenBar = nullptr;
    CRect m_rcSavedPlacement{0, 0, 0, 0};
    int m_bSavedMaximized = 0;
    // The buttons and enabling of the property bar's zoom, page, general,
    // text and picture bars, and the machine bar's lists
    // (mainframepagecmds.cpp): TRUE when the id is one of theirs, which
    // runs or updates it.
    BOOL RouteBarCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void OnZoomBarCommand(UINT id);
    void OnZoomToolMode(UINT id);
    void OnUpdateZoomBar(CCmdUI* pCmdUI);
    void OnPageOrientation(UINT id);
    void OnPageSnap(UINT id);
    void OnPageBorder(UINT id);
    void OnPageShadow(UINT id);
    void OnPageBackground(UINT id);
    void OnUpdatePageBar(CCmdUI* pCmdUI);
    void OnGeneralGroup(UINT id);
    void OnGeneralMirror(UINT id);
    void OnUpdateGeneralBar(CCmdUI* pCmdUI);
    void OnUpdateMachineBar(CCmdUI* pCmdUI);
    void OnTextBarCommand(UINT id);
    void OnUpdateTextBar(CCmdUI* pCmdUI);
    void OnPictureBarCommand(UINT id);
    void OnUpdatePictureBar(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

public:
    // ---- bars the frame owns ----
    CToolBarEx m_wndToolBar[kToolBarCount];
    CColorBar m_wndColorBar;

private:
    void ApplyToolBarSizes();
    void DestroyPropertyBarWindow();
    void EnterFullScreen(int byUser);
    void ExitFullScreen(int byUser);
    std::vector<ToolBarEntry> m_toolBarTable;
    std::vector<int> m_arrCreatedBars;
    // The property bar the frame made (and deletes); a bar set from outside
    // is never deleted by the frame.
    CPropertyBar* m_pOwnPropertyBar = nullptr;
    // The special-shape kind of the object the property panel was made for.
    int m_nPanelShapeKind = -1;
    // The group the property bar was last made or kept for.
    int m_nPanelGroup = 1;
    std::unique_ptr<CNcMachineBar, void (*)(CNcMachineBar*)> m_machineBarStorage{nullptr, nullptr};
    // Visibility before full screen: ruler, status bar, toolbars 0-8,
    // property bar, machine toolbar, colour bar.
    int m_bRulerShown = 1;
    int m_bStatusBarShown = 1;
    int m_bToolBarShown[kToolBarCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    int m_bPropertyBarShown = 1;
    int m_bMachineBarShown = 1;
    int m_bColorBarShown = 1;

public:
    // ---- the screen-sized bitmap ----
    // Made once; TRUE when it exists. Its pixels (a screen of them, several
    // megabytes to clear) are made when the bitmap is first asked for, not
    // in the start-up before the first paint.
    BOOL CreateScreenBitmap();
    // The screen size changed: the bitmap is made anew at the new size.
    void OnDisplayChange(int width, int height);
    CDC* GetScreenDC() const;
    CSize GetScreenBitmapSize() const;

    // ---- context menus (contextmenus.cpp) ----
    // A main-menu item's text kept for the context menus.
    struct MenuTextEntry {
        int nCommand = 0;
        CString strText;
    };
    // The menu of a right click on nothing: view switches, drawing kinds,
    // clipboard, undo, object states (tool 33 with stitches or Ctrl: the
    // stitch-edit menu instead).
    void ShowBlankContextMenu(CDrawingView* view, CPoint screen);
    // Submenu 0 of menu 362, loaded for this one menu.
    void ShowStitchEditContextMenu(CDrawingView* view, CPoint screen);
    void ShowObjectContextMenu(const CObjectPosArray& positions, CDrawingView* view, CPoint screen);
    void ShowSelectionContextMenu(const CObjectPosArray& positions, CDrawingView* view, CPoint screen);
    // Empties the popup and fills it with the ordering commands; 1.
    static int FillSortMenu(CMenu* popup, int withReverse);
    // Empties the popup and fills it with the stitch conversions of the
    // mask, group by group; 0 for mask 0, else 1. Never ends on a separator.
    static int FillConversionMenu(CMenu* popup, int mask);
    // The guide elements of the mask that can be added; 1 when items came.
    static int FillAddElementMenu(CMenu* popup, int mask);
    // Hide, lock, print and edit switches for the selection and the
    // design; 0 when no item applies.
    int FillObjectStateMenu(const CObjectPosArray& positions, CDrawingView* view, CMenu* popup);
    // The position of the first top-level popup that holds one of the
    // commands as a direct item; -1 when none.
    static int FindPopupWithCommand(CMenu* menu, const UINT* commands, int count);
    // The (sub)menu holding the command, depth first, and its position
    // there; null and -1 when absent.
    static CMenu* FindMenuCommand(CMenu* menu, UINT command, int& position);
    // The main menu's text of a cached command (with strip: without the
    // accelerator and the "(&X)" group); 0 when the command is not cached.
    int GetMenuItemText(UINT command, CString& text, int strip);
    // Filled the first time a text is asked for; emptied at the settings
    // stage.
    std::vector<MenuTextEntry> m_menuTextCache;

    // ---- keyboard shortcuts (shortcuts.cpp) ----
    // A hot key of the table arrived: its command goes to the active design
    // view or the frame while the program has the keyboard; nothing while a
    // window holds the mouse capture.
    void OnHotKey(int id, UINT modifiers, UINT key);
    // The table over m_shortcuts (categories, window of the hot keys and
    // the zoom-at-cursor switch).
    CShortcutTable& GetShortcutTable();
    std::unique_ptr<CShortcutTable> m_pShortcutTable;

    // ---- other programs the frame started or serves ----
    // Starts an absolute path with its arguments through the application
    // and keeps it under the key; its process id, 0 when not started.
    long long LaunchExternalProgram(int key, const char* path, const std::vector<CString>& args);
    // Whether a registered program's window still exists; with prune the
    // entries whose window is gone are removed.
    bool HasRegisteredWindow(bool prune);
    // The first entry of the program number whose window exists; null when
    // none.
    const ClientWindowEntry* FindRegisteredWindow(int programNumber) const;
    // A request of a partner program or a later start on its connection
    // (mainframeexchange.cpp): each number goes to its handler, and the
    // answer, where there is one, goes back on the same connection.
    void OnExchangeRequest(const stitchora::win::ExchangeFrame& frame,
                           const std::shared_ptr<stitchora::win::CExchangeConnection>& connection);
    // 0x409: an absolute path of an openable file opens (the window comes
    // forward first); an empty path only brings the window forward.
    void OnExchangeOpenFile(const CString& path);
    // 0x40A: a program number other than 0 with the register flag adds the
    // class; without it the entries whose window is gone are removed.
    void OnExchangeClient(const stitchora::win::ExchangeFrame& frame,
                          const std::shared_ptr<stitchora::win::CExchangeConnection>& connection);
    // Releases the system-wide keys of the shortcut table.
    virtual void UnregisterShortcuts();
    // The frame's title is the program's name, never a document's.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Pane 0: the message string; 0 when the frame did not take it.
    virtual LRESULT SendMessageString(const char* text);
    virtual void SetStatusHighlight(int on);
    // Whether the status bar has a pane of the coordinate kind.
    virtual BOOL ShowsCoordinates() const;
    virtual void SetCoordinateText(const char* text);
    virtual void SetObjectTexts(const char* objectText, const char* detailText);
    virtual void SetStitchText(const char* text);
    // The layer/document pane.
    virtual void SetDocumentText(const char* text);
    virtual void SetStatusLockSwitches(int grid, int guide, int object);
    virtual void RefreshKeyPanes();
    virtual BOOL IsStatusAbbreviation() const;
    CHyStatusBar& GetStatusBar() { return m_wndStatusBar; }

    // ---- services of the frame (mainframeservices.cpp) ----
    static constexpr UINT kStatusProgressId = 5051;
    // A text in pane 0 with a progress bar 110 pixels wide after it (range
    // 0..100); a progress already shown is ended first.
    void BeginStatusProgress(const char* text, int smooth = 0);
    // Hand the count on to the stitch pane at every 10th item and the last.
    void StepStatusProgress(int done, int total);
    // The same with an object text, below the step limit every 10th step;
    // the shown pane count, 0 when nothing was handed on.
    int StepStatusProgressText(int done, const char* text);
    // Removes the progress bar and gives pane 0 back its saved layout.
    void EndStatusProgress();
    CProgressCtrl* GetStatusProgress() const { return m_pStatusProgress.get(); }
    // Whether status pane 0 shows the coordinates.
    BOOL IsCoordinatePaneFirst() const;
    // A drawing context for drawing outside a view's paint: into the frame's
    // memory DC when offscreen is set, else into target; scales 1, the work
    // buffer as arena memory.
    void InitDrawContext(DrawContext& ctx, CDC* target, int printing, int offscreen);
    // The property sheet of the object's type, run modally: the sheet's
    // result, or 2 for a type without a sheet. With apply, OK becomes one
    // undo step of the active view.
    int EditObjectProperties(CObject* object, int apply = 1, CWnd* parent = nullptr, int page = 0, int undo = 1);
    // Pictures, embedded objects and groups: the sheet's transform (identity
    // first) into matrix; the sheet's result, or 2.
    int EditContainerProperties(CObject* object, CWnd* parent, AffineMatrix* matrix);
    // The sheet of a fill pattern's type; 2 without a pattern or a sheet.
    int EditPatternProperties(CObject* pattern, int apply = 1, CWnd* parent = nullptr, int undo = 1);
    // Whether a document with exactly this path name is open.
    BOOL IsDocumentOpen(const char* path) const;
    // Closes the first unmodified document of that path that has a drawing
    // view; FALSE when there is none.
    BOOL CloseUnmodifiedDocument(const char* path);
    // Every open document's first drawing view shortens its zoom history.
    void TrimZoomHistories();
    // Pane 0's layout while a progress display (or a menu's help) holds it;
    // width -1: nothing saved.
    struct SavedPaneLayout {
        UINT id = 0;
        UINT style = 0;
        int width = -1;
    };
    SavedPaneLayout m_savedFirstPane;

private:
    // What progress reporting reaches of the frame.
    class FrameProgressHost : public ProgressHost {
    public:
        explicit FrameProgressHost(CMainFrame& frame) : m_frame(frame) {}
        bool HasProgressWindow() const override;
        LRESULT SendProgressPercent(int percent) override;
        void DrawProgressText(const char* text) override;
        void StepStatusProgress(int done, int total) override { m_frame.StepStatusProgress(done, total); }
        int StepStatusProgressText(int step, const char* text) override {
            return m_frame.StepStatusProgressText(step, text);
        }
        void BeginStatusProgress(const char* text) override { m_frame.BeginStatusProgress(text, 0); }
        void EndStatusProgress() override { m_frame.EndStatusProgress(); }

    private:
        CMainFrame& m_frame;
    };
    FrameProgressHost m_progressHost{*this};
    std::unique_ptr<CProgressCtrl> m_pStatusProgress;

public:
    // Installs the frame as the program's progress host (on creation) or
    // takes it away (on destruction).
    void AttachProgressHost(bool attach);
    // Key presses reach the status bar (its key panes and the keypad keys
    // over the layer pane); without a design window the single-key
    // shortcuts may take them.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The open designs, in the order of the design template.
    static std::vector<CDrawingDoc*> OpenDrawingDocuments();
    // ---- the origin of the last object copy (view/commands/clipboardcommands.cpp) ----
    // The document, position and object of the last selected object when
    // objects were last copied; a paste into the same document puts its
    // copies right after that object while it is still there.
    CDrawingDoc* m_pCopyOriginDoc = nullptr;
    POSITION m_copyOriginLayer = nullptr;
    POSITION m_copyOriginObject = nullptr;
    CObject* m_pCopyOrigin = nullptr;
    // ---- placing the object clipboard's objects (mainframeclip.cpp) ----
    // The first needle point of the objects in list order (a group's from
    // its members), null when none has one; of the object clipboard or of
    // any list.
    const struct NeedlePoint* GetClipFirstStitchBlock() const;
    static const struct NeedlePoint* GetListFirstStitchBlock(const CObList& list);
    // Moves every object of the object clipboard, or of a list, by (dx, dy)
    // design units.
    void SetClipNodePosition(int dx, int dy);
    static void SetListNodePosition(CObList& list, int dx, int dy);

    // ---- end of the frame's services ----

    // Makes the property bar ready for an object (group 0) or a group bar
    // (1 page, 2 general, 3 zoom); 1 when the bar can show it.
    virtual int PreparePropertyBar(int group, CObject* object, int allowRebuild) {
        return ShowPropertyPanel(group, object, allowRebuild);
    }
    // The same for a group bar with the default object of a tool kind (-1
    // none).
    virtual int PreparePropertyBarGroup(int group, int toolKind, int allowRebuild) {
        return ShowPropertyPanelForType(group, toolKind, allowRebuild);
    }
    // The frame's one property bar; null while it has none.
    virtual CPropertyBar* GetPropertyBar() { return m_pPropertyBar; }

    // The view that received the last mouse move takes over the tracking;
    // the one that had it is told first that the mouse left it.
    virtual void SetTrackingView(CDrawingView* view);
    // A view about to go away stops being the tracking view.
    void ForgetTrackingView(const CDrawingView* view);
    // The command of the first usable single-key entry for the target whose
    // one value among modifiers and key is the key; 0 when none.
    UINT FindSingleKeyCommand(int target, UINT key) const;
    // A single key for the frame's own commands: the command is sent to the
    // frame; 1 when an entry took the key. Nothing while a window holds the
    // mouse capture.
    virtual int HandleSingleKey(UINT key);
    // The context menu of a right click: nothing (but the flag cleared)
    // while the next one is suppressed, else the menu for the window.
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    // Builds and shows the context menu for a click in the window at the
    // screen point; the menus themselves are the frame's.
    virtual void ShowContextMenuFor(CWnd* pWnd, CPoint screen);

    int m_bStateInitialised = 0;
    int m_bSettingsLoaded = 0;
    CDrawingView* m_pToolWindowView = nullptr;
    // The empty popup of the first start-up stage, for the context menus.
    CMenu m_menuPopup;
    // A copy of the thread colours of the tool-window view's design, which
    // the colour bar edits; m_pThreadColors is null while there is none.
    COLORREF m_crThreadColors[kThreadColours] = {};
    COLORREF* m_pThreadColors = nullptr;
    // 100 pens, 1 pixel, solid; null before InitThreadPens.
    std::unique_ptr<CPen[]> m_pThreadPens;
    // The colour chosen in the colour bar, -1 none.
    int m_nCurColor = -1;
    // The colour-use list of the active design (filled by its colour scan).
    std::unique_ptr<ColourUsage> m_colorUse;
    // The tablet menu's two-digit thread-colour entry: active flag, digits
    // ('0'..'9', 255 none).
    int m_bColorEntryActive = 0;
    BYTE m_colorEntryDigits[2] = {255, 255};
    // Programs started or served.
    ClientWindowRegistry m_clientWindows;
    // Whether the frame allocated the work buffer (g_mainWorkBuffer).
    int m_bWorkBufferOwned = 0;
    std::vector<CString> m_arrFontFamilies;
    std::vector<CString> m_arrFontLibraries;

    int m_nStitchIndicatorID = kDefaultStitchIndicator;
    int m_nTimeIndicatorID = kDefaultTimeIndicator;
    int m_nObjIndicatorID = kDefaultObjIndicator;
    int m_nObjDetIndicatorID = kDefaultObjDetIndicator;
    int m_nKeyIndicatorID = kDefaultKeyIndicator;
    // 1: coordinates are written fixed-width, blank-padded; 0 compact.
    int m_nCoordIndicatorID = kDefaultCoordIndicator;
    int m_nDocIndicatorID = kDefaultDocIndicator;
    // A tool window open at exit and where it stood (node edit, colour
    // switch, object show/hide, layer).
    struct ToolWindowRecord {
        int bOpen = 0;
        CRect rect{0, 0, 0, 0};
    };
    static constexpr int kToolWindowCount = 4;
    ToolWindowRecord m_toolWindows[kToolWindowCount];
    // The open tool window of a record, null when closed; the tool windows
    // register themselves.
    CWnd* m_pToolWindowWnd[kToolWindowCount] = {};
    // Coordinate labels carry the unit's name.
    int m_bShowUnitName = 0;
    CPropertyBar* m_pPropertyBar = nullptr;
    // The machine toolbar; null while the frame has none.
    CNcMachineBar* m_pMachineBar = nullptr;
    // Set when a view's right-button handling consumed the click: the next
    // context-menu request only clears it.
    int m_bSuppressContextMenu = 0;
    // The current motif of the motif clipboard; a stale marker is cleared.
    class CMotif* GetCurMotifClip();
    // ---- digitizer input (mainframedigitizer.cpp) ----
    // The last tablet position (1) once a digitizer message came; 0 before.
    virtual int GetDigitizerPoint(POINT& out);
    // Restarts the tablet's monitor with a tablet size (0-6) when it runs
    // and the size changed; 1 otherwise.
    virtual int RestartDigitizerMonitor(int tabletSize);
    // Whether the tablet's monitor runs.
    virtual int IsDigitizerMonitorRunning() const;
    // 设置 › 连接/断开数字化仪: stops a running monitor, else starts it on
    // the tablet of the settings.
    void OnConnectDigitizer();
    // Messages 0x402 press, 0x403 release, 0x404 double click and 0x405
    // move with the button word and the position (x low, y high 16 bits):
    // view mouse or key input, a tablet-menu command, or the system pointer.
    LRESULT OnDigitizerMessage(UINT code, WPARAM word, LPARAM position);
    // 0x407: sets the double-click permission when the frame may take one.
    LRESULT OnDigitizerAskDoubleClick(WPARAM wParam, LPARAM lParam);
    // A pending tablet-menu command sent, repeated or forgotten for the
    // message; TRUE when the message ends here.
    BOOL RunPendingCommand(UINT code, uint32_t word);
    // The action a tablet-menu command may take while the view is busy.
    int RestrictMenuAction(int action, CDrawingView* view, UINT command);
    // The state of a menu cell applied to its command (which may change);
    // TRUE when the command is consumed.
    BOOL ApplyMenuCommandState(CDrawingView* view, int state, UINT& command);
    // Moves, presses or types through the desktop's input for a position
    // not meant for the view; TRUE when something was injected or b is 4, 5.
    BOOL DriveSystemPointer(UINT code, int b, int x, int y, CDrawingView* view);
    // Whether the tablet's two-digit colour entry took the command.
    BOOL TakeThreadColourDigit(UINT command);
    // 5083..5094: thread colour 10, 1..9, 100 or the two-digit entry.
    void OnThreadColourCommand(UINT id);
    void OnUpdateThreadColourCommand(CCmdUI* pCmdUI);
    // Sends 0x401 with the number to the colour bar's panel.
    void SendThreadColourNumber(int number);
    void EndThreadColourEntry();
    // The digitizer's state.
    int m_bDigitizerPoint = 0;
    POINT m_ptDigitizer = {0, 0};
    int m_bDigitizerDoubleClick = 0;
    struct PendingTabletCommand {
        int bPending = 0;
        UINT nCommand = 0;
        HWND hTarget = nullptr;
        DWORD dwStart = 0;
        DWORD dwTimeout = 0;  // 0: none
        int nKind = 0;        // 0 sent at the release, 1 at once and while held
    };
    PendingTabletCommand m_tabletCommand;
    // Milliseconds for the pending command's time-out; null: the system's.
    std::function<DWORD()> m_digitizerClock;
    // Where injected input goes; null: the desktop's (XTest).
    stitchora::win::CInputInjector* m_pInputInjector = nullptr;
    // The drawing view that received the last mouse move; null when none.
    CDrawingView* m_pTrackingView = nullptr;
    // The shortcut table's entries, category after category.
    std::vector<ShortcutEntry> m_shortcuts;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Maximised at (0, 0) with the screen's size.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Whether a program still running keeps the frame alive (hidden).
    virtual BOOL IsExternalProgramRunning(long long pid) const;
    // The menu and shortcuts come with LoadFrame; the frame adds its status
    // bar.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Saves the settings, then asks about modified designs; only a close
    // that goes on takes the tool windows and shortcuts down.
    void OnClose() override;
    void OnDestroy() override;

public:
    // Language refresh
    // After a switch of the language catalogue, what is on screen takes the
    // new language: the design windows' menu (menu 129), the frame's own
    // menu, the titles, rulers, attribute bar, status bar, bar titles and
    // tool windows. FALSE when the catalogue in force has no menu 129; then
    // nothing was changed.
    BOOL RefreshLanguage();
    // Repaints the whole status bar, at once with bUpdate.
    void InvalidateStatusBar(BOOL bUpdate);
    // Sets the bars' titles from the strings in force: first 1 when the bars
    // are made, 0 after a language switch.
    virtual void SetBarTitles(int first);
    // Files dropped on the frame open like the open command, one by one;
    // files of no format the program opens are left alone.
    void OnDropFiles(const std::vector<CString>& paths);

private:
    void ReadToolWindowRecords(CProfileAccess& profile);
    void WriteToolWindowRecords(CProfileAccess& profile);
    void ReleaseWorkBuffer();
    void ReleaseScreenBitmap();
    BOOL MakeScreenBitmap(int width, int height);
    // Makes the bitmap asked for by MakeScreenBitmap, if any.
    void MakePendingScreenBitmap();
    // The tool window of a record; null when closed.
    CWnd* ToolWindowOf(int index) const;
    // Moves a tool window to a saved rectangle, brought onto the nearest
    // screen when it lies on none; an empty rectangle leaves it in place.
    void PlaceToolWindow(CWnd* wnd, const CRect& saved);
    // Remakes a record's open window for event 7 (in the new language).
    void RemakeToolWindow(int index);

    CHyStatusBar m_wndStatusBar;
    CProfileAccess* m_pProfile = nullptr;
    std::unique_ptr<CDC> m_pMemDC;
    std::unique_ptr<CBitmap> m_pScreenBitmap;
    CBitmap* m_pOldBitmap = nullptr;
    int m_bScreenBitmapOk = 0;
    CSize m_sizeScreenBitmap{0, 0};
    // The size of the bitmap still to be made; empty when none is.
    CSize m_sizePendingScreenBitmap{0, 0};
    int m_bMenuTracking = 0;
};

// Minutes counted by the minute clock since the last automatic save, and
// the mark that one is running (the options and save-all commands wait).
extern int g_nAutoSaveMinutes;
extern int g_bAutoSaving;

// Where the automatic save writes a design. pathOrTitle is the document's
// path, or its title when it has none; backupFolder is empty unless copies
// go to the back-up folder (mode 1, folder usable); saveTapeAsDesign turns
// machine-embroidery files into design files.
CString AutoSaveTarget(const char* pathOrTitle, const char* backupFolder, int saveTapeAsDesign);
// The target itself, or "name(2).ext", "name(3).ext"... when taken says it
// is already used (another open design or a copy of this round).
CString DistinctAutoSaveTarget(const CString& target, const std::function<bool(const CString&)>& taken);

// The application's main window when it is a CMainFrame; null otherwise, and
// every caller then does nothing.
CMainFrame* GetMainFrame();
