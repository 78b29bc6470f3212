// CHyStatusBar: the main frame's status bar. Up to six owner-drawn panes,
// each showing one kind of information the user picks (date and time,
// coordinates, object information, object details, stitch information,
// lock switches, keyboard state, layer and document). Pane 0 also takes the
// frame's prompts. The layout lives in the profile section "HYSTATUS_BAR".
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/docview.h"
#include "platform/win/menu.h"

class CMainFrame;
class CProfileAccess;
class CStatusTracker;

// Pane kinds; the value is also what the profile stores.
enum StatusPaneKind {
    kPaneNone = 0,
    kPaneTime = 101,
    kPaneCoordinates = 102,
    kPaneObject = 103,
    kPaneObjectDetail = 104,
    kPaneStitch = 160,
    kPaneLock = 179,
    kPaneKeys = 180,
    kPaneDocument = 181,
    kPaneNoneChosen = 191,
};

struct StatusPaneLayout {
    int kind = 0;
    int width = 0;
};

// The first-start layout for a screen cx pixels wide, for the first count
// panes; language 10 (English) widens the stitch and lock panes.
std::vector<StatusPaneLayout> DefaultStatusPaneLayout(int cx, int language, int count);
// Stored widths scaled so that they fill count × b pixels; each ends at
// least 1 and at most maxWidth.
std::vector<int> ScaleStoredPaneWidths(const std::vector<int>& stored, int b, int maxWidth);
// The two widths after the divider between panes of widths a and b moved
// by delta; both stay at least 1 and their sum stays a + b.
void MoveStatusDivider(int a, int b, int delta, int& newA, int& newB);

// A large bar's two lines of a text too wide for its pane: the first line
// ends at a break character ("|", ":", ",", ")", blank, line feed, or an
// "x" between digits) near the estimate, else at the estimate; characters
// are counted whole, never cut. measure gives a text's width in pixels.
// The second line is empty when the text fits.
void SplitStatusPaneText(const CString& text, int paneWidth, const std::function<int(const CString&)>& measure,
                         CString& first, CString& second);

// The texts of the clock, key and lock panes.
struct StatusClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
CString BuildStatusTimeText(int mask, const StatusClockTime& now, long long runningSeconds);
CString BuildStatusKeyText(int mask, bool caps, bool num, bool scroll, bool insert);
CString BuildStatusLockText(int grid, int guide, int object);

class CHyStatusBar : public CStatusBar {
public:
    static constexpr UINT kClockTimer = 1;
    static constexpr UINT kClockPeriodMs = 1000;
    static constexpr const char* kSection = "HYSTATUS_BAR";

    CHyStatusBar();
    ~CHyStatusBar() override;

    void Init(CMainFrame* frame, int maxCount, int wantedCount);
    // 0 when the window or its panes cannot be made.
    int Create(CMainFrame* frame);

    // ---- the frame's forwarders ----
    void SetCoordinateText(const char* text);
    void SetObjectTexts(const char* objectText, const char* detailText);
    void SetStitchText(const char* text);
    void SetLockSwitches(int grid, int guide, int object);
    void RefreshKeyPanes();
    void SetDocumentText(const char* text);
    void GetPaneKindInfo(int index, int& kind, UINT& style, int& width) const;
    int PaneKind(int index) const;
    BOOL IsAbbreviation() const { return m_bAbbreviation; }
    void SetProgressMode(int on);
    void ShowProgressCount(int done, int total);
    // Only in progress mode: the object pane shows "done/limit text"; the
    // shown pane count, 0 outside progress mode.
    int ShowProgressObject(int done, const char* text);
    // What the frame shows in pane 0 during a progress display, so that a
    // repaint draws it again.
    CString m_strProgressText;
    CRect m_rcProgressText{0, 0, 0, 0};
    // The text the pane's kind selects.
    CString PaneKindText(int kind) const;

    // ---- layout ----
    void SetPaneCount(int n);
    void SetPaneKind(int index, int kind);
    void MoveDivider(int d, int delta);
    void RefreshPane(int index);
    void BuildTimeText();
    void BuildKeyText();
    int PaneFromPoint(CPoint point) const;
    // Font height of the bar: doubled for a large bar.
    void ApplySize();
    // Check marks of the context menu for the context pane.
    void CheckContextMenu(CMenu* menu) const;
    // The context-menu commands; TRUE when the command is one of them.
    BOOL HandleContextCommand(UINT id);
    // Panes drawn by the bar; public as the base bar's.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    static constexpr UINT kContextMenu = 141;
    static constexpr UINT kCmdNextLayer = 32962, kCmdPreviousLayer = 32963;
    static constexpr UINT kCmdSnapGrid = 32861, kCmdSnapGuides = 32863, kCmdSnapObjects = 32865;

    // 0 nothing, 1 the outer edge, 2 a divider (index in m_nDivider); with
    // record the drag's start is kept.
    int HitTest(int x, int y, int screen, int record);
    // Sends the view the snap command of the lock word under the point.
    void ToggleLockAt(int x, int y);
    // The snap command of the lock word last drawn under the point; 0 none.
    UINT LockCommandAt(int x, int y) const;

    // Clocks (tests inject both): the local time and the seconds since the
    // frame started.
    std::function<StatusClockTime()> m_fnLocalTime;
    std::function<long long()> m_fnRunningSeconds;
    // The screen width for the first-start layout; 0: the screen's.
    int m_nScreenWidthOverride = 0;

    std::unique_ptr<UINT[]> m_pIndicatorIDs;
    int m_nFirstPaneKind = kPaneCoordinates;
    UINT m_nFirstPaneStyle = 0;
    int m_bHighlightFirstPane = 0;
    int m_bProgressMode = 0;
    int m_nDragMode = 0;
    CMainFrame* m_pFrame = nullptr;
    int m_nFrameWidth = 0;
    int m_nMaxIndicators = 6;
    int m_IndicatorNum = 6;
    int m_nState = 0;
    int m_bTimerOn = 0;
    int m_Place = 1;
    int m_Size = 0;
    int m_bAbbreviation = 0;
    int m_nContextPane = -1;
    CString m_strCoord, m_strTime, m_strObject, m_strObjectDetail, m_strStitch, m_strLock;
    CString m_strKeys, m_strDocument;
    CRect m_rcLockWords[3];
    int m_nDivider = 0;
    CPoint m_ptDragStart{0, 0}, m_ptDragLast{0, 0};
    // The divider line drawn while a divider is dragged (client x, -1 none;
    // top and bottom), and the edge drag's tracker: whether it is shown and
    // its rectangle (screen).
    int m_nLineX = -1, m_nLineTop = 0, m_nLineBottom = 0;
    int m_bTrackerShown = 0;
    CRect m_rcTracker{0, 0, 0, 0};
    // The rectangle an edge drag that has reached the point (client)
    // proposes: the bar's own when the size would not change.
    CRect ProposedTrackerRect(CPoint last) const;
    LOGFONT m_lfBar{};
    CFont m_fontText, m_fontBar;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    void LoadLayoutHeader(CProfileAccess* profile, int& version);
    void SetPane(int index, int kind, int width);
    void StartClock();
    void RefreshPanesOfKind(int kind);
    void WriteLayout();
    void SendViewCommand(UINT id);
    // Lays the lock pane out once more, so that the word rectangles are
    // those of the context pane.
public:
    void MeasureLockWords();

private:
    int FrameWidth() const;
    // The inverted divider line at client x (drawn again, it goes).
    void InvertDividerLine(int x);
    void ShowTracker(const CRect& rc);
    void HideTracker();
    long long m_startSeconds = 0;
    std::unique_ptr<CStatusTracker> m_pTracker;
};
