/*
 * Runs a status bar whose panes each show one kind of text, chosen by the user and kept in the
 * profile. The setters store a text per kind and then refresh the panes of that kind, so a pane
 * switched to a kind later finds its text waiting; DrawItem paints them all. m_nState guards the
 * handlers: 1 while Create builds the window, 2 once the panes are ready, 0 after a failed Create
 * or OnDestroy. Init has to come before Create, which sizes its pane array by the limit set there.
 * Mouse handlers share m_nDragMode (1 the bar's edge, 2 a divider) from button down to button up,
 * and m_nContextPane names the pane that menu commands and double clicks act on.
 */
#include "shell/hystatusbar.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "foundation/commandid.h"
#include "foundation/profileaccess.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/win/windc.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/bars/halftoneband.h"
#include "platform/win/keystate.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/indicatordlgs.h"
#include "shell/keyindicatordlg.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"
#include "view/shaded/viewsimdialogs.h"

#include <QImage>
#include <QLocale>
#include <QString>
#include <QWidget>

namespace {

constexpr int kStrStitch = 3647, kStrRunning = 3673, kStrKeyboard = 3668, kStrCaps = 3669, kStrNum = 3670,
              kStrScroll = 3671, kStrInsert = 3672, kStrGrid = 3674, kStrGuide = 3589, kStrObjects = 3675;

// Seconds on a clock that does not jump when the system time is changed. Its zero point means
// nothing, so just the difference of two readings is of use, as BuildTimeText takes it against
// m_startSeconds.
long long MonotonicSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

StatusClockTime LocalNow() {
    // The C library counts years from 1900 and months from 0, so both are shifted here: 124 and 0
    // become 2024 and 1.
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

CString TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Falls back to Simplified Chinese while there is no application object, so the default layout can
// be computed without one.
int CurrentLanguage() {
    CStitchoraApp* app = GetStitchoraApp();
    return app ? app->GetCurrentLanguage() : kLangSimplifiedChinese;
}

// Appends part with sep between the two. An empty part adds nothing and an empty text gets no
// leading separator, so callers can join optional pieces without checking them.
void Join(CString& text, const CString& part, const char* sep) {
    if (part.IsEmpty()) return;
    if (!text.IsEmpty()) text += sep;
    text += part;
}

}  // namespace

// Shares out the screen width in 800ths, so cx 1600 gives the coordinates pane 672. English takes
// 30 parts from the stitch pane and gives 29 to the lock pane. A count below six keeps the leading
// entries; a count above six still gives six, and the caller fills the rest.
std::vector<StatusPaneLayout> DefaultStatusPaneLayout(int cx, int language, int count) {
    const bool english = language == kLangEnglish;
    const StatusPaneLayout all[6] = {
        {kPaneCoordinates, cx * 336 / 800}, {kPaneObject, cx * 56 / 800},
        {kPaneDocument, cx * 65 / 800},     {kPaneStitch, cx * (english ? 128 : 158) / 800},
        {kPaneLock, cx * (english ? 118 : 89) / 800}, {kPaneTime, cx * 27 / 800},
    };
    return std::vector<StatusPaneLayout>(all, all + std::clamp(count, 0, 6));
}

// Rescales widths saved under another frame width so that their average becomes b, keeping their
// proportions. With b 150, {100, 300} sums to 400, the factor is 2 * 150 / 400 = 0.75 and the
// result is {75, 225}.
std::vector<int> ScaleStoredPaneWidths(const std::vector<int>& stored, int b, int maxWidth) {
    // A hand-edited 0 or a huge width must not break the layout.
    std::vector<int> clamped;
    for (int w : stored) clamped.push_back(std::clamp(w, 1, std::max(1, maxWidth)));
    long long sum = 0;
    for (int w : clamped) sum += w;
    // With b 0 the factor stays 1, since scaling by it would flatten every pane to the minimum of
    // one pixel.
    const double f = (sum > 0 && b > 0) ? double(clamped.size()) * b / double(sum) : 1.0;
    std::vector<int> out;
    // Clamped a second time because scaling can round a narrow pane down to 0 or push a wide one
    // past maxWidth.
    for (int w : clamped) out.push_back(std::clamp(RoundToNearest(w * f), 1, std::max(1, maxWidth)));
    return out;
}

// Shifts the border between two neighbours while their sum stays a + b. A move past either end
// leaves the squeezed pane one pixel wide: a 100, b 50 and delta 60 give 149 and 1.
void MoveStatusDivider(int a, int b, int delta, int& newA, int& newB) {
    if (delta <= -a) {
        newA = 1;
        newB = b + a - 1;
    } else if (delta >= b) {
        newA = a + b - 1;
        newB = 1;
    } else {
        newA = a + delta;
        newB = b - delta;
    }
}

// Splits a text too wide for its pane into two lines, preferably after a separator. Twelve
// characters of 10 pixels, "12.5x30.0 mm", in a pane of 60: the fit ends at index 5, the search
// back finds the x between digits at index 4, and the lines are "12.5x" and "30.0 mm". A text that
// fits is returned whole in first, with second empty.
void SplitStatusPaneText(const CString& text, int paneWidth, const std::function<int(const CString&)>& measure,
                         CString& first, CString& second) {
    first = text;
    second = CString();
    // Cut by code points, not bytes, because a cut inside a multi-byte UTF-8 character would leave
    // both lines with broken text.
    const std::u32string chars = QString::fromUtf8(text.c_str()).toStdU32String();
    const int n = int(chars.size());
    auto prefix = [&](int count) {
        return CString(QString::fromStdU32String(chars.substr(0, size_t(std::max(0, count)))).toUtf8().constData());
    };
    const int w = measure(text);
    // A single character cannot be split, and a measured width of 0 must not reach the division
    // below.
    if (n < 2 || w <= paneWidth || w <= 0) return;
    // First guess from the average character width, one character generous; the loop below then
    // measures real prefixes and steps back until one fits.
    int k = std::min(int((long long)n * paneWidth / w) + 1, n - 1);
    // Neither the fit nor the search for a separator goes below a third of the text, so a very
    // narrow pane gets an overlong first line instead of a nearly empty one.
    const int m = n / 3;
    while (k >= m && measure(prefix(k + 1)) > paneWidth) --k;
    if (k < 0) k = 0;
    int brk = -1;
    auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    for (int j = k; k >= m && j >= m && brk < 0; --j) {
        const char32_t c = chars[size_t(j)];
        if (c == U'\n' || c == U' ' || c == U')' || c == U',' || c == U':' || c == U'|')
            brk = j;
        else if (c == U'x' && j > 0 && j + 1 < n && isDigit(chars[size_t(j - 1)]) && isDigit(chars[size_t(j + 1)]))
            brk = j;
    }
    // No separator in range: cut at the last character that fitted, even inside a word.
    if (brk < 0) brk = k;
    // The separator stays at the end of the first line; spaces after it are dropped so that the
    // second line starts flush left.
    first = prefix(brk + 1);
    std::u32string rest = chars.substr(size_t(brk + 1));
    while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
    second = CString(QString::fromStdU32String(rest).toUtf8().constData());
}

// Puts together the date, the time of day and the running time as the mask selects them. Bits 1,
// 2, 4 are year, month, day; 8, 16, 32 hour, minute, second; 64 the AM/PM mark; 128, 256, 512 the
// hours, minutes and seconds since the start; 1024 a label before those. Parts left out leave no
// stray separators.
CString BuildStatusTimeText(int mask, const StatusClockTime& now, long long runningSeconds) {
    CString date;
    if (mask & 1) Join(date, CString(std::to_string(now.year).c_str()), "-");
    if (mask & 2) Join(date, CString(std::to_string(now.month).c_str()), "-");
    if (mask & 4) Join(date, CString(std::to_string(now.day).c_str()), "-");
    // Time of day in the 12-hour picture "hh':'mm':'ss tt".
    CString clock;
    // On the 12-hour clock both 0 and 12 read 12, and 13 reads 01.
    if (mask & 8) Join(clock, TwoDigits(now.hour % 12 == 0 ? 12 : now.hour % 12), ":");
    if (mask & 16) Join(clock, TwoDigits(now.minute), ":");
    if (mask & 32) Join(clock, TwoDigits(now.second), ":");
    if (mask & 64) {
        const QLocale loc = QLocale::system();
        Join(clock, CString((now.hour < 12 ? loc.amText() : loc.pmText()).toUtf8().constData()), " ");
    }
    CString running;
    if (mask & (128 | 256 | 512)) {
        const long long s = std::max(0LL, runningSeconds);
        // Hours are not wrapped at 24. 3725 seconds give 1, 2 and 5, shown as 01:02:05 when all
        // three bits are set.
        const int parts[3] = {int(s / 3600), int(s % 3600 / 60), int(s % 60)};
        CString digits;
        for (int i = 0; i < 3; ++i)
            if (mask & (128 << i)) Join(digits, TwoDigits(parts[i]), ":");
        // The label appears just together with a running part; bit 1024 alone gives nothing.
        if (mask & 1024) running = LoadResString(kStrRunning, 0) + " ";
        running += digits;
    }
    CString text;
    Join(text, date, " ");
    Join(text, clock, " ");
    Join(text, running, " ");
    return text;
}

// Bit 1 asks for the leading label; bits 2, 4, 8 and 16 admit the four keys, each listed just
// while it is toggled on. With no key on, the label stands alone.
CString BuildStatusKeyText(int mask, bool caps, bool num, bool scroll, bool insert) {
    CString text;
    if (mask & 1) text = LoadResString(kStrKeyboard, 0) + ": ";
    CString items;
    if ((mask & 2) && caps) Join(items, LoadResString(kStrCaps, 0), "|");
    if ((mask & 4) && num) Join(items, LoadResString(kStrNum, 0), "|");
    if ((mask & 8) && scroll) Join(items, LoadResString(kStrScroll, 0), "|");
    if ((mask & 16) && insert) Join(items, LoadResString(kStrInsert, 0), "|");
    return text + items;
}

// Lists just the switches that are on. DrawItem searches this text for each word to decide between
// dark and grey, so both have to load the words from the same resource strings.
CString BuildStatusLockText(int grid, int guide, int object) {
    CString words;
    if (grid) Join(words, LoadResString(kStrGrid, 0), "|");
    if (guide) Join(words, LoadResString(kStrGuide, 0), "|");
    if (object) Join(words, LoadResString(kStrObjects, 0), "|");
    return CString("锁定: ") + words;
}

// ---------------------------------------------------------------- the bar

CHyStatusBar::CHyStatusBar() {
    m_strCoord = "(0,0)";
    m_strStitch = LoadResString(kStrStitch, 0) + ": 0/0";
}

CHyStatusBar::~CHyStatusBar() = default;

// ---------------------------------------------------------------- the edge tracker

// The two outlines of the edge drag's rectangle, shrunk by 1 and by 2
// pixels: a program cannot draw over the whole screen here, so four thin
// windows over everything show the band they make.
class CStatusTracker {
public:
    void Show(const CRect& rc) {
        // The bands lie between 1 and 3 pixels inside rc; at the corners they overlap.
        const CRect in(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        const CRect bands[4] = {{in.left, in.top, in.right, in.top + 2},
                                {in.left, in.bottom - 2, in.right, in.bottom},
                                {in.left, in.top, in.left + 2, in.bottom},
                                {in.right - 2, in.top, in.right, in.bottom}};
        for (int i = 0; i < 4; ++i) m_bands[i].ShowAt(bands[i]);
    }
    void Hide() {
        for (CHalftoneBand& b : m_bands) b.Hide();
    }

private:
    CHalftoneBand m_bands[4];
};

// The windows are made at the first drag and then kept. The rectangle is remembered so that
// OnMouseMove can leave an unchanged outline alone.
void CHyStatusBar::ShowTracker(const CRect& rc) {
    if (!m_pTracker) m_pTracker = std::make_unique<CStatusTracker>();
    m_pTracker->Show(rc);
    m_rcTracker = rc;
    m_bTrackerShown = 1;
}

void CHyStatusBar::HideTracker() {
    if (m_pTracker) m_pTracker->Hide();
    m_bTrackerShown = 0;
    m_rcTracker = CRect(0, 0, 0, 0);
}

// The rectangle the bar would take if the button were released at last: doubled when a small bar
// is pulled away from its screen edge, halved when a large one is pushed towards it. A small
// bottom bar from 700 to 720 dragged up gives a top of 2 * 700 - 720 = 680. Other directions leave
// it unchanged. OnLButtonUp decides by the same four cases, so the two must be changed together.
CRect CHyStatusBar::ProposedTrackerRect(CPoint last) const {
    CRect rc;
    GetWindowRect(&rc);
    const int T = rc.top, B = rc.bottom;
    const bool up = last.y < m_ptDragStart.y, down = last.y > m_ptDragStart.y;
    if (m_Size == 0 && m_Place == 1 && up) rc.top = 2 * T - B;
    else if (m_Size == 0 && m_Place == 0 && down) rc.bottom = 2 * B - T;
    else if (m_Size == 1 && m_Place == 1 && down) rc.top = B - (B - T) / 2;
    else if (m_Size == 1 && m_Place == 0 && up) rc.bottom = T + (B - T) / 2;
    return rc;
}

// Inverts the pixels of a vertical line, so a second call at the same x erases it. Callers keep
// the drawn position in m_nLineX and must call once more with it before drawing elsewhere.
void CHyStatusBar::InvertDividerLine(int x) {
    CClientDC dc(this);
    const int old = dc.SetROP2(R2_NOT);
    dc.MoveTo(x, m_nLineTop);
    dc.LineTo(x, m_nLineBottom);
    dc.SetROP2(old);
}

BOOL CHyStatusBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // A running drag keeps its cursor even when the pointer has left the edge or divider.
    // Otherwise the hit test is made without recording, so that hovering does not touch the drag's
    // start point.
    int mode = m_nDragMode;
    if (!mode && m_nState == 2) {
        CPoint p;
        GetCursorPos(&p);
        mode = HitTest(p.x, p.y, 1, 0);
    }
    if (mode == 1 || mode == 2) {
        SetCursor(LoadStandardCursor(mode == 1 ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    return CStatusBar::OnSetCursor(pWnd, nHitTest, message);
}

void CHyStatusBar::Init(CMainFrame* frame, int maxCount, int wantedCount) {
    m_pFrame = frame;
    m_nMaxIndicators = std::max(1, maxCount);
    // A wanted count outside 1 to the limit selects the limit itself.
    m_IndicatorNum = (wantedCount > 0 && wantedCount <= m_nMaxIndicators) ? wantedCount : m_nMaxIndicators;
}

// Answers 0 without a frame window; OnSize takes that as nothing to scale by.
int CHyStatusBar::FrameWidth() const {
    if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return 0;
    CRect rc;
    m_pFrame->GetWindowRect(&rc);
    return rc.Width();
}

// Reads the count, place and size of a stored layout, with the current values as defaults. A
// missing version key reads as 0 and takes the same path, except that the abbreviation switch is
// read for version 1 alone. An unknown version changes nothing.
void CHyStatusBar::LoadLayoutHeader(CProfileAccess* profile, int& version) {
    version = 0;
    if (!profile) return;
    version = profile->GetProfileIntText(kSection, "nVersion", 0);
    const int before = m_IndicatorNum;
    if (version == 0 || version == 1) {
        m_IndicatorNum = profile->GetProfileIntText(kSection, "m_IndicatorNum", m_IndicatorNum);
        m_Place = profile->GetProfileIntText(kSection, "m_Place", m_Place) ? 1 : 0;
        m_Size = profile->GetProfileIntText(kSection, "m_Size", m_Size) ? 1 : 0;
        if (version == 1) m_bAbbreviation = profile->GetProfileIntText(kSection, "m_bAbbreviation", m_bAbbreviation) ? 1 : 0;
    }
    // A stored count out of range falls back to the one from Init; Create divides by the count and
    // fills an array of m_nMaxIndicators entries.
    if (m_IndicatorNum < 1 || m_IndicatorNum > m_nMaxIndicators) m_IndicatorNum = before;
}

// The one place that stores a pane's kind. Pane 0 keeps id 0 and has its kind in m_nFirstPaneKind,
// while the others carry the kind as their item id, so PaneKind has to read it back the same way.
// Owner drawing is what brings each pane to DrawItem.
void CHyStatusBar::SetPane(int index, int kind, int width) {
    if (index == 0) {
        m_nFirstPaneKind = kind;
        SetPaneInfo(0, 0, m_nFirstPaneStyle | SBPS_OWNERDRAW, width);
    } else {
        SetPaneInfo(index, UINT(kind), SBPS_OWNERDRAW, width);
    }
    // The timer is started with the first clock pane; further calls find it running.
    if (kind == kPaneTime) StartClock();
}

void CHyStatusBar::StartClock() {
    if (m_bTimerOn || !GetSafeHwnd()) return;
    SetTimer(kClockTimer, kClockPeriodMs);
    m_bTimerOn = 1;
}

int CHyStatusBar::Create(CMainFrame* frame) {
    if (frame) m_pFrame = frame;
    m_pIndicatorIDs = std::make_unique<UINT[]>(size_t(m_nMaxIndicators));
    // The window may be sized while it is being created; state 1 makes OnSize and the refreshes
    // wait until the panes exist.
    m_nState = 1;
    m_startSeconds = MonotonicSeconds();
    CProfileAccess* profile = m_pFrame ? m_pFrame->GetProfile() : nullptr;
    int version = 0;
    // Comes before SetIndicators because it may change the number of panes.
    LoadLayoutHeader(profile, version);
    if (!CStatusBar::Create(m_pFrame, WS_CHILD | WS_VISIBLE) ||
        !SetIndicators(m_pIndicatorIDs.get(), m_IndicatorNum)) {
        m_nState = 0;
        return 0;
    }
    // The plain style is remembered without the owner-draw bit, which SetPane adds;
    // GetPaneKindInfo reports this one for pane 0.
    m_nFirstPaneStyle = GetPaneStyle(0) & ~SBPS_OWNERDRAW;
    const int W = FrameWidth();
    // An even share of the frame, less 36 pixels for the bar and 6 per pane: a frame of 1236 with
    // six panes gives 1200 / 6 - 6 = 194.
    const int b = std::max(0, (W - 36) / m_IndicatorNum - 6);
    m_nFrameWidth = W;

    std::vector<int> kinds(size_t(m_IndicatorNum), 0), widths(size_t(m_IndicatorNum), b);
    bool stored = false;
    if (profile) {
        for (int i = 0; i < m_IndicatorNum; ++i) {
            const CString kindKey = IndexedKey("IndicatorID[%d]", i), widthKey = IndexedKey("IndicatorWidth[%d]", i);
            // Without a version key, one kind or width found in the profile is enough to count as
            // a stored layout; -1 marks a missing key.
            if (version == 0) {
                if (profile->GetProfileIntText(kSection, kindKey, -1) >= 0 ||
                    profile->GetProfileIntText(kSection, widthKey, -1) >= 0)
                    stored = true;
            }
            kinds[size_t(i)] = profile->GetProfileIntText(kSection, kindKey, 0);
            widths[size_t(i)] = profile->GetProfileIntText(kSection, widthKey, b);
            // For a version above 1, some pane must have a kind other than 0; version 1 counts as
            // stored in any case, even with every pane empty.
            if (version != 0 && kinds[size_t(i)] != 0) stored = true;
        }
        if (version == 1) stored = true;
    }
    if (stored) {
        widths = ScaleStoredPaneWidths(widths, b, std::max(1, W));
        for (int i = 0; i < m_IndicatorNum; ++i) SetPane(i, kinds[size_t(i)], widths[size_t(i)]);
    } else {
        // Every pane first gets an even width and, apart from pane 0, no kind. The default layout
        // then overwrites up to six of them, so panes beyond the sixth stay empty.
        for (int i = 0; i < m_IndicatorNum; ++i) SetPane(i, i == 0 ? kPaneCoordinates : 0, b);
        const int cx = m_nScreenWidthOverride > 0 ? m_nScreenWidthOverride : GetSystemMetrics(SM_CXSCREEN);
        const auto layout = DefaultStatusPaneLayout(cx, CurrentLanguage(), m_IndicatorNum);
        for (size_t i = 0; i < layout.size(); ++i) SetPane(int(i), layout[i].kind, layout[i].width);
    }
    // Has to be set before the calls below, since RefreshPane and ApplySize do nothing in another
    // state.
    m_nState = 2;
    BuildTimeText();
    m_strLock = "锁定: ";
    BuildKeyText();
    for (int i = 0; i < GetCount(); ++i) RefreshPane(i);
    // Bold, of the bar's normal height; the bar's own font sets its height.
    m_lfBar = LOGFONT{};
    m_lfBar.lfHeight = -12;
    m_lfBar.lfWeight = 700;
    m_fontText.CreateFontIndirect(&m_lfBar);
    ApplySize();
    if (m_Place == 0) HandleContextCommand(32805);  // to the top
    return 1;
}

// Answers -1 for an index outside the bar, so the -1 of PaneFromPoint can be passed straight in
// and matches no kind.
int CHyStatusBar::PaneKind(int index) const {
    if (index < 0 || index >= GetCount()) return -1;
    return index == 0 ? m_nFirstPaneKind : int(GetItemID(index));
}

// Reads a pane as the bar stores it and, for pane 0, puts in the kind and the plain style kept
// outside the bar. The index is not checked here.
void CHyStatusBar::GetPaneKindInfo(int index, int& kind, UINT& style, int& width) const {
    UINT id = 0;
    GetPaneInfo(index, id, style, width);
    kind = int(id);
    if (index == 0) {
        kind = m_nFirstPaneKind;
        style = m_nFirstPaneStyle;
    }
}

// Kinds without a text, such as an empty pane, give an empty string.
CString CHyStatusBar::PaneKindText(int kind) const {
    switch (kind) {
    case kPaneTime: return m_strTime;
    case kPaneCoordinates: return m_strCoord;
    case kPaneObject: return m_strObject;
    case kPaneObjectDetail: return m_strObjectDetail;
    case kPaneStitch: return m_strStitch;
    case kPaneLock: return m_strLock;
    case kPaneKeys: return m_strKeys;
    case kPaneDocument: return m_strDocument;
    default: return CString();
    }
}

// Copies the stored text of the pane's kind into the pane. Pane 0 is skipped while the view's
// prompt lock is set, and DrawItem paints that pane from its pane text, so the prompt stays
// visible.
void CHyStatusBar::RefreshPane(int index) {
    if (m_nState != 2 || index < 0 || index >= GetCount()) return;
    if (index == 0 && m_pFrame) {
        // A prompt of the view stays while the view holds it.
        if (CDrawingView* view = m_pFrame->GetActiveDrawingView(); view && view->Status().m_nPromptLock) return;
    }
    SetPaneText(index, PaneKindText(PaneKind(index)), TRUE);
}

// Goes through all panes because the user may give several of them the same kind.
void CHyStatusBar::RefreshPanesOfKind(int kind) {
    for (int i = 0; i < GetCount(); ++i)
        if (PaneKind(i) == kind) RefreshPane(i);
}

// Null clears the text, as in the other text setters. The string is stored even when no pane shows
// coordinates at the moment.
void CHyStatusBar::SetCoordinateText(const char* text) {
    m_strCoord = text ? text : "";
    RefreshPanesOfKind(kPaneCoordinates);
}

void CHyStatusBar::SetObjectTexts(const char* objectText, const char* detailText) {
    m_strObject = objectText ? objectText : "";
    m_strObjectDetail = detailText ? detailText : "";
    RefreshPanesOfKind(kPaneObject);
    RefreshPanesOfKind(kPaneObjectDetail);
}

void CHyStatusBar::SetStitchText(const char* text) {
    m_strStitch = text ? text : "";
    RefreshPanesOfKind(kPaneStitch);
}

void CHyStatusBar::SetLockSwitches(int grid, int guide, int object) {
    m_strLock = BuildStatusLockText(grid, guide, object);
    RefreshPanesOfKind(kPaneLock);
}

void CHyStatusBar::RefreshKeyPanes() {
    BuildKeyText();
    RefreshPanesOfKind(kPaneKeys);
}

void CHyStatusBar::SetDocumentText(const char* text) {
    m_strDocument = text ? text : "";
    RefreshPanesOfKind(kPaneDocument);
}

namespace {
// Kept for the whole process: what the panes showed before the progress.
CString g_savedStitchText, g_savedObjectText;
}  // namespace

// Switching on saves the stitch and object texts, switching off puts them back, so calls have to
// come in pairs: a second "on" in between would save the progress counts instead. Texts set by
// others during the progress are replaced at its end.
void CHyStatusBar::SetProgressMode(int on) {
    if (on) {
        m_bProgressMode = 1;
        g_savedStitchText = m_strStitch;
        g_savedObjectText = m_strObject;
        return;
    }
    m_bProgressMode = 0;
    m_strStitch = g_savedStitchText;
    m_strObject = g_savedObjectText;
    RefreshPanesOfKind(kPaneStitch);
    RefreshPanesOfKind(kPaneObject);
}

// Ignored outside the progress mode, where the count would overwrite a text that nothing restores.
void CHyStatusBar::ShowProgressCount(int done, int total) {
    if (!m_bProgressMode) return;
    m_strStitch.Format("%d/%d", done, total);
    RefreshPanesOfKind(kPaneStitch);
}

// The total comes from g_nProgressStepLimit, so done 3 of 10 with the text "abc" shows "3/10 abc".
// Answers the number of panes, or 0 outside the progress mode.
int CHyStatusBar::ShowProgressObject(int done, const char* text) {
    if (!m_bProgressMode) return 0;
    m_strObject.Format("%d/%d", done, g_nProgressStepLimit);
    m_strObject += " ";
    m_strObject += text ? text : "";
    RefreshPanesOfKind(kPaneObject);
    return GetCount();
}

// Builds the text but repaints nothing; callers refresh the clock panes afterwards. Either time
// source can be replaced by a function member; without one the system clocks are read.
void CHyStatusBar::BuildTimeText() {
    const int mask = m_pFrame ? m_pFrame->m_nTimeIndicatorID : CMainFrame::kDefaultTimeIndicator;
    const StatusClockTime now = m_fnLocalTime ? m_fnLocalTime() : LocalNow();
    const long long running = m_fnRunningSeconds ? m_fnRunningSeconds() : MonotonicSeconds() - m_startSeconds;
    m_strTime = BuildStatusTimeText(mask, now, running);
}

void CHyStatusBar::BuildKeyText() {
    const int mask = m_pFrame ? m_pFrame->m_nKeyIndicatorID : CMainFrame::kDefaultKeyIndicator;
    // The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is
    // held down.
    m_strKeys = BuildStatusKeyText(mask, GetKeyState(VK_CAPITAL) & 1, GetKeyState(VK_NUMLOCK) & 1,
                                   GetKeyState(VK_SCROLL) & 1, GetKeyState(VK_INSERT) & 1);
}

// Changes what a pane shows and keeps its width. The clock text is built anew, since the stored
// one may date from the last timer tick.
void CHyStatusBar::SetPaneKind(int index, int kind) {
    if (m_nState != 2 || index < 0 || index >= GetCount()) return;
    UINT id = 0, style = 0;
    int width = 0;
    GetPaneInfo(index, id, style, width);
    SetPane(index, kind, width);
    if (kind == kPaneTime) BuildTimeText();
    RefreshPane(index);
}

// Rebuilds the bar with n panes of even width. Panes that remain keep their kinds and added ones
// start empty; asking for the present count returns early and so leaves adjusted widths alone.
void CHyStatusBar::SetPaneCount(int n) {
    if (m_nState != 2 || n < 1 || n == m_IndicatorNum || n > m_nMaxIndicators) return;
    std::vector<int> kinds;
    // Read before SetIndicators, because the kinds of the panes after the first exist only as item
    // ids, which that call replaces.
    for (int i = 0; i < GetCount(); ++i) kinds.push_back(PaneKind(i));
    std::fill(m_pIndicatorIDs.get(), m_pIndicatorIDs.get() + m_nMaxIndicators, 0u);
    const int w = std::max(0, (FrameWidth() - 36) / n - 6);
    if (!SetIndicators(m_pIndicatorIDs.get(), n)) return;
    for (int i = 0; i < n; ++i) SetPane(i, i < int(kinds.size()) ? kinds[size_t(i)] : 0, w);
    // Stored only after SetIndicators succeeded, so a refusal leaves the old count in force.
    m_IndicatorNum = n;
    for (int i = 0; i < n; ++i) RefreshPane(i);
}

// Divider d stands between panes d - 1 and d, hence it starts at 1. The two widths change against
// each other and the other panes stay where they are.
void CHyStatusBar::MoveDivider(int d, int delta) {
    if (m_nState != 2 || d < 1 || d >= GetCount()) return;
    UINT id = 0, style = 0;
    int a = 0, b = 0;
    GetPaneInfo(d - 1, id, style, a);
    GetPaneInfo(d, id, style, b);
    int na = a, nb = b;
    MoveStatusDivider(a, b, delta, na, nb);
    SetPane(d - 1, PaneKind(d - 1), na);
    SetPane(d, PaneKind(d), nb);
    RefreshPane(d - 1);
    RefreshPane(d);
}

// Takes client coordinates; a point in the gap between two panes belongs to neither and gives -1.
int CHyStatusBar::PaneFromPoint(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(point)) return i;
    }
    return -1;
}

// Saves the layout as version 1, which Create takes as stored without further tests. Widths go out
// in pixels as they are, and ScaleStoredPaneWidths fits them to the frame at the next start.
// Outside state 2 nothing is written, so a failed Create does not replace the stored layout.
void CHyStatusBar::WriteLayout() {
    CProfileAccess* profile = m_pFrame ? m_pFrame->GetProfile() : nullptr;
    if (m_nState != 2 || !profile) return;
    profile->WriteProfileIntText(kSection, "nVersion", 1);
    profile->WriteProfileIntText(kSection, "m_IndicatorNum", m_IndicatorNum);
    profile->WriteProfileIntText(kSection, "m_Place", m_Place);
    profile->WriteProfileIntText(kSection, "m_Size", m_Size);
    profile->WriteProfileIntText(kSection, "m_bAbbreviation", m_bAbbreviation);
    for (int i = 0; i < GetCount(); ++i) {
        int kind = 0, width = 0;
        UINT style = 0;
        GetPaneKindInfo(i, kind, style, width);
        profile->WriteProfileIntText(kSection, IndexedKey("IndicatorID[%d]", i), kind);
        profile->WriteProfileIntText(kSection, IndexedKey("IndicatorWidth[%d]", i), width);
    }
}

void CHyStatusBar::OnDestroy() {
    // Has to come first: it needs state 2 and the panes of the window that is still there.
    WriteLayout();
    m_nState = 0;
    CStatusBar::OnDestroy();
}

void CHyStatusBar::OnTimer(UINT_PTR nIDEvent) {
    // Only the main window's bar keeps the clock going.
    if (nIDEvent == kClockTimer && m_nState == 2 && m_pFrame && AfxGetMainWnd() == m_pFrame) {
        BuildTimeText();
        RefreshPanesOfKind(kPaneTime);
    }
    CStatusBar::OnTimer(nIDEvent);
}

// Scales the panes with the frame's width, not the bar's cx: a pane of 200 in a frame going from
// 1000 to 1500 becomes 300. The product is taken in 64 bits and the quotient rounded down.
void CHyStatusBar::OnSize(UINT nType, int cx, int cy) {
    CStatusBar::OnSize(nType, cx, cy);
    if (m_nState != 2 || m_nFrameWidth <= 0) return;
    const int F = FrameWidth();
    if (F <= 0 || F == m_nFrameWidth) return;
    for (int i = 0; i < GetCount(); ++i) {
        UINT id = 0, style = 0;
        int width = 0;
        GetPaneInfo(i, id, style, width);
        SetPane(i, PaneKind(i), int((long long)F * width / m_nFrameWidth));
        RefreshPane(i);
    }
    // Kept as the base of the next scaling; an unchanged or zero width returned earlier, so a
    // change of height alone leaves the widths untouched.
    m_nFrameWidth = F;
}

// Opens the settings of the pane under the pointer, or acts on it at once. With Ctrl held nothing
// of this happens, because OnLButtonDown uses Ctrl on the document pane to step to the next layer.
void CHyStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    if (!(nFlags & MK_CONTROL) && !ctrl) {
        m_nContextPane = PaneFromPoint(point);
        switch (PaneKind(m_nContextPane)) {
        case kPaneCoordinates:
            if (m_pFrame) m_pFrame->m_nCoordIndicatorID = m_pFrame->m_nCoordIndicatorID ? 0 : 1;
            break;
        case kPaneKeys: {
            CKeyIndicatorDlg dlg(m_pFrame);
            if (dlg.DoModal() == IDOK) {
                BuildKeyText();
                RefreshPanesOfKind(kPaneKeys);
            }
            break;
        }
        case kPaneTime: {
            CTimeIndicatorDlg dlg(m_pFrame);
            if (dlg.DoModal() == IDOK) {
                // Every clock pane shows the one text.
                BuildTimeText();
                RefreshPanesOfKind(kPaneTime);
            }
            break;
        }
        case kPaneObject:
        case kPaneObjectDetail: {
            std::unique_ptr<CDialog> dlg;
            if (PaneKind(m_nContextPane) == kPaneObject)
                dlg = std::make_unique<CObjIndicatorDlg>(m_pFrame);
            else
                dlg = std::make_unique<CObjDetailIndicatorDlg>(m_pFrame);
            if (dlg->DoModal() == IDOK) {
                // The texts follow the new switches at once, not only at the
                // next change of the current object.
                if (CDrawingView* view = m_pFrame ? m_pFrame->GetActiveDrawingView() : nullptr)
                    view->Status().UpdateObjectInfoPane();
                RefreshPane(m_nContextPane);
            }
            break;
        }
        case kPaneDocument: {
            CDocIndicatorDlg dlg(m_pFrame);
            if (dlg.DoModal() == IDOK) {
                if (CDrawingView* view = m_pFrame ? m_pFrame->GetActiveDrawingView() : nullptr)
                    view->Status().UpdateLayerInfoPane();
                RefreshPane(m_nContextPane);
            }
            break;
        }
        case kPaneLock:
            if (m_pFrame && m_pFrame->GetActiveDrawingView()) {
                // Measured now, because the word rectangles are recorded just for the context
                // pane, which the line above the switch has only now chosen.
                MeasureLockWords();
                ToggleLockAt(point.x, point.y);
            }
            break;
        case kPaneStitch:
            if (m_pFrame) {
                RunStitchPaneDoubleClick(*m_pFrame);
                RefreshPane(m_nContextPane);
            }
            break;
        default: break;
        }
    }
    CStatusBar::OnLButtonDblClk(nFlags, point);
}

void CHyStatusBar::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (m_nState != 2 || !dis || !dis->hDC) return;
    int index = -1;
    // The pane is found by its rectangle, as its item id is the kind and several panes may share
    // one.
    for (int i = 0; i < GetCount() && index < 0; ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc == CRect(dis->rcItem)) index = i;
    }
    if (index < 0) return;
    CDC* dc = dis->hDC;
    const CRect rc(dis->rcItem);
    if (index == 0 && m_bProgressMode) {
        // The frame's progress text; the progress bar is a child window.
        dc->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        if (m_strProgressText.IsEmpty()) return;
        CFont font;
        CFont* old = nullptr;
        if (CStitchoraApp* app = GetStitchoraApp(); app && app->CreateAppFont(font, 3, 12)) old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        CRect tr = m_rcProgressText;
        dc->DrawText(m_strProgressText, &tr, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        // The font is local to this block, so the old one must be selected again before it is
        // destroyed.
        if (old) dc->SelectObject(old);
        return;
    }
    // Every pane text is drawn in the bold text font of the normal height,
    // in a large bar too; the device context gets its font and colours back.
    const CSaveDCGuard saved(dc);
    if (m_fontText.IsValid()) dc->SelectObject(&m_fontText);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_WINDOWTEXT);
    dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc->SetBkMode(TRANSPARENT);
    const int kind = PaneKind(index);
    if (kind == kPaneLock) {
        // Each word dark when its switch is on, grey when off.
        const CString words[3] = {LoadResString(kStrGrid, 0), LoadResString(kStrGuide, 0),
                                  LoadResString(kStrObjects, 0)};
        int x = rc.left;
        for (int i = 0; i < 3; ++i) {
            // The bar sign is drawn and measured with its word, so a click on it counts for the
            // word to its left.
            const CString shown = i < 2 ? words[i] + "|" : words[i];
            const CSize extent = dc->GetTextExtent(shown);
            CRect word(x, rc.top, x + extent.cx, rc.bottom);
            // A large bar takes the last word that does not fit onto its
            // second line.
            if (i == 2 && m_Size == 1 && x + extent.cx > rc.right) {
                const int middle = (rc.top + rc.bottom) / 2;
                word = CRect(rc.left, middle, rc.left + extent.cx, rc.bottom + extent.cy);
            }
            // m_strLock holds only the words that are switched on, so finding the word means its
            // switch is on.
            dc->SetTextColor(m_strLock.Find(words[i]) >= 0 ? text : grey);
            dc->TextOut(word.left, word.top, shown);
            // LockCommandAt tests clicks against these rectangles; drawing another lock pane must
            // not overwrite them.
            if (index == m_nContextPane) m_rcLockWords[i] = word;
            x += extent.cx;
        }
        return;
    }
    const CString s = PaneKindText(kind);
    if (index == 0 && m_bHighlightFirstPane) {
        // The highlight lasts for one painting: the flag is cleared here and the next draw is
        // normal again.
        m_bHighlightFirstPane = 0;
        dc->FillSolidRect(&rc, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(RGB(255, 255, 255));
    } else {
        dc->SetTextColor((GetPaneStyle(index) & SBPS_DISABLED) ? grey : text);
    }
    // Pane 0 shows its pane text instead of the text of its kind, since a prompt of the view may
    // stand there.
    const CString shown = index == 0 ? GetPaneText(0) : s;
    if (m_Size == 0) {
        dc->TextOut(rc.left, rc.top, shown);
        return;
    }
    CString first, second;
    // Measured through the same context that draws, so the bold font selected above decides where
    // the text breaks.
    SplitStatusPaneText(shown, rc.Width(), [dc](const CString& t) { return int(dc->GetTextExtent(t).cx); }, first,
                        second);
    dc->TextOut(rc.left, rc.top, first);
    if (!second.IsEmpty()) dc->TextOut(rc.left, (rc.top + rc.bottom) / 2, second);
}

// Gives the bar a font of single or double height, -12 or -24, from which the bar takes its own
// height; the pane texts keep m_fontText. When the height already fits, nothing is rebuilt, so
// repeated calls cost little.
void CHyStatusBar::ApplySize() {
    if (m_nState != 2) return;
    LOGFONT lf = m_lfBar;
    lf.lfHeight = m_Size == 1 ? m_lfBar.lfHeight * 2 : m_lfBar.lfHeight;
    if (m_fontBar.IsValid() && m_fontBar.LogFont().lfHeight == lf.lfHeight) return;
    m_fontBar.DeleteObject();
    m_fontBar.CreateFontIndirect(&lf);
    SetFont(&m_fontBar, TRUE);
}

namespace {
// Links a menu command to a pane kind. The menu's check marks and the command handler both read
// this table, so a new kind needs just one entry here.
struct KindCommand {
    UINT id;
    int kind;
};
constexpr KindCommand kKindCommands[] = {
    {CommandNumber(CommandId::StatusPaneNone), kPaneNoneChosen},
    {CommandNumber(CommandId::StatusPaneTime), kPaneTime},
    {CommandNumber(CommandId::StatusPaneKeys), kPaneKeys},
    {CommandNumber(CommandId::StatusPaneCoordinates), kPaneCoordinates},
    {CommandNumber(CommandId::StatusPaneLock), kPaneLock},
    {CommandNumber(CommandId::StatusPaneObject), kPaneObject},
    {CommandNumber(CommandId::StatusPaneObjectDetail), kPaneObjectDetail},
    {CommandNumber(CommandId::StatusPaneStitch), kPaneStitch},
    {CommandNumber(CommandId::StatusPaneDocument), kPaneDocument},
};
// The commands from two to six panes have to be numbered in sequence, because the pane count is
// computed from the distance to the first.
constexpr UINT kCmdLarge = CommandNumber(CommandId::StatusBarLarge), kCmdSmall = CommandNumber(CommandId::StatusBarSmall),
               kCmdTop = CommandNumber(CommandId::StatusBarTop), kCmdBottom = CommandNumber(CommandId::StatusBarBottom),
               kCmdTwoPanes = CommandNumber(CommandId::StatusBarTwoPanes),
               kCmdSixPanes = CommandNumber(CommandId::StatusBarSixPanes),
               kCmdAbbreviation = CommandNumber(CommandId::StatusBarAbbreviations);
}  // namespace

// Marks the present state in the popup. It reads m_nContextPane, so that must be set first; a
// click beside every pane leaves all items unmarked.
void CHyStatusBar::CheckContextMenu(CMenu* menu) const {
    if (!menu || m_nContextPane < 0 || m_nContextPane >= GetCount()) return;
    int kind = PaneKind(m_nContextPane);
    // A pane that was never given a kind is shown as the menu's "none" choice; the table knows
    // just that second value.
    if (kind == kPaneNone) kind = kPaneNoneChosen;
    for (const KindCommand& c : kKindCommands)
        if (c.kind == kind) menu->CheckMenuItem(c.id, MF_BYCOMMAND | MF_CHECKED);
    menu->CheckMenuItem(m_Place == 0 ? kCmdTop : kCmdBottom, MF_BYCOMMAND | MF_CHECKED);
    menu->CheckMenuItem(m_Size == 0 ? kCmdSmall : kCmdLarge, MF_BYCOMMAND | MF_CHECKED);
    // Four panes check the command two after the first. The menu has no item for one pane or more
    // than six, so such a count gets no mark.
    if (m_IndicatorNum >= 2 && m_IndicatorNum <= 6)
        menu->CheckMenuItem(kCmdTwoPanes + UINT(m_IndicatorNum - 2), MF_BYCOMMAND | MF_CHECKED);
    if (m_bAbbreviation) menu->CheckMenuItem(kCmdAbbreviation, MF_BYCOMMAND | MF_CHECKED);
}

// Carries out one command of the bar's menu and answers TRUE when the command is one of its own,
// even if nothing changed. Create calls it as well, to move a bar stored at the top.
BOOL CHyStatusBar::HandleContextCommand(UINT id) {
    for (const KindCommand& c : kKindCommands) {
        if (c.id != id) continue;
        // Only a pane hit by the click changes.
        if (m_nContextPane >= 0 && m_nContextPane < GetCount()) SetPaneKind(m_nContextPane, c.kind);
        return TRUE;
    }
    if (id == kCmdLarge || id == kCmdSmall) {
        const int size = id == kCmdLarge ? 1 : 0;
        if (m_Size != size) {
            m_Size = size;
            ApplySize();
        }
        return TRUE;
    }
    if (id == kCmdTop || id == kCmdBottom) {
        m_Place = id == kCmdTop ? 0 : 1;
        // The alignment bits tell the frame where the bar docks; nothing moves until the frame
        // lays itself out again.
        SetStyleBits(CBRS_ALIGN_ANY, m_Place == 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM);
        if (m_pFrame) m_pFrame->RecalcLayout();
        return TRUE;
    }
    if (id >= kCmdTwoPanes && id <= kCmdSixPanes) {
        SetPaneCount(int(id - kCmdTwoPanes) + 2);
        return TRUE;
    }
    if (id == kCmdAbbreviation) {
        m_bAbbreviation = m_bAbbreviation ? 0 : 1;
        // The view composes the abbreviated texts, so it has to send them again.
        if (CDrawingView* view = m_pFrame ? m_pFrame->GetActiveDrawingView() : nullptr) view->Status().UpdateStatusPanes();
        return TRUE;
    }
    return FALSE;
}

BOOL CHyStatusBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HandleContextCommand(UINT(LOWORD(wParam)))) return TRUE;
    return CStatusBar::OnCommand(wParam, lParam);
}

// Shows the menu for the pane under the pointer. The chosen command arrives in OnCommand of this
// window and applies to m_nContextPane, which therefore keeps its value after the menu has closed.
void CHyStatusBar::OnRButtonDown(UINT nFlags, CPoint point) {
    CMenu menu;
    if (m_nState == 2 && menu.LoadMenu(kContextMenu)) {
        if (CMenu* popup = menu.GetSubMenu(0)) {
            m_nContextPane = PaneFromPoint(point);
            CheckContextMenu(popup);
            CPoint screen = point;
            ClientToScreen(&screen);
            if (m_pFrame) m_pFrame->SetMenuTracking();
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
            if (m_pFrame) m_pFrame->ClearMenuTracking();
        }
    }
    CStatusBar::OnRButtonDown(nFlags, point);
}

// Hands the command to the active view, or drops it when there is none.
void CHyStatusBar::SendViewCommand(UINT id) {
    if (CDrawingView* view = m_pFrame ? m_pFrame->GetActiveDrawingView() : nullptr) view->SendMessage(WM_COMMAND, id, 0);
}

// Finds where the lock words stand by letting DrawItem paint the context pane into a throwaway
// picture, so that measuring and painting share one layout. If the pane is not a lock pane, the
// recorded rectangles stay as they were.
void CHyStatusBar::MeasureLockWords() {
    if (m_nContextPane < 0 || m_nContextPane >= GetCount()) return;
    CRect rc;
    GetItemRect(m_nContextPane, &rc);
    QImage img(std::max(1, int(rc.Width())), std::max(1, int(rc.Height())), QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&img);
    // Moves the pane's corner to pixel 0,0 of the picture while DrawItem goes on using the bar's
    // coordinates, in which the clicks arrive.
    dc.SetViewportOrg(-rc.left, -rc.top);
    DRAWITEMSTRUCT dis{ODT_STATIC, 0, GetItemID(m_nContextPane), ODA_DRAWENTIRE, 0, GetSafeHwnd(), &dc, rc, 0};
    DrawItem(&dis);
    dc.AttachImage(nullptr);
}

// The order of the commands must match the order of the words in DrawItem: grid, guides, objects.
// Words not yet measured have empty rectangles and are passed over; 0 means no word was hit.
UINT CHyStatusBar::LockCommandAt(int x, int y) const {
    const UINT commands[3] = {kCmdSnapGrid, kCmdSnapGuides, kCmdSnapObjects};
    for (int i = 0; i < 3; ++i)
        if (!m_rcLockWords[i].IsRectEmpty() && m_rcLockWords[i].PtInRect(CPoint(x, y))) return commands[i];
    return 0;
}

void CHyStatusBar::ToggleLockAt(int x, int y) {
    if (m_nState != 2 || !m_pFrame || !m_pFrame->GetActiveDrawingView()) return;
    if (const UINT id = LockCommandAt(x, y)) SendViewCommand(id);
}

// Tells what a press at the point would drag: 1 the free edge, 2 a divider, 0 nothing. With screen
// set the point is first made relative to the bar's corner; with record set a hit also stores the
// divider and the start of the drag, which is why OnSetCursor passes 0.
int CHyStatusBar::HitTest(int x, int y, int screen, int record) {
    CPoint p(x, y);
    if (screen) {
        CRect wr;
        GetWindowRect(&wr);
        p.Offset(-wr.left, -wr.top);
    }
    CRect wr;
    GetWindowRect(&wr);
    const int H = wr.Height();
    int hit = 0;
    // The edge is three pixels deep on the side away from the screen's border: rows 0 to 2 for a
    // bar at the bottom, rows 21 to 23 for a bar at the top that is 24 high. It is tested first
    // and so wins over a divider.
    if ((m_Place == 1 && p.y <= 2) || (m_Place == 0 && p.y >= H - 3)) {
        hit = 1;
    } else {
        for (int d = 1; d < m_IndicatorNum && d < GetCount(); ++d) {
            CRect left, right;
            GetItemRect(d - 1, &left);
            GetItemRect(d, &right);
            // The whole gap between two panes counts, including the border pixel on either side.
            if (p.x >= left.right && p.x <= right.left) {
                hit = 2;
                if (record) m_nDivider = d;
                break;
            }
        }
    }
    if (record && hit) {
        m_ptDragStart = p;
        m_ptDragLast = p;
    }
    return hit;
}

void CHyStatusBar::OnLButtonDown(UINT nFlags, CPoint point) {
    m_nDragMode = m_nState == 2 ? HitTest(point.x, point.y, 0, 1) : 0;
    if (m_nDragMode) {
        // With the capture the moves and the release arrive here even when the pointer leaves the
        // bar, as it does when the edge is pulled.
        SetCapture();
        if (m_nDragMode == 2) {
            CRect client;
            GetClientRect(&client);
            // The line keeps this height for the whole drag, since erasing it must touch the same
            // pixels as drawing it.
            m_nLineTop = client.top;
            m_nLineBottom = client.bottom;
            m_nLineX = point.x;
            InvertDividerLine(m_nLineX);
        }
    } else if (m_nState == 2) {
        bool shift = false, ctrl = false, alt = false;
        stitchora::win::GetModifierState(shift, ctrl, alt);
        if (((nFlags & MK_CONTROL) || ctrl) && PaneKind(PaneFromPoint(point)) == kPaneDocument)
            SendViewCommand(kCmdNextLayer);
    }
    CStatusBar::OnLButtonDown(nFlags, point);
}

void CHyStatusBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Moves without a change of position are left out, so the line and the outline do not flicker.
    if (m_nDragMode && (nFlags & MK_LBUTTON) && point != m_ptDragLast) {
        m_ptDragLast = point;
        if (m_nDragMode == 1) {
            CRect proposed = ProposedTrackerRect(point);
            // The outline has just two shapes, present size and proposed size, so it is redrawn
            // only when the pointer crosses the start row.
            if (!m_bTrackerShown || proposed != m_rcTracker) {
                if (m_bTrackerShown) HideTracker();
                ShowTracker(proposed);
            }
        } else if (m_nDragMode == 2) {
            // Erases the line at its old place before it is drawn at the new one.
            if (m_nLineX >= 0) InvertDividerLine(m_nLineX);
            m_nLineX = point.x;
            InvertDividerLine(m_nLineX);
        }
    }
    CStatusBar::OnMouseMove(nFlags, point);
}

void CHyStatusBar::OnLButtonUp(UINT nFlags, CPoint point) {
    const int mode = m_nDragMode;
    // Cleared before the capture is released, so that nothing which follows from the release still
    // sees a drag.
    m_nDragMode = 0;
    if (mode) ReleaseCapture();
    if (mode == 1 && m_bTrackerShown) HideTracker();
    if (mode == 2 && m_nLineX >= 0) {
        // The line has to go before MoveDivider repaints the panes; inverting afterwards would
        // draw a line instead of removing one.
        InvertDividerLine(m_nLineX);
        m_nLineX = -1;
    }
    if (mode == 1) {
        const CPoint L = m_ptDragLast, S = m_ptDragStart;
        int size = m_Size;
        // The direction decides, not the distance: one pixel away from the screen's border is
        // enough. Both tests look at m_Size, not at size, so one drag cannot enlarge and shrink at
        // once.
        if (m_Size == 0 && ((m_Place == 1 && L.y < S.y) || (m_Place == 0 && L.y > S.y))) size = 1;
        if (m_Size == 1 && ((m_Place == 1 && L.y > S.y) || (m_Place == 0 && L.y < S.y))) size = 0;
        if (size != m_Size) {
            m_Size = size;
            ApplySize();
        }
    } else if (mode == 2) {
        // The move counts from the press, not from the last position; MoveStatusDivider limits it
        // to the two panes.
        MoveDivider(m_nDivider, point.x - m_ptDragStart.x);
    }
    CStatusBar::OnLButtonUp(nFlags, point);
}

// The lock keys may have been toggled by this very key, so the key panes are refreshed first. Plus
// and minus of the number pad step through the layers while the pointer rests on a document pane.
void CHyStatusBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    RefreshKeyPanes();
    if (m_nState == 2 && (nChar == VK_ADD || nChar == VK_SUBTRACT)) {
        CPoint cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (PaneKind(PaneFromPoint(cursor)) == kPaneDocument)
            SendViewCommand(nChar == VK_ADD ? kCmdNextLayer : kCmdPreviousLayer);
    }
    CStatusBar::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CHyStatusBar::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    RefreshKeyPanes();
    CStatusBar::OnKeyUp(nChar, nRepCnt, nFlags);
}
