// Makes the satin letter library the program ships: the Latin letters,
// digits and common punctuation of an installed face. Each glyph is drawn
// on a fine grid and thinned to its centre lines; every branch of the
// centre lines (a stem, a bar, half a bowl) becomes one satin column as
// wide as the glyph is there, so the letter sews as the face's own strokes.
// The letter is stored through the program's own
// save-satin-letter path, CWord::SaveToFontLibraryDlg, answered with the
// values the save dialog proposes for a letter of a system face: the base
// point on the base line at the box's left, the nominal height as reference
// height, the box width as reference width.
//
// The same face file gives the same bytes. The build runs this tool and
// compares the library's SHA-256 with the golden one kept beside it
// (scripts/satin-letters.sha256); another face file or a change of the
// stroke building shows there.
//
// usage: make_satin_letters FACE OUTPUT_FOLDER [GOLDEN_FILE]
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/units.h"
#include "lettering/charcode.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/word.h"
#include "foundation/objectlist.h"
#include "lettering/stroke.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"

namespace {

// The letters' nominal height (of a capital H).
constexpr double kLetterHeightMM = 10.0;
// The grid the glyphs are thinned on, in design units: a tenth of a stem.
constexpr double kGridStep = 15.0;
constexpr int kSpacingPercent = 10;
constexpr size_t kWorkBufferBytes = size_t{1} << 24;

// The characters of the library: printable ASCII without the blank.
std::vector<int> LibraryCharacters() {
    std::vector<int> codes;
    for (int c = '!'; c <= '~'; ++c) codes.push_back(c);
    return codes;
}

// The save dialog's answer for a letter of a system face, placed with its
// origin on the base line.
class ProposedValues : public ISaveLetterDialog {
public:
    explicit ProposedValues(CString library) : m_library(std::move(library)) {}
    bool Run(CWord& cell, SaveLetterValues& values) override {
        const RECT& box = cell.m_header.bounds;
        values.face = m_library;
        values.code = cell.m_nCode;
        values.refX = 0.0;
        values.refY = (cell.m_nOriginY - box.top) * g_dDesignUnitMM;
        values.refWidth = (box.right - box.left) * g_dDesignUnitMM;
        values.refHeight = cell.m_font.size;
        values.spacing = kSpacingPercent;
        return box.right > box.left && box.bottom > box.top;
    }

private:
    CString m_library;
};

// ---- centre lines of a glyph --------------------------------------------------------------

struct GridPoint {
    int x;
    int y;
};

class GlyphGrid {
public:
    // The glyph's contours, flattened, filled on the grid (even-odd).
    explicit GlyphGrid(CObList& outlines) {
        std::vector<std::vector<std::pair<double, double>>> polygons;
        double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
        for (POSITION pos = outlines.GetHeadPosition(); pos;) {
            auto* curve = static_cast<CCurve*>(outlines.GetNext(pos));
            CPolyLine flat;
            if (!curve->ToPolyLine(&flat)) continue;
            std::vector<std::pair<double, double>> polygon;
            for (POSITION n = flat.m_nodes.GetHeadPosition(); n;) {
                const CurveNode node = flat.m_nodes.GetNext(n);
                polygon.emplace_back(node.x, node.y);
                minX = std::min(minX, double(node.x)), maxX = std::max(maxX, double(node.x));
                minY = std::min(minY, double(node.y)), maxY = std::max(maxY, double(node.y));
            }
            if (polygon.size() > 2) polygons.push_back(std::move(polygon));
        }
        if (polygons.empty()) return;
        m_x0 = minX - 2 * kGridStep;
        m_y0 = minY - 2 * kGridStep;
        m_w = static_cast<int>((maxX - minX) / kGridStep) + 5;
        m_h = static_cast<int>((maxY - minY) / kGridStep) + 5;
        m_ink.assign(static_cast<size_t>(m_w * m_h), 0);
        for (int row = 0; row < m_h; ++row) {
            const double y = m_y0 + (row + 0.5) * kGridStep;
            std::vector<double> xs;
            for (const auto& polygon : polygons)
                for (size_t i = 0; i < polygon.size(); ++i) {
                    const auto& a = polygon[i];
                    const auto& b = polygon[(i + 1) % polygon.size()];
                    if ((a.second <= y) == (b.second <= y)) continue;
                    xs.push_back(a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second));
                }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int col = 0; col < m_w; ++col) {
                    const double x = m_x0 + (col + 0.5) * kGridStep;
                    if (x >= xs[i] && x < xs[i + 1]) m_ink[Index(col, row)] = 1;
                }
        }
        m_depth = Depths();
    }

    bool Empty() const { return m_ink.empty(); }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h && m_ink[Index(x, y)]; }
    // Distance from the cell to the nearest blank cell, in cells.
    double Depth(int x, int y) const { return m_depth[Index(x, y)]; }
    double X(double col) const { return m_x0 + (col + 0.5) * kGridStep; }
    double Y(double row) const { return m_y0 + (row + 0.5) * kGridStep; }

    // Zhang and Suen's thinning: one cell wide centre lines, 8-connected.
    std::vector<char> Thinned() const {
        std::vector<char> img = m_ink;
        auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < m_w && y < m_h && img[Index(x, y)]; };
        for (bool changed = true; changed;) {
            changed = false;
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<size_t> clear;
                for (int y = 0; y < m_h; ++y)
                    for (int x = 0; x < m_w; ++x) {
                        if (!img[Index(x, y)]) continue;
                        const bool p[8] = {at(x, y - 1), at(x + 1, y - 1), at(x + 1, y), at(x + 1, y + 1),
                                           at(x, y + 1), at(x - 1, y + 1), at(x - 1, y), at(x - 1, y - 1)};
                        int neighbours = 0, turns = 0;
                        for (int i = 0; i < 8; ++i) {
                            neighbours += p[i];
                            turns += !p[i] && p[(i + 1) % 8];
                        }
                        if (neighbours < 2 || neighbours > 6 || turns != 1) continue;
                        if (pass == 0 && ((p[0] && p[2] && p[4]) || (p[2] && p[4] && p[6]))) continue;
                        if (pass == 1 && ((p[0] && p[2] && p[6]) || (p[0] && p[4] && p[6]))) continue;
                        clear.push_back(Index(x, y));
                    }
                for (size_t i : clear) img[i] = 0;
                changed |= !clear.empty();
            }
        }
        // The inner corners of staircases go, one at a time, so that a line
        // is a chain where every cell has two neighbours.
        for (bool changed = true; changed;) {
            changed = false;
            for (int y = 0; y < m_h; ++y)
                for (int x = 0; x < m_w; ++x) {
                    if (!img[Index(x, y)]) continue;
                    const bool p[8] = {at(x, y - 1), at(x + 1, y - 1), at(x + 1, y), at(x + 1, y + 1),
                                       at(x, y + 1), at(x - 1, y + 1), at(x - 1, y), at(x - 1, y - 1)};
                    // The cell's neighbours stay one 8-connected group without it.
                    int neighbours = 0, groups = 0;
                    for (int i = 0; i < 8; ++i) neighbours += p[i];
                    for (int k = 0; k < 8; k += 2) groups += !p[k] - (!p[k] && !p[k + 1] && !p[(k + 2) % 8]);
                    const bool corner = (p[0] && p[2]) || (p[2] && p[4]) || (p[4] && p[6]) || (p[6] && p[0]);
                    if (neighbours < 2 || groups != 1 || !corner) continue;
                    img[Index(x, y)] = 0;
                    changed = true;
                }
        }
        return img;
    }

    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_w) + static_cast<size_t>(x); }

private:
    std::vector<double> Depths() const {
        std::vector<double> depth(m_ink.size(), 0.0);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                if (!m_ink[Index(x, y)]) continue;
                double best = 1e9;
                for (int r = 1; r < std::max(m_w, m_h) && r < best; ++r)
                    for (int dy = -r; dy <= r; ++dy)
                        for (int dx = -r; dx <= r; ++dx) {
                            if (std::max(std::abs(dx), std::abs(dy)) != r || Ink(x + dx, y + dy)) continue;
                            best = std::min(best, std::hypot(dx, dy));
                        }
                depth[Index(x, y)] = best;
            }
        return depth;
    }

    double m_x0 = 0, m_y0 = 0;
    int m_w = 0, m_h = 0;
    std::vector<char> m_ink;
    std::vector<double> m_depth;
};

// The branches of the centre lines: runs of cells between ends and
// crossings; a closed ring without either is one branch that returns to its
// start.
std::vector<std::vector<GridPoint>> Branches(const GlyphGrid& grid, const std::vector<char>& thin) {
    const int w = grid.Width(), h = grid.Height();
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && thin[grid.Index(x, y)]; };
    auto degree = [&](int x, int y) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && on(x + dx, y + dy);
        return n;
    };
    std::vector<char> used(thin.size(), 0);
    std::vector<std::vector<GridPoint>> branches;
    auto follow = [&](GridPoint start, GridPoint next) {
        std::vector<GridPoint> run{start, next};
        used[grid.Index(next.x, next.y)] = 1;
        GridPoint prev = start, cur = next;
        while (degree(cur.x, cur.y) == 2) {
            bool moved = false;
            for (int dy = -1; dy <= 1 && !moved; ++dy)
                for (int dx = -1; dx <= 1 && !moved; ++dx) {
                    const GridPoint n{cur.x + dx, cur.y + dy};
                    if ((!dx && !dy) || !on(n.x, n.y) || (n.x == prev.x && n.y == prev.y)) continue;
                    if (used[grid.Index(n.x, n.y)] && !(n.x == start.x && n.y == start.y)) continue;
                    prev = cur, cur = n, moved = true;
                }
            if (!moved) break;
            run.push_back(cur);
            if (cur.x == start.x && cur.y == start.y) break;
            used[grid.Index(cur.x, cur.y)] = 1;
        }
        branches.push_back(std::move(run));
    };
    // From every end and crossing along each way not yet taken.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!on(x, y) || degree(x, y) == 2) continue;
            used[grid.Index(x, y)] = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((!dx && !dy) || !on(x + dx, y + dy)) continue;
                    if (used[grid.Index(x + dx, y + dy)] && degree(x + dx, y + dy) == 2) continue;
                    if (used[grid.Index(x + dx, y + dy)]) {
                        // Two crossings side by side: a one-step branch, kept once.
                        if (y + dy > y || (y + dy == y && x + dx > x)) branches.push_back({{x, y}, {x + dx, y + dy}});
                        continue;
                    }
                    follow(GridPoint{x, y}, GridPoint{x + dx, y + dy});
                }
        }
    // Cells alone: a dot.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on(x, y) && degree(x, y) == 0) branches.push_back({{x, y}});
    // Rings: what is left has no end and no crossing.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!on(x, y) || used[grid.Index(x, y)]) continue;
            used[grid.Index(x, y)] = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && on(x + dx, y + dy) && !used[grid.Index(x + dx, y + dy)]) {
                        follow(GridPoint{x, y}, GridPoint{x + dx, y + dy});
                        dy = dx = 2;
                    }
        }
    return branches;
}

// Douglas and Peucker's simplification of a run of points.
void Simplify(const std::vector<std::pair<double, double>>& in, size_t a, size_t b, double tolerance,
              std::vector<char>& keep) {
    if (b <= a + 1) return;
    const double dx = in[b].first - in[a].first, dy = in[b].second - in[a].second;
    const double len = std::hypot(dx, dy);
    double worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
        const double ex = in[i].first - in[a].first, ey = in[i].second - in[a].second;
        const double d = len > 0 ? std::fabs(ex * dy - ey * dx) / len : std::hypot(ex, ey);
        if (d > worst) worst = d, at = i;
    }
    if (worst <= tolerance) return;
    keep[at] = 1;
    Simplify(in, a, at, tolerance, keep);
    Simplify(in, at, b, tolerance, keep);
}

// A satin column over the centre line, half wide on either side. The
// widths are set on a curve over the line: a curve without nodes keeps
// none.
void AddStroke(const CCurve& centre, double half, CObList& strokes) {
    CEdCurve column(centre, CEdCurve());
    column.SetSideMode(CEdCurve::kBothSides);
    column.SetWidth1(half);
    column.SetWidth2(half);
    strokes.AddTail(new CStroke(centre, column));
}

// A column and its satin through the middle of the inked cells along their
// longer side, as wide as the shorter: a dot that thins to nothing.
void AddColumn(double x0, double y0, double x1, double y1, double half, CObList& strokes) {
    CCurve centre;
    centre.m_nodes.RemoveAll();
    centre.m_nodes.AddTail(CurveNode(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), kNodeCorner, 0));
    centre.m_nodes.AddTail(CurveNode(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)), kNodeCorner, 0));
    centre.m_bClosed = FALSE;
    centre.m_header.type = CCurve::kTypeCode;
    centre.RecalcGeometry(TRUE);
    AddStroke(centre, half, strokes);
}

void AddDotStroke(const GlyphGrid& grid, CObList& strokes) {
    int left = grid.Width(), right = -1, top = grid.Height(), bottom = -1;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (grid.Ink(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right < left) return;
    const double x0 = grid.X(left - 0.5), x1 = grid.X(right + 0.5), y0 = grid.Y(top - 0.5), y1 = grid.Y(bottom + 0.5);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (x1 - x0 >= y1 - y0) AddColumn(x0, cy, x1, cy, (y1 - y0) / 2, strokes);
    else AddColumn(cx, y0, cx, y1, (x1 - x0) / 2, strokes);
}

// The satin columns of a glyph: one per branch of its centre lines (a ring
// in two halves), as wide as the glyph along the branch; the loose ends
// reach out to the glyph's edge.
void AddCentreLineStrokes(CObList& outlines, CObList& strokes) {
    const GlyphGrid grid(outlines);
    if (grid.Empty()) return;
    const std::vector<char> thin = grid.Thinned();
    std::vector<std::vector<GridPoint>> branches = Branches(grid, thin);
    auto degreeOf = [&](const GridPoint& p) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += (dx || dy) && p.x + dx >= 0 && p.y + dy >= 0 && p.x + dx < grid.Width() && p.y + dy < grid.Height() &&
                     thin[grid.Index(p.x + dx, p.y + dy)];
        return n;
    };
    std::vector<std::vector<GridPoint>> kept;
    for (auto& run : branches) {
        const bool ring = run.size() > 3 && run.front().x == run.back().x && run.front().y == run.back().y;
        if (ring) {
            const size_t half = run.size() / 2;
            kept.emplace_back(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(half) + 1);
            kept.emplace_back(run.begin() + static_cast<std::ptrdiff_t>(half), run.end());
            continue;
        }
        // A spur: a short branch with a loose end, shorter than the glyph is
        // thick where it starts, is a corner of the outline, not a stroke.
        const bool loose = degreeOf(run.front()) == 1 || degreeOf(run.back()) == 1;
        const bool joined = degreeOf(run.front()) > 2 || degreeOf(run.back()) > 2;
        double thick = 0;
        for (const GridPoint& p : run) thick = std::max(thick, grid.Depth(p.x, p.y));
        if (loose && joined && static_cast<double>(run.size()) < 1.5 * thick) continue;
        if (!loose && joined && run.size() < 3) continue;
        kept.push_back(run);
    }
    const int before = static_cast<int>(strokes.GetCount());
    for (const auto& run : kept) {
        if (run.size() < 2) {
            // A round dot thins to one cell.
            const double depth = grid.Depth(run[0].x, run[0].y) * kGridStep;
            const double x = grid.X(run[0].x), y = grid.Y(run[0].y);
            AddColumn(x, y - depth * 0.5, x, y + depth * 0.5, depth, strokes);
            continue;
        }
        std::vector<double> depths;
        for (const GridPoint& p : run) depths.push_back(grid.Depth(p.x, p.y));
        std::nth_element(depths.begin(), depths.begin() + static_cast<std::ptrdiff_t>(depths.size() / 2), depths.end());
        const double half = std::max(0.5, depths[depths.size() / 2] - 0.5) * kGridStep;
        std::vector<std::pair<double, double>> points;
        for (const GridPoint& p : run) points.emplace_back(grid.X(p.x), grid.Y(p.y));
        // Loose ends reach to the glyph's edge, short of the satin's half width.
        auto reach = [&](size_t end, size_t inner) {
            if (degreeOf(run[end]) != 1) return;
            const double dx = points[end].first - points[inner].first, dy = points[end].second - points[inner].second;
            const double len = std::hypot(dx, dy);
            if (len <= 0) return;
            const double by = std::max(0.0, grid.Depth(run[end].x, run[end].y) * kGridStep - 0.5 * kGridStep);
            points[end].first += dx / len * by;
            points[end].second += dy / len * by;
        };
        const size_t back = std::min<size_t>(3, points.size() - 1);
        reach(0, back);
        reach(points.size() - 1, points.size() - 1 - back);
        std::vector<char> keep(points.size(), 0);
        keep.front() = keep.back() = 1;
        Simplify(points, 0, points.size() - 1, 0.8 * kGridStep, keep);
        CCurve centre;
        centre.m_nodes.RemoveAll();
        for (size_t i = 0; i < points.size(); ++i)
            if (keep[i])
                centre.m_nodes.AddTail(CurveNode(static_cast<int>(std::lround(points[i].first)),
                                                 static_cast<int>(std::lround(points[i].second)), kNodeCorner, 0));
        if (centre.GetNodeCount() < 2) continue;
        centre.m_bClosed = FALSE;
        centre.m_header.type = CCurve::kTypeCode;
        centre.RecalcGeometry(TRUE);
        AddStroke(centre, half, strokes);
    }
    if (static_cast<int>(strokes.GetCount()) == before) AddDotStroke(grid, strokes);
}

std::string Sha256Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The first word of the golden file; empty when there is none.
std::string GoldenHash(const char* path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FACE OUTPUT_FOLDER [GOLDEN_FILE]\n", argv[0]);
        return 2;
    }
    const CString face(argv[1]);
    const std::filesystem::path output(argv[2]);
    if (FindInstalledFace(face) < 0) {
        std::fprintf(stderr, "make_satin_letters: the face \"%s\" is not installed\n", argv[1]);
        return 1;
    }
    // The library is written where the program writes a user's libraries:
    // a private data folder here, with no shipped library to start from.
    char scratch[] = "/tmp/stitchora-satin-letters-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    setenv("XDG_DATA_HOME", scratch, 1);
    SetShippedFontLibFolder(CString(scratch) + "/none");

    std::vector<char> work(kWorkBufferBytes);
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;

    ProposedValues dialog(face);
    SetSaveLetterDialog(&dialog);

    TextFontSpec font;
    font.face = face;
    font.size = kLetterHeightMM;
    int stored = 0;
    for (int code : LibraryCharacters()) {
        CWord cell(code, font, 0, 0, 0, 1);
        if (!cell.IsVisibleChar()) continue;
        CObList columns;
        AddCentreLineStrokes(cell.m_outlines, columns);
        cell.ToStitchMode(nullptr);
        DeleteAllObjects(cell.m_strokes);
        while (!columns.IsEmpty()) cell.m_strokes.AddTail(columns.RemoveHead());
        cell.SetModeValue(CWord::kLibraryMode);
        cell.SetLinkPointsFlag(1);
        cell.RecalcBounds(1);
        if (!cell.SaveToFontLibraryDlg()) {
            std::fprintf(stderr, "make_satin_letters: '%c' could not be stored\n", code);
            return 1;
        }
        ++stored;
    }
    SetSaveLetterDialog(nullptr);

    CString written;
    if (!UserFontLibPath(face, written)) return 1;
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    const std::filesystem::path target = output / (std::string(argv[1]) + ".CFL");
    std::filesystem::copy_file(written.c_str(), target, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove_all(scratch);
    if (ec) {
        std::fprintf(stderr, "make_satin_letters: cannot write %s\n", target.c_str());
        return 1;
    }
    const std::string hash = Sha256Of(target.string());
    std::printf("%s: %d letters, sha256 %s\n", target.c_str(), stored, hash.c_str());
    if (argc > 3) {
        const std::string golden = GoldenHash(argv[3]);
        if (golden != hash) {
            std::fprintf(stderr, "make_satin_letters: %s differs from the golden library (%s, expected %s)\n",
                         target.c_str(), hash.c_str(), golden.c_str());
            std::filesystem::remove(target, ec);
            return 1;
        }
    }
    return 0;
}
