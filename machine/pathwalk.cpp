/*
 * Turns stitch records into path elements for the format sinks, gathers points read back into
 * outline curves on layers, and wraps the opening and replacing of files. On writing,
 * ForEachPathRun gives index ranges, and WritePathBody builds the elements of one range and passes
 * them to the sink's virtual WriteElement, which by default picks WriteLines, WriteArc or
 * flattening. On reading, PathCollector joins touching elements and needs a Flush after the last
 * one, because AddElement flushes only at a gap. PathReadList owns its layers until HandTo centres
 * them and gives them away. Save errors derived from CException end here as a 0 and a note in the
 * thread's innermost SaveFailureNote.
 */
#include "machine/pathwalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/polyline_engine.h"
#include "machine/outputparams.h"
#include "objects/curves/arc3.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

// Record kinds count down from 254 while the path codes count up from 0, so the two must not be
// mixed; ElementCode is the translation.
constexpr BYTE kKindNeedle = 0;
constexpr BYTE kKindLineNode = 254;
constexpr BYTE kKindSmoothNode = 253;
constexpr BYTE kKindArcNode = 252;
constexpr BYTE kKindControlA = 251;
constexpr BYTE kKindControlB = 250;
constexpr UINT kLayerNameId = 3568;
constexpr size_t kBoundsBytesPerPoint = 64;

bool IsLinePoint(const StitchRecord& r) { return r.kind == kKindNeedle || r.kind == kKindLineNode; }

// The node code a record opens an element with; -1 for records passed over.
int ElementCode(const StitchRecord& r) {
    switch (r.kind) {
    // Needle points and line nodes share one code, so a straight element may mix both kinds.
    case kKindNeedle:
    case kKindLineNode: return kPathLine;
    case kKindSmoothNode: return kPathSmooth;
    case kKindArcNode: return kPathArcMiddle;
    case kKindControlA: return kPathControlA;
    case kKindControlB: return kPathControlB;
    default: return -1;
    }
}

EnginePoint PointOf(const StitchRecord& r, BYTE code) { return EnginePoint(r.x, r.y, code, 0); }

// Index of the first record from i on with the given kind test, or n.
template <typename Test>
int FindFrom(const StitchRecord* recs, int n, int i, Test test) {
    while (i < n && !test(recs[i])) ++i;
    return i;
}

// Completes an element whose second point (index j, code) is in place;
// answers the index of its last record, or -1 when the records end first.
int CompleteElement(const StitchRecord* recs, int n, int j, int code, std::vector<EnginePoint>& elem) {
    // The end record found here becomes the first point of the next element, so every successful
    // case stops on a needle or line node.
    switch (code) {
    case kPathLine: {
        // Takes all directly following line points and cannot fail: with none, k - 1 is j itself
        // and the element keeps its two points.
        int k = j + 1;
        for (; k < n && IsLinePoint(recs[k]); ++k) elem.push_back(PointOf(recs[k], kPathLine));
        return k - 1;
    }
    case kPathSmooth:
    case kPathControlA: {
        const BYTE inner = code == kPathSmooth ? kKindSmoothNode : kKindControlA;
        // A smooth stretch ends with a smooth code although its last record is a line point; a
        // control A stretch ends with a line code. Kinds 0, 253, 253, 0 give codes 0, 1, 1, 1,
        // while 0, 251, 251, 0 give 0, 3, 3, 0.
        const BYTE endCode = code == kPathSmooth ? kPathSmooth : kPathLine;
        for (int k = j + 1; k < n; ++k) {
            if (recs[k].kind == inner) {
                elem.push_back(PointOf(recs[k], static_cast<BYTE>(code)));
            } else if (IsLinePoint(recs[k])) {
                elem.push_back(PointOf(recs[k], endCode));
                return k;
            }
        }
        return -1;
    }
    case kPathArcMiddle: {
        // Whatever lies between the middle and the next line point is passed over, so the arc has
        // exactly three points.
        const int k = FindFrom(recs, n, j + 1, IsLinePoint);
        if (k >= n) return -1;
        elem.push_back(PointOf(recs[k], kPathLine));
        return k;
    }
    case kPathControlB: {
        // Needs a second control B and then a line point, four points in all; line points before
        // the second control are skipped.
        const int k = FindFrom(recs, n, j + 1, [](const StitchRecord& r) { return r.kind == kKindControlB; });
        if (k >= n) return -1;
        elem.push_back(PointOf(recs[k], kPathControlB));
        const int e = FindFrom(recs, n, k + 1, IsLinePoint);
        if (e >= n) return -1;
        elem.push_back(PointOf(recs[e], kPathLine));
        return e;
    }
    default: return -1;
    }
}

void ExtendRect(RECT& r, LONG x, LONG y) {
    r.left = std::min(r.left, x);
    r.top = std::min(r.top, y);
    r.right = std::max(r.right, x);
    r.bottom = std::max(r.bottom, y);
}

}  // namespace

int WritePathElement(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize) {
    if (n < 2) return 0;
    switch (pts[1].code) {
    case kPathLine: return sink.WriteLines(pts, n);
    // An arc cut off after its middle has only two points and is not written, since WriteArc reads
    // three.
    case kPathArcMiddle: return n >= 3 ? sink.WriteArc(pts) : 0;
    case kPathSmooth:
    case kPathControlA:
    case kPathControlB: return FlattenInto(sink, pts, n, scratch, scratchSize);
    default: return 0;
    }
}

int PathSink::WriteElement(const EnginePoint* pts, int n, void* scratch, int size) {
    return WritePathElement(*this, pts, n, scratch, size);
}

int FlattenInto(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize) {
    CPolylineEngine engine;
    int count = 0;
    EnginePoint* flat = engine.ExpandCurvesEx(pts, n, scratch, scratchSize, 0, count);
    if (!flat || count <= 1) return 0;
    // Curve codes are cleared before the sink sees the points, so an arc that the engine left as
    // three points goes out as two straight pieces.
    for (int i = 0; i < count; ++i) flat[i].code = kPathLine;
    return sink.WriteLines(flat, count);
}

int FlattenAllInto(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize) {
    CPolylineEngine engine;
    engine.m_dTolerance = 1.0;
    int count = 0;
    const GridPoint* flat = engine.ExpandCurves(pts, n, scratch, scratchSize, 0, count);
    if (!flat || count <= 1) return 0;
    std::vector<EnginePoint> line;
    line.reserve(static_cast<size_t>(count));
    // These grid points are copied into engine points with a line code because WriteLines takes
    // nothing else.
    for (int i = 0; i < count; ++i) line.emplace_back(flat[i].x, flat[i].y, kPathLine, 0);
    return sink.WriteLines(line.data(), count);
}

void WritePathBody(PathSink& sink, const StitchRecord* recs, int n, void* scratch, int scratchSize) {
    if (n < 2) return;
    std::vector<EnginePoint> elem;
    int i = 0;
    for (;;) {
        // Runs only ahead of the first element: later rounds start at the end record of the
        // previous element, which is a line point.
        while (i < n && !IsLinePoint(recs[i])) {
            sink.OnLeadRecord(recs[i], i == n - 1);
            ++i;
        }
        // A line point that is the last record has no partner and gives no element.
        if (i >= n - 1) return;
        elem.clear();
        elem.push_back(PointOf(recs[i], kPathLine));
        const int j = FindFrom(recs, n, i + 1, [](const StitchRecord& r) { return ElementCode(r) >= 0; });
        if (j >= n) return;
        const int code = ElementCode(recs[j]);
        elem.push_back(PointOf(recs[j], static_cast<BYTE>(code)));
        // The second point is the last record, so there is nothing to complete and the element
        // goes out with two points.
        if (j == n - 1) {
            sink.WriteElement(elem.data(), static_cast<int>(elem.size()), scratch, scratchSize);
            return;
        }
        const int last = CompleteElement(recs, n, j, code, elem);
        // An unfinished curve or arc is dropped; elements already given to the sink stay written.
        if (last < 0) return;
        sink.WriteElement(elem.data(), static_cast<int>(elem.size()), scratch, scratchSize);
        if (last >= n - 1) return;
        // Steps back onto the shared end point. Kinds 0, 0, 252, 0 give a line from records 0 and
        // 1, then an arc from records 1, 2 and 3.
        i = last;
    }
}

void ForEachPathRun(const StitchRecord* recs, int n, const std::function<void(int, int)>& fn, bool keepInterrupted) {
    int start = 0;
    while (start < n - 1) {
        int end = -1;
        int next = -1;
        // Two remaining records form a run whatever their flags say.
        if (start == n - 2) {
            end = n - 1;
        } else {
            for (int k = start + 1; k < n; ++k) {
                // The end flag is tested first, so a record carrying both flags closes the run.
                // With ends at 2 and 5 and a start at 3, six records give the runs 0 to 2 and 3 to
                // 5.
                if (recs[k].flags & StitchRecord::kSectionEnd) {
                    end = k;
                    break;
                }
                if (recs[k].flags & StitchRecord::kSectionStart) {
                    next = k;
                    if (keepInterrupted) fn(start, start);
                    break;
                }
            }
            // Neither flag follows, so the remaining records are not reported as a run.
            if (end < 0 && next < 0) return;
        }
        if (end >= 0) {
            fn(start, end);
            next = FindFrom(recs, n, end + 1, [](const StitchRecord& r) {
                return (r.flags & StitchRecord::kSectionStart) != 0;
            });
            if (next >= n) return;
        }
        start = next;
    }
}

void ShiftRecordsToOrigin(StitchRecord* recs, int n, RECT& rc) {
    rc = {0, 0, 0, 0};
    if (n <= 0) return;
    // Starts from the first record rather than from zero, otherwise the origin would count as part
    // of the extent. For x values 30 and 50, rc keeps 30 to 50 and the records become 0 and 20.
    rc = {recs[0].x, recs[0].y, recs[0].x, recs[0].y};
    for (int i = 1; i < n; ++i) ExtendRect(rc, recs[i].x, recs[i].y);
    for (int i = 0; i < n; ++i) {
        recs[i].x = static_cast<int>(recs[i].x - rc.left);
        recs[i].y = static_cast<int>(recs[i].y - rc.top);
    }
}

RECT Arc3Bounds(const POINT& a, const POINT& m, const POINT& b) {
    // The arc object measures itself exactly as the design shows it.
    CArc3 arc;
    arc.ResetArcParams();
    arc.m_nodes.AddTail(CurveNode(a.x, a.y, kNodeCorner, 0));
    arc.m_nodes.AddTail(CurveNode(m.x, m.y, kNodeArcMiddle, 0));
    arc.m_nodes.AddTail(CurveNode(b.x, b.y, kNodeCorner, 0));
    // The bounds are read only after the rebuild, which needs all three nodes in the order start,
    // middle, end.
    arc.RebuildNodes();
    return arc.m_header.bounds;
}

// ---- reading -----------------------------------------------------------------

void PathCollector::AddElement(const std::vector<EnginePoint>& element, BYTE endCode) {
    if (element.empty()) return;
    if (m_path.empty()) {
        m_path = element;
        return;
    }
    const EnginePoint& tail = m_path.back();
    if (tail.x == element[0].x && tail.y == element[0].y) {
        // The shared point is kept once, with the code it has in the path. A path 0,0 to 10,0
        // followed by an element 10,0 to 10,5 becomes three points; endCode is not used in this
        // case.
        m_path.insert(m_path.end(), element.begin() + 1, element.end());
        return;
    }
    Flush(endCode);
    m_path = element;
}

void PathCollector::Flush(BYTE endCode, COLORREF visible) {
    if (m_path.size() >= 2) {
        auto* curve = new CCurve;
        // Must come before AddToPathLayer, which inverts an outline still in the background
        // colour.
        if (visible != kInvertBackground && curve->m_style.colour == m_sysBackColor) curve->m_style.colour = visible;
        for (const EnginePoint& p : m_path) curve->m_nodes.AddTail(CurveNode(p.x, p.y, p.code, 0));
        curve->ClearEndNodeKinds(nullptr);
        curve->m_nEndCode = endCode;
        // Own scratch for the bounds: a reader does not rely on the shared
        // work buffer, and a long path needs room for every point.
        const size_t room = std::max<size_t>(kPathScratchBytes, m_path.size() * kBoundsBytesPerPoint);
        // The size is passed on as an int, so a larger buffer is not requested; the curve still
        // goes onto its layer.
        if (room <= INT_MAX) {
            std::unique_ptr<BYTE[]> scratch(new BYTE[room]);
            curve->RecalcGeometry(TRUE, scratch.get(), static_cast<int>(room));
        }
        AddToPathLayer(m_layers, 0, curve);
    }
    // Also discards a single leftover point, so the next element starts a fresh outline.
    m_path.clear();
}

void AddToPathLayer(CObList& layers, int layerNumber, CObject* obj) {
    if (ObjectStyle* style = GetObjectRoleField(obj); style && style->colour == m_sysBackColor)
        style->colour = InvertColor(m_sysBackColor);
    CString name;
    name.Format("%d", layerNumber);
    // The number is replaced by the resource text built around it, and layers are found by that
    // finished name.
    FormatResString1(name, kLayerNameId);
    for (POSITION pos = layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(layers.GetNext(pos));
        if (layer->m_strName == name) {
            layer->AddObject(obj);
            return;
        }
    }
    auto* layer = new CLayer(name);
    layer->AddObject(obj);
    layers.AddTail(layer);
}

void CentreLayers(CObList& layers, RECT& extent) {
    RECT all = {0, 0, 0, 0};
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        UnionBoundsRect(all, static_cast<CLayer*>(layers.GetNext(pos))->m_header.bounds);
    // The sum is formed in 64 bits because two large coordinates could overflow an int. Bounds
    // from 100 to 300 give dx = -200 and end up from -100 to 100.
    const int dx = -static_cast<int>((static_cast<long long>(all.left) + all.right) / 2);
    const int dy = -static_cast<int>((static_cast<long long>(all.top) + all.bottom) / 2);
    extent = {0, 0, 0, 0};
    for (POSITION pos = layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(layers.GetNext(pos));
        layer->Offset(dx, dy);
        UnionBoundsRect(extent, layer->m_header.bounds);
    }
}

PathReadList::~PathReadList() {
    while (!layers.IsEmpty()) delete layers.RemoveHead();
}

void PathReadList::HandTo(CObList& target, RECT& extent) {
    CentreLayers(layers, extent);
    // Only the pointers are appended, so the own list must be emptied without deleting, or the
    // destructor would delete layers the target now holds.
    target.AddTail(layers);
    layers.RemoveAll();
}

void SetSingleNeedleRows(OutputQuiltingPart& q) {
    constexpr int kPathRows = 3;
    q.nRowNum = 1, q.MaxNeedlePairNum = 1, q.nDisplayRowPeriodNum = 1;
    for (int r = 0; r < kPathRows; ++r) {
        // Fills the letters of all three rows with 0xFF before the single L is set, so nothing of
        // an earlier needle setup remains.
        std::memset(q.NeedlePeriod[r].NeedlePeriodID, 0xFF, sizeof q.NeedlePeriod[r].NeedlePeriodID);
        q.NeedlePeriod[r].NeedlePeriodNum = 0;
    }
    q.NeedlePeriod[0].NeedlePeriodID[0] = 'L';
    q.NeedlePeriod[0].NeedlePeriodNum = 1;
}

namespace {

// One pointer per thread, so saves running on different threads do not mix their reasons.
thread_local SaveFailureNote* t_saveFailureNote = nullptr;

}  // namespace

// Each scope remembers the one it covers and restores it when destroyed, so scopes must end in
// reverse order of their creation, as local variables do.
SaveFailureNote::SaveFailureNote() : m_outer(t_saveFailureNote) { t_saveFailureNote = this; }

SaveFailureNote::~SaveFailureNote() { t_saveFailureNote = m_outer; }

void SaveFailureNote::Note(const CString& reason) {
    // The first reason stays; later notes, often consequences of it, do not overwrite it.
    if (t_saveFailureNote && t_saveFailureNote->m_reason.IsEmpty()) t_saveFailureNote->m_reason = reason;
}

int WriteThroughSafeSave(const char* path, const std::function<int(CFile&)>& write) {
    if (!path || !*path) return 0;
    CSafeSaveFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) {
        SaveFailureNote::Note(error.GetErrorMessage());
        return 0;
    }
    try {
        // A 0 from the callback drops the new file without a note; a reason is noted here only for
        // a failed open or an exception.
        if (!write(file)) {
            file.Abort();
            return 0;
        }
        // Closed inside the try block because the closing step can also fail, and success may be
        // reported only after it.
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        SaveFailureNote::Note(e.GetErrorMessage());
        return 0;
    }
    return 1;
}

int ReplaceFilesTogether(const std::vector<FileImage>& files) {
    // Every file is written complete and on disk beside its target before
    // the first is renamed; until then a failure leaves every target as it
    // was, and the temporaries go with their CSafeSaveFile.
    std::vector<std::unique_ptr<CSafeSaveFile>> temps;
    try {
        for (const FileImage& f : files) {
            // A folder or other non-file in a target's place is refused by
            // Open: nothing is touched then.
            auto file = std::make_unique<CSafeSaveFile>();
            CFileException error;
            if (!file->Open(f.path, CFile::modeCreate | CFile::modeWrite, &error)) {
                SaveFailureNote::Note(error.GetErrorMessage());
                return 0;
            }
            for (size_t done = 0; done < f.size;) {
                // Write takes a 32-bit count, so large images go in pieces of at most 1 GiB: 2.5
                // GiB takes three writes. An empty image skips the loop but still yields a file.
                const UINT n = static_cast<UINT>(std::min<size_t>(f.size - done, 1u << 30));
                file->Write(f.data + done, n);
                done += n;
            }
            file->Finish();
            // Keeps the finished temporary alive until the commit loop, since it goes away with
            // its object.
            temps.push_back(std::move(file));
        }
        for (const auto& file : temps) file->Commit();
    } catch (const CException& e) {
        SaveFailureNote::Note(e.GetErrorMessage());
        return 0;
    }
    return 1;
}

int FirstPlainRecord(const StitchRecord* recs, int first, int last) {
    // The range includes last; a range with last below first answers -1.
    for (int i = first; i <= last; ++i)
        if (StitchRecord::IsPlain(recs[i])) return i;
    return -1;
}

int ReadFromPath(const char* path, const std::function<int(CFile&)>& read) {
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    try {
        // The callback's answer is passed through unchanged, so a 0 may come from the reader
        // itself as well as from a file error.
        return read(file);
    } catch (const CException&) {
        return 0;
    }
}
