/*
 * Writes curves as plotter text in one of four dialects, chosen by WritePlotFile from the plotter
 * settings. Each writer first has GatherPlotPaths flatten the curves, fix the origin, convert to
 * plotter units and, for a plot of several pages, cut and sort the strokes by page. The result is
 * one point list with index lists that mark where paths and pages begin; the writers walk it path
 * by path, moving to the first point with the pen up and drawing to the others. Gathering has side
 * effects: it stores the plot's origin in the shared settings and closes the caller's curves when
 * the export option asks for it.
 */
#include "exchange/pltwriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <string>

#include "exchange/exportfile.h"
#include "exchange/pltreader.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/collections.h"

namespace {

// The shortest page the plotter sheet lets one type; shorter lengths that
// reach the settings another way page like it, so that a page is at least
// one plotter unit long and a long plot makes a bounded number of pages.
constexpr double kMinPageMm = 10.0;

// Plotter models of the settings' model list that write the comma
// dialect, and the model the cutter output sets for its own files.
constexpr int kModelLinQi = 2;
constexpr int kModelPl = 3;
constexpr int kModelCutter = -1;
// The two special plot endings. The one at the origin is written by the writers themselves; the
// one at an offset is gathered as an extra path.
constexpr int kEndAtOrigin = 1;
constexpr int kEndAtOffset = 2;

double PlotterUnitsPerDesignUnit() {
    // The same limits as on the reading side; they keep the scale above zero.
    const int u = std::clamp(g_graphSettings.plotter.PLT_iw_unit, kPlotMinUnitsPerInch, kPlotMaxUnitsPerInch);
    return u * UnitRatio(kUnitDesign, kUnitInch);
}

// The plot's text, one command or line at a time, each ended by CR LF;
// numbers are written the same way whatever the locale.
class PlotText {
public:
    // text followed by the terminator (";" for HPGL, nothing for DMPL).
    void Line(const char* text) {
        m_text += text;
        m_text += m_terminator;
        m_text += "\r\n";
    }
    // "%s%d%c%d" with the terminator and the line end.
    void Move(const char* command, int x, char separator, int y) {
        // Move("PU", 10, ',', -5) gives "PU10,-5;" with the HPGL terminator and "PU10,-5" with the
        // empty one.
        m_text += command;
        Int(x);
        m_text += separator;
        Int(y);
        m_text += m_terminator;
        m_text += "\r\n";
    }
    void CommandInt(const char* command, int v) {
        m_text += command;
        Int(v);
        m_text += m_terminator;
        m_text += "\r\n";
    }
    // A text that carries its own ";" and line feed.
    void Raw(const char* text) {
        for (const char* c = text; *c; ++c) {
            // A line feed gets its carriage return here, and no terminator is added, because the
            // text brings its own.
            if (*c == '\n') m_text += '\r';
            m_text += *c;
        }
    }
    void SetTerminator(const char* t) { m_terminator = t; }
    const std::string& Text() const { return m_text; }
    void Reserve(size_t n) { m_text.reserve(n); }

private:
    void Int(int v) {
        // The longest int, "-2147483648", has 11 characters, so the conversion always fits.
        // to_chars writes no closing zero, so the end it returns marks the length.
        char buffer[16];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        m_text.append(buffer, r.ptr);
    }
    std::string m_text;
    // Only the pointer is kept, so the text must outlive this object; the callers pass literals.
    const char* m_terminator = ";";
};

// The curve's points in design units, closed first when the export option
// says so; empty when it flattens to nothing.
std::vector<POINT> FlattenedCurve(CCurve* curve, bool close) {
    // This closes the caller's curve itself, not a copy.
    if (close) curve->Close(nullptr);
    int count = 0;
    const CurvePoint* p = curve->Flatten(&count, m_nCurveDispTol);
    std::vector<POINT> out;
    if (!p || count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(POINT{p[i].x, p[i].y});
    return out;
}

// A segment of a path, within one page.
struct Segment {
    POINT a, b;
};

// Expects q of at least 1. With q = 1000 and 3 pages, x = 2500 is on page 2; x = 3000, the plot's
// far edge, is held on page 2 as well, and a negative x on page 0.
int PageOf(long long x, long long q, int pages) {
    return static_cast<int>(std::clamp<long long>(x / q, 0, pages - 1));
}

// The segment's page: its start's, or from a border its end's, or between
// two borders its middle's.
int SegmentPage(const Segment& s, int q, int pages) {
    // A point on a border belongs to two pages, so the other end decides. With q = 1000 the
    // segment from 1000 to 700 goes to page 0, though its start alone would say 1; from 1000 to
    // 2000 the middle, 1500, says page 1.
    const bool startOnBorder = s.a.x % q == 0;
    const bool endOnBorder = s.b.x % q == 0;
    if (!startOnBorder) return PageOf(s.a.x, q, pages);
    if (!endOnBorder) return PageOf(s.b.x, q, pages);
    return PageOf((static_cast<long long>(s.a.x) + s.b.x) / 2, q, pages);
}

// Cuts the path into segments point to point, split at every page border
// they cross.
void CutAtBorders(const std::vector<POINT>& path, int q, std::vector<Segment>& out) {
    // A path of a single point yields no segment.
    for (size_t i = 1; i < path.size(); ++i) {
        const POINT a = path[i - 1], b = path[i];
        // A segment along a border or parallel to it crosses none, and the division by the span
        // below would be by zero.
        if (a.x == b.x) {
            out.push_back({a, b});
            continue;
        }
        // The borders strictly between the two ends, in the direction of travel.
        const auto floorDiv = [q](long long v) { return v >= 0 ? v / q : -((-v + q - 1) / q); };
        const long long lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        // Borders that an end merely touches are left out, so no piece has zero length. From 500
        // to 3000 with q = 1000, first is 1 and last is 2: cuts at 1000 and 2000, none at 3000.
        const long long first = floorDiv(lo) + 1;
        const long long last = -floorDiv(-hi) - 1;
        POINT from = a;
        const double span = static_cast<double>(b.x) - a.x;
        const auto cutAt = [&](long long border) {
            // Each cut is interpolated on the whole segment and not on the remaining piece, so
            // rounding does not build up from cut to cut.
            const POINT at = InterpolatePoint(a, b, (static_cast<double>(border * q) - a.x) / span);
            // x is set to the border exactly, because SegmentPage recognises a border by a
            // remainder of 0.
            const POINT cut = POINT{static_cast<LONG>(border * q), at.y};
            out.push_back({from, cut});
            from = cut;
        };
        if (b.x > a.x)
            for (long long k = first; k <= last; ++k) cutAt(k);
        else
            for (long long k = last; k >= first; --k) cutAt(k);
        out.push_back({from, b});
    }
}

// a - b held within the int range.
int Difference(long long a, long long b) { return ClampToInt(a - b); }

// The list must already hold its first entry. A count equal to the last entry is not added again,
// so no empty path or page arises: {0, 4} stays as it is for 4 and becomes {0, 4, 6} for 6.
void EndBoundary(std::vector<int>& starts, size_t count) {
    if (starts.back() != static_cast<int>(count)) starts.push_back(static_cast<int>(count));
}

// The gathered plot with the progress of its writing.
struct GatheredPlot {
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;

    bool Gather(CObList& curves) {
        GatherPlotPaths(curves, points, paths, pages, pageLength);
        // One point or none draws nothing; the writers then return 0 before they create any
        // output.
        return points.size() >= 2;
    }
    // fn(first point, end point, page index) for every path in order.
    template <class Fn>
    void ForEachPath(Fn&& fn) const {
        // Both index lists ascend, so the page only moves forward. With pages {0, 10, 20} a path
        // beginning at point 10 is handed over with page 1.
        size_t page = 0;
        for (size_t k = 0; k + 1 < paths.size(); ++k) {
            const int begin = paths[k], end = paths[k + 1];
            while (page + 1 < pages.size() && pages[page + 1] <= begin) ++page;
            fn(begin, end, page);
        }
    }
};

}  // namespace

// Held within ±INT_MAX, so that turning the axes never negates INT_MIN.
int DesignToPlotterUnits(double value) {
    constexpr double kLimit = INT_MAX;
    return RoundToNearest(std::clamp(value * PlotterUnitsPerDesignUnit(), -kLimit, kLimit));
}

void GatherPlotPaths(CObList& curves, std::vector<POINT>& points, std::vector<int>& pathStarts,
                     std::vector<int>& pageStarts, int& pageLength) {
    points.clear();
    pathStarts.clear();
    pageStarts.clear();
    pageLength = 0;
    const PlotterFileSettings& out = g_graphSettings.plotter;
    const bool close = g_graphSettings.rwPara_bClose != 0;

    RECT e = {0, 0, 0, 0};
    for (POSITION p = curves.GetHeadPosition(); p;) {
        CObject* obj = curves.GetNext(p);
        if (!IsExportableCurve(obj)) continue;
        // Closed before the bounds are taken, so that they cover the closing stroke too.
        if (close) static_cast<CCurve*>(obj)->Close(nullptr);
        RECT r = {0, 0, 0, 0};
        if (GetObjectRect(obj, r)) UnionBoundsRect(e, r);
    }
    // Curves that cover less than one unit both ways, or no curves, leave every list empty. The
    // differences are taken in 64 bits, as the bounds may be far apart.
    if (static_cast<long long>(e.right) - e.left < 1 && static_cast<long long>(e.bottom) - e.top < 1) return;

    // The design paths, the curves' and the end point's, in their order.
    std::vector<std::vector<POINT>> design;
    for (POSITION p = curves.GetHeadPosition(); p;) {
        CObject* obj = curves.GetNext(p);
        if (!IsExportableCurve(obj)) continue;
        std::vector<POINT> path = FlattenedCurve(static_cast<CCurve*>(obj), close);
        if (!path.empty()) design.push_back(std::move(path));
    }
    if (out.PLT_iw_end == kEndAtOffset) {
        // A pen-down that does not move, at the offset from the drawing's
        // lower-right corner.
        const double mm = UnitRatio(kUnitMM, kUnitDesign);
        const double ox = out.PLT_dw_xOff * mm, oy = out.PLT_dw_yOff * mm;
        // With the axes swapped, plot x runs from the design's bottom to its top and plot y from
        // right to left, so the x offset is taken off the top and the y offset off the right.
        const POINT at = out.PLT_iw_cdtype == 1 ? POINT{RoundToNearest(e.right - oy), RoundToNearest(e.top - ox)}
                                                 : POINT{RoundToNearest(e.right + ox), RoundToNearest(e.bottom - oy)};
        // The bounds grow with the end point, so the page count and the origin below allow for it.
        ExtendRectByPoint(e, at.x, at.y);
        design.push_back({at, at});
    }

    // Pages along the plot's x axis.
    double pageMm = out.PLT_dw_xPage;
    // A length of zero or less is left as it is and means one page without end.
    if (pageMm > 0.0 && pageMm < kMinPageMm) pageMm = kMinPageMm;
    const double lengthDesign =
        out.PLT_iw_cdtype == 1 ? static_cast<double>(e.bottom) - e.top : static_cast<double>(e.right) - e.left;
    const double m = lengthDesign * g_dDesignUnitMM;
    int pages = 1;
    // A plot of 250 mm on pages of 100 mm needs 3. The quotient is limited to 1e9 before the cast
    // so that it fits an int.
    if (m > 0.0 && pageMm > 0.0) pages = std::max(1, static_cast<int>(std::min(std::ceil(m / pageMm), 1e9)));

    POINT origin;
    // Centring is for a single page only. Otherwise the origin is the corner from which both plot
    // axes count up, so points inside the bounds get no negative values and the first page begins
    // at x = 0.
    if (out.PLT_iw_ori == 1 && pages == 1)
        origin = POINT{static_cast<LONG>((static_cast<long long>(e.left) + e.right) / 2),
                       static_cast<LONG>((static_cast<long long>(e.top) + e.bottom) / 2)};
    else origin = POINT{out.PLT_iw_cdtype == 1 ? e.right : e.left, e.bottom};
    g_graphSettings.plotOriginX = origin.x;
    g_graphSettings.plotOriginY = origin.y;

    const int pageDesign = RoundToNearest(pageMm * UnitRatio(kUnitMM, kUnitDesign));
    pageLength = DesignToPlotterUnits(pageDesign);

    const auto toPlot = [&](const POINT& d) {
        // Converted to double before subtracting, so that distant coordinates cannot overflow.
        const int X = DesignToPlotterUnits(static_cast<double>(d.x) - origin.x);
        const int Y = DesignToPlotterUnits(static_cast<double>(d.y) - origin.y);
        return out.PLT_iw_cdtype == 1 ? POINT{-Y, -X} : POINT{X, -Y};
    };

    // Each list starts with 0 and gets the end of every path or page: two paths of 5 and 3 points
    // on one page give {0, 5, 8} and {0, 8}. A list therefore has one entry more than there are
    // paths or pages.
    pathStarts.push_back(0);
    pageStarts.push_back(0);
    if (pages == 1) {
        for (const std::vector<POINT>& path : design) {
            for (const POINT& d : path) points.push_back(toPlot(d));
            pathStarts.push_back(static_cast<int>(points.size()));
        }
        EndBoundary(pageStarts, points.size());
        return;
    }

    // A divisor in all the page arithmetic that follows, so never less than 1.
    const int q = std::max(1, pageLength);
    std::vector<Segment> segments;
    std::vector<POINT> plot;
    for (const std::vector<POINT>& path : design) {
        plot.clear();
        for (const POINT& d : path) plot.push_back(toPlot(d));
        CutAtBorders(plot, q, segments);
    }
    // Segments by page, each page's in their order.
    std::vector<int> pageOfSegment(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) pageOfSegment[i] = SegmentPage(segments[i], q, pages);
    std::vector<size_t> order(segments.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort must be stable: within a page the segments keep their drawing order, which the
    // joining below relies on.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pageOfSegment[a] < pageOfSegment[b]; });
    size_t k = 0;
    while (k < order.size()) {
        const int page = pageOfSegment[order[k]];
        bool building = false;
        for (; k < order.size() && pageOfSegment[order[k]] == page; ++k) {
            const Segment& s = segments[order[k]];
            // A segment that begins where the last one ended continues the path: A to B and B to C
            // become A, B, C with a single pen-down stroke. Any other segment starts a new path,
            // as does a new page.
            if (building && points.back().x == s.a.x && points.back().y == s.a.y) {
                points.push_back(s.b);
                continue;
            }
            if (building) EndBoundary(pathStarts, points.size());
            points.push_back(s.a);
            points.push_back(s.b);
            building = true;
        }
        EndBoundary(pathStarts, points.size());
        EndBoundary(pageStarts, points.size());
    }
    EndBoundary(pathStarts, points.size());
    EndBoundary(pageStarts, points.size());
}

int WriteHpglRelative(const char* path, CObList& curves) {
    GatheredPlot plot;
    if (!plot.Gather(curves)) return 0;
    const int end = g_graphSettings.plotter.PLT_iw_end;
    SavingStatus status(path);
    PlotText text;
    // A rough estimate that only saves reallocations; the text may grow beyond it.
    text.Reserve(plot.points.size() * 16 + 512);
    for (const char* c : {"IN", "PU", "PA0 0", "PR"}) text.Line(c);
    for (const char* c : {"VS76,1;\n", "VS76,2;\n", "VS76,3;\n", "VS76,4;\n", "VS76,5;\n", "VS76,6;\n", "VS76,7;\n",
                          "VS76,8;\n"})
        text.Raw(c);
    text.Line("WU0");
    for (const char* c : {"PW0.349,1;\n", "PW0.349,2;\n", "PW0.349,3;\n", "PW0.349,4;\n", "PW0.349,5;\n",
                          "PW0.349,6;\n", "PW0.349,7;\n", "PW0.349,8;\n"})
        text.Raw(c);
    text.Line("SP1");
    // Relative moves count from (0, 0), where the "PA0 0" above puts the pen.
    POINT last = {0, 0};
    bool penDown = false;
    const int total = static_cast<int>(plot.points.size());
    plot.ForEachPath([&](int begin, int finish, size_t) {
        text.Line("LT");
        for (int i = begin; i < finish; ++i) {
            const POINT& p = plot.points[static_cast<size_t>(i)];
            // From the start, the points (100, 50) and (130, 50) give "PU100 50;" and "PD30 0;".
            text.Move(i == begin ? "PU" : "PD", Difference(p.x, last.x), ' ', Difference(p.y, last.y));
            // A path of one point leaves the pen up, so this follows each point and not each path.
            penDown = i != begin;
            last = p;
            ShowProgressRatio(i + 1, total);
        }
    });
    text.Line("SP0");
    if (end == kEndAtOrigin) {
        // "PU0 0" in relative mode would not move at all, so the mode is absolute for this one
        // command and relative again afterwards.
        for (const char* c : {"PA", "PU0 0", "PR"}) text.Line(c);
    } else if (penDown) {
        text.Line("PU");
    }
    return SaveExportText(path, {text.Text()});
}

int WriteHpglAbsolute(const char* path, CObList& curves) {
    GatheredPlot plot;
    if (!plot.Gather(curves)) return 0;
    SavingStatus status(path);
    PlotText text;
    text.Reserve(plot.points.size() * 16 + 512);
    text.Line("IN");
    for (const char* c : {"VS32,1;\n", "VS32,2;\n", "VS32,3;\n", "VS32,4;\n", "VS32,5;\n", "VS32,6;\n", "VS32,7;\n",
                          "VS32,8;\n"})
        text.Raw(c);
    text.Line("WU0");
    for (const char* c : {"PW0.350,1;\n", "PW0.350,2;\n", "PW0.350,3;\n", "PW0.350,4;\n", "PW0.350,5;\n",
                          "PW0.350,6;\n", "PW0.350,7;\n", "PW0.350,8;\n"})
        text.Raw(c);
    text.Line("SP1");
    const int total = static_cast<int>(plot.points.size());
    plot.ForEachPath([&](int begin, int finish, size_t) {
        text.Line("LT");
        for (int i = begin; i < finish; ++i) {
            const POINT& p = plot.points[static_cast<size_t>(i)];
            // The points go out as gathered, with no last position to keep. The page index is not
            // used: on several pages x simply runs on past the borders.
            text.Move(i == begin ? "PU" : "PD", p.x, ' ', p.y);
            ShowProgressRatio(i + 1, total);
        }
    });
    // The cutter's plot ends where it ends: an end point of its own is one
    // of the paths.
    text.Line("SP0");
    return SaveExportText(path, {text.Text()});
}

int WriteHpglComma(const char* path, CObList& curves) {
    GatheredPlot plot;
    if (!plot.Gather(curves)) return 0;
    const int end = g_graphSettings.plotter.PLT_iw_end;
    SavingStatus status(path);
    PlotText text;
    text.Reserve(plot.points.size() * 16 + 256);
    for (const char* c : {"IN", "DF", "PU", "PA0,0", "SP1"}) text.Line(c);
    bool penDown = false;
    const int total = static_cast<int>(plot.points.size());
    plot.ForEachPath([&](int begin, int finish, size_t) {
        text.Line("LT");
        for (int i = begin; i < finish; ++i) {
            const POINT& p = plot.points[static_cast<size_t>(i)];
            text.Move(i == begin ? "PU" : "PD", p.x, ',', p.y);
            penDown = i != begin;
            ShowProgressRatio(i + 1, total);
        }
    });
    // The plot has stayed in absolute mode since "PA0,0", so the return to the origin needs no
    // change of mode.
    if (end == kEndAtOrigin) text.Line("PU0,0");
    else if (penDown) text.Line("PU");
    text.Line("SP0");
    text.Line("PG");
    return SaveExportText(path, {text.Text()});
}

int WriteDmpl(const char* path, CObList& curves) {
    GatheredPlot plot;
    if (!plot.Gather(curves)) return 0;
    const PlotterFileSettings& out = g_graphSettings.plotter;
    SavingStatus status(path);
    PlotText text;
    // Set before the first line is written, because DMPL commands end without a semicolon.
    text.SetTerminator("");
    text.Reserve(plot.points.size() * 16 + 256);
    // The leading ";:" is also what CPlotFileReader::Read recognises DMPL by.
    text.Line(";:ECNA");
    text.Line("U 0,0");
    // One page is written in relative moves, several in absolute points.
    const bool relative = plot.pages.size() <= 2;
    if (relative) text.Line("R");
    text.Line("L0");
    // With the page command switched off the length is 0, endPage does nothing and feed stays 0,
    // so several pages are written as one continuous run of absolute points.
    const int pageLength = out.PLT_bw_rpCmd ? plot.pageLength : 0;
    long long feed = 0;
    POINT last = {0, 0};
    bool penDown = false;
    size_t page = 0;
    const int total = static_cast<int>(plot.points.size());
    const auto endPage = [&] {
        if (pageLength <= 0) return;
        // "UF " lifts the pen and feeds in one line, and the reader takes it apart again as "U"
        // and "F". The pen is up afterwards, which the endings below depend on.
        text.CommandInt(penDown ? "UF " : "F ", pageLength);
        penDown = false;
        feed += pageLength;
    };
    plot.ForEachPath([&](int begin, int finish, size_t pathPage) {
        // Feeds come before the path's first move, as many as it takes to reach its page.
        for (; page < pathPage; ++page) endPage();
        for (int i = begin; i < finish; ++i) {
            const POINT& p = plot.points[static_cast<size_t>(i)];
            const char* pen = i == begin ? "U " : "D ";
            // Absolute x values are written from the start of the fed page: with pages of 1000
            // units and one feed done, a point at 1250 is written as 250. y is not affected by
            // feeding.
            if (relative) text.Move(pen, Difference(p.x, last.x), ',', Difference(p.y, last.y));
            else text.Move(pen, Difference(p.x, feed), ',', p.y);
            penDown = i != begin;
            last = p;
            ShowProgressRatio(i + 1, total);
        }
    });
    if (out.PLT_iw_end == kEndAtOrigin) {
        // The origin can only be named in absolute mode. Every ending leaves the plotter in
        // relative mode, which is why the other two add "R" when the plot was written in absolute
        // points.
        for (const char* c : {"A", "U 0,0", "R"}) text.Line(c);
    } else if (out.PLT_iw_end == kEndAtOffset) {
        text.CommandInt(penDown ? "UF " : "F ", last.x);
        if (!relative) text.Line("R");
    } else {
        if (penDown) text.Line("U");
        if (!relative) text.Line("R");
    }
    text.Line("@");
    return SaveExportText(path, {text.Text()});
}

int WritePlotFile(const char* path, CObList& curves) {
    const PlotterFileSettings& out = g_graphSettings.plotter;
    // The language setting comes before the model: any value but 0 gives DMPL whatever plotter is
    // chosen. A model that is not named below gets the relative HPGL form.
    if (out.PLT_iw_type != 0) return WriteDmpl(path, curves);
    if (out.PLT_iw_Plotter == kModelLinQi || out.PLT_iw_Plotter == kModelPl) return WriteHpglComma(path, curves);
    if (out.PLT_iw_Plotter == kModelCutter) return WriteHpglAbsolute(path, curves);
    return WriteHpglRelative(path, curves);
}
