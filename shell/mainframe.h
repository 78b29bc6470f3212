// CMainFrame: the program's main window as the views reach it through
// AfxGetMainWnd(). It forwards texts to the status bar's panes and asks the
// property bar to show a group or an object. The status bar and the bar's
// rebuilding are the frame's own business: the forwarders here only set
// pane 0 through the frame's message bar and leave the rest to the frame.
#pragma once
#include "platform/win/docview.h"

class CObject;
class CPropertyBar;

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

    int m_nStitchIndicatorID = kDefaultStitchIndicator;
    int m_nObjIndicatorID = kDefaultObjIndicator;
    int m_nObjDetIndicatorID = kDefaultObjDetIndicator;
    int m_nDocIndicatorID = kDefaultDocIndicator;
    // 1: coordinates are written fixed-width, blank-padded; 0 compact.
    int m_nCoordIndicatorID = 0;
    // Coordinate labels carry the unit's name.
    int m_bShowUnitName = 0;
    CPropertyBar* m_pPropertyBar = nullptr;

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
