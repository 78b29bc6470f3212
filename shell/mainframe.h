// CMainFrame: the program's main window as the views reach it through
// AfxGetMainWnd(). It forwards texts to the status bar's panes and asks the
// property bar to show a group or an object. The status bar and the bar's
// rebuilding are the frame's own business: the forwarders here only set
// pane 0 through the frame's message bar and leave the rest to the frame.
#pragma once
#include <vector>

#include "platform/win/docview.h"

class CObject;
class CPropertyBar;
class CDrawingView;
class CNcMachineBar;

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
    static constexpr int kDefaultObjIndicator = 1;
    static constexpr int kDefaultObjDetIndicator = 58;
    static constexpr int kDefaultDocIndicator = 128;

    // Pane 0: the message string; 0 when the frame did not take it.
    virtual LRESULT SendMessageString(const char* text);
    virtual void SetStatusHighlight(int on) {}
    // Whether the status bar has a pane of the coordinate kind.
    virtual BOOL ShowsCoordinates() const { return FALSE; }
    virtual void SetCoordinateText(const char* text) {}
    virtual void SetObjectTexts(const char* objectText, const char* detailText) {}
    virtual void SetStitchText(const char* text) {}
    // The layer/document pane.
    virtual void SetDocumentText(const char* text) {}
    virtual void SetStatusLockSwitches(int grid, int guide, int object) {}
    virtual void RefreshKeyPanes() {}
    virtual BOOL IsStatusAbbreviation() const { return FALSE; }

    // Makes the property bar ready for an object (group 0) or a group bar
    // (1 page, 2 general, 3 zoom); 1 when the bar can show it.
    virtual int PreparePropertyBar(int group, CObject* object, int allowRebuild) { return 1; }
    // The same for a group bar with the default object of a tool kind (-1
    // none).
    virtual int PreparePropertyBarGroup(int group, int toolKind, int allowRebuild) { return 1; }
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
    virtual void ShowContextMenuFor(CWnd* pWnd, CPoint screen) {}

    int m_nStitchIndicatorID = kDefaultStitchIndicator;
    int m_nObjIndicatorID = kDefaultObjIndicator;
    int m_nObjDetIndicatorID = kDefaultObjDetIndicator;
    int m_nDocIndicatorID = kDefaultDocIndicator;
    // 1: coordinates are written fixed-width, blank-padded; 0 compact.
    int m_nCoordIndicatorID = 0;
    // Coordinate labels carry the unit's name.
    int m_bShowUnitName = 0;
    CPropertyBar* m_pPropertyBar = nullptr;
    // The machine toolbar; null while the frame has none.
    CNcMachineBar* m_pMachineBar = nullptr;
    // Set when a view's right-button handling consumed the click: the next
    // context-menu request only clears it.
    int m_bSuppressContextMenu = 0;
    // The drawing view that received the last mouse move; null when none.
    CDrawingView* m_pTrackingView = nullptr;
    // The shortcut table's entries, category after category.
    std::vector<ShortcutEntry> m_shortcuts;

protected:
    // The menu and shortcuts come with LoadFrame; the frame adds its status
    // bar.
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    CStatusBar m_wndStatusBar;
};

// The application's main window when it is a CMainFrame; null otherwise, and
// every caller then does nothing.
CMainFrame* GetMainFrame();
