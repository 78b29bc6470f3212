// Reports of a serial digitizer tablet and where they put the pointer.
// A tablet sends, in its ASCII form, one line "x,y,button" in decimal ended
// by CR LF; in its binary form five bytes: the first with bit 7 set and the
// button (0..16) in its low five bits, then x and y as two 7-bit groups each,
// low group first. Button 0 means no button held.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

struct DigitizerReport {
    int x = 0;
    int y = 0;
    int button = 0;
};

constexpr int kDigitizerFormatBinary = 0;
constexpr int kDigitizerFormatAscii = 1;

// Turns the byte stream of the port into complete reports. Bytes that form
// no report are skipped; an ASCII line longer than kMaxLine bytes is dropped
// whole, so a line-less stream keeps its memory bounded.
class CDigitizerReportDecoder {
public:
    static constexpr int kMaxLine = 64;

    explicit CDigitizerReportDecoder(int format = kDigitizerFormatBinary) : m_format(format) {}
    void SetFormat(int format);
    int Format() const { return m_format; }
    // Forgets a report begun but not finished.
    void Reset();
    // Appends the reports the bytes complete to out, oldest first.
    void Feed(const BYTE* data, int count, std::vector<DigitizerReport>& out);

private:
    void FeedAscii(BYTE c, std::vector<DigitizerReport>& out);
    void FeedBinary(BYTE c, std::vector<DigitizerReport>& out);

    int m_format;
    std::vector<BYTE> m_pending;
    bool m_overlong = false;
};

// The tablet's extent in counts: its preset size ("nPageType") in inches
// times its lines per inch. A count below 1 means the tablet is unusable.
CSize DigitizerTabletCounts(int preset, int xResolution, int yResolution);

// The screen pixel a report stands for, as a tablet driver moves the pointer:
// (x × W / Tw, y × H / Th) with y counted from the top, flipped when the
// tablet's origin is at the bottom (originLocation 1); kept on the screen.
POINT DigitizerReportToScreen(const DigitizerReport& r, CSize counts, int screenW, int screenH,
                              int originLocation);

// What decides where a digitizer position puts the system pointer.
struct DigitizerPointerMapping {
    int screenW = 0, screenH = 0;
    // Screen region of the tablet (digitizer units), used when on.
    bool screenRegion = false;
    POINT regionTopLeft = {0, 0};
    POINT regionBottomRight = {0, 0};
    // The position mapped through the active view to screen pixels; valid
    // when hasViewPoint.
    bool hasViewPoint = false;
    POINT viewPoint = {0, 0};
    // The document's tablet area: when on, the visible part V of it in
    // screen pixels, the whole tablet T in screen pixels, and whether the
    // position's design point lies inside V.
    bool tabletArea = false;
    bool insideArea = false;
    RECT visibleArea = {0, 0, 0, 0};
    RECT wholeTablet = {0, 0, 0, 0};
    // The tablet size in 0.1 mm.
    int tabletWidth = 0, tabletHeight = 0;
};

// The screen pixel for digitizer position (x, y); false when none can be
// given (a position outside the screen region with no view to map it).
bool MapDigitizerToScreen(const DigitizerPointerMapping& m, int x, int y, POINT& out);

// The absolute coordinates 0..65535 of an input-injection call for a pixel.
POINT NormaliseInjectionPoint(POINT screen, int screenW, int screenH);
