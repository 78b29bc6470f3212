// The element walker shared by the quilting path writers (PLD, PEX, DAT,
// ZRT) and the outline collection shared by their readers.
//
// The walker turns compiled stitch records into path elements: straight
// runs of line points, three-point arcs and curve stretches (flattened into
// straight points). Each format supplies a sink that stores the elements in
// its own records; the walker itself writes nothing.
#pragma once
#include <functional>
#include <vector>

#include "foundation/enginepoint.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CObject;
class CFile;
struct OutputQuiltingPart;
struct StitchRecord;

// Node codes of path points (the node kinds of a curve).
enum PathPointCode : BYTE {
    kPathLine = 0,
    kPathSmooth = 1,
    kPathArcMiddle = 2,
    kPathControlA = 3,
    kPathControlB = 4,
};

// Points read from files lie within this distance of the origin (design
// units; about 2.7 km), so that extents, centring and offsets of what was
// read cannot overflow.
constexpr int kMaxPathCoordinate = 1 << 28;
inline bool InPathRange(long long x, long long y) {
    return x >= -kMaxPathCoordinate && x <= kMaxPathCoordinate && y >= -kMaxPathCoordinate && y <= kMaxPathCoordinate;
}

// Scratch memory of the curve flattener, allocated once per write.
constexpr int kPathScratchBytes = 1 << 20;

// What a format does with the walker's elements. The sink also keeps the
// first and last written points, which the closing segment and the moves
// between runs need.
class PathSink {
public:
    virtual ~PathSink() = default;
    // A straight element or the points of a flattened curve (n >= 2).
    virtual int WriteLines(const EnginePoint* pts, int n) = 0;
    // A three-point arc: start, middle, end.
    virtual int WriteArc(const EnginePoint* pts) = 0;
    // An element by the code of its second point; formats that treat arcs
    // differently replace it.
    virtual int WriteElement(const EnginePoint* pts, int n, void* scratch, int size);
    // A record passed over while looking for the first point of an element.
    virtual void OnLeadRecord(const StitchRecord& rec, bool isLast) { (void)rec, (void)isLast; }

    void ResetTrack() { m_bHasFirst = m_bWritten = false; }
    void TrackStart(int x, int y) {
        if (m_bHasFirst) return;
        m_first = {x, y};
        m_bHasFirst = true;
    }
    void TrackEnd(int x, int y) {
        m_last = {x, y};
        m_bWritten = true;
    }
    // Whether the path ended away from its start: both coordinates compared,
    // so a path that only moved in y is closed too.
    bool NeedsClosingSegment() const {
        return m_bHasFirst && m_bWritten && (m_first.x != m_last.x || m_first.y != m_last.y);
    }

    bool m_bHasFirst = false;
    bool m_bWritten = false;
    POINT m_first = {0, 0};
    POINT m_last = {0, 0};
};

// Writes one element by the code of its second point: 0 lines, 2 an arc,
// 1, 3, 4 a curve flattened into lines. 0 when nothing was written.
int WritePathElement(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize);
// Flattens the element's splines and Bézier curves (an arc stays as its
// three points) and writes the points as lines.
int FlattenInto(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize);
// Flattens every piece of the element, arcs included, and writes the points
// as lines: for a machine that takes nothing but stitch points.
int FlattenAllInto(PathSink& sink, const EnginePoint* pts, int n, void* scratch, int scratchSize);

// Walks records r[0..n-1] (one run) into elements; consecutive elements
// share their end points and jumps are crossed by straight elements.
void WritePathBody(PathSink& sink, const StitchRecord* recs, int n, void* scratch, int scratchSize);

// Cuts the records into runs: the first starts at record 0, later ones at a
// record flagged as a section start; a run ends at a record flagged as a
// section end. A run interrupted by a new start is dropped, or with
// keepInterrupted given as its start record alone. fn gets the first and last
// index of each run.
void ForEachPathRun(const StitchRecord* recs, int n, const std::function<void(int first, int last)>& fn,
                    bool keepInterrupted = false);

// Writes beside path and replaces it only when write answered 1 and the file
// was closed without error; 0 otherwise (the file at path left as it was),
// with the system's reason of a failed create, write or replace noted in the
// open SaveFailureNote.
int WriteThroughSafeSave(const char* path, const std::function<int(CFile&)>& write);

// The files of one save, each image complete in memory: written beside their
// targets first, and the targets replaced only when every one of them was
// written; 0 with the reason noted when any cannot be written or replaced.
struct FileImage {
    CString path;
    const BYTE* data;
    size_t size;
};
int ReplaceFilesTogether(const std::vector<FileImage>& files);

// Collects why a machine-file save failed, for the message of the save that
// opened it: the writers note the system's reason and show nothing. Scopes
// nest; a note goes to the innermost one (none open: it is dropped).
class SaveFailureNote {
public:
    SaveFailureNote();
    ~SaveFailureNote();
    SaveFailureNote(const SaveFailureNote&) = delete;
    SaveFailureNote& operator=(const SaveFailureNote&) = delete;
    static void Note(const CString& reason);
    const CString& Reason() const { return m_reason; }

private:
    CString m_reason;
    SaveFailureNote* m_outer;
};

// Index of the first plain record (a point of the path, not deleted) of
// recs[first..last], -1 when none.
int FirstPlainRecord(const StitchRecord* recs, int first, int last);

// Opens path for reading and hands the file to read; 0 when it cannot be
// opened or reading fails with a file error.
int ReadFromPath(const char* path, const std::function<int(CFile&)>& read);

// Moves every record so that the smallest x and y become 0; the extent before
// the move goes to rc.
void ShiftRecordsToOrigin(StitchRecord* recs, int n, RECT& rc);

// Bounding rectangle of the arc from a through m to b (the three points when
// they lie on one line).
RECT Arc3Bounds(const POINT& a, const POINT& m, const POINT& b);

// ---- reading -----------------------------------------------------------------

// Collects points read from a path file into outlines on the layer list.
class PathCollector {
public:
    explicit PathCollector(CObList& layers) : m_layers(layers) {}
    // Appends an element: continues the path when it starts where the path
    // ends, else starts a new outline.
    void AddElement(const std::vector<EnginePoint>& element, BYTE endCode = 0);
    // Turns the current path (2 points or more) into an open curve. A curve
    // in the background colour takes visible (when given), else the inverted
    // background.
    void Flush(BYTE endCode = 0, COLORREF visible = kInvertBackground);
    static constexpr COLORREF kInvertBackground = 0xFFFFFFFF;
    bool PathEmpty() const { return m_path.empty(); }

    std::vector<EnginePoint> m_path;

private:
    CObList& m_layers;
};

// Puts an object on the layer named "第<n>层", created at the end of the list
// when missing; an outline in the background colour is inverted so that it
// stays visible.
void AddToPathLayer(CObList& layers, int layerNumber, CObject* obj);

// The layers a reader builds: handed to the caller's list (centred) only when
// the whole read ended; deleted otherwise, so that a failed read leaves the
// caller's list as it was.
struct PathReadList {
    PathReadList() = default;
    PathReadList(const PathReadList&) = delete;
    PathReadList& operator=(const PathReadList&) = delete;
    ~PathReadList();
    void HandTo(CObList& target, RECT& extent);
    CObList layers;
};

// Moves every layer so that the union of their rectangles is centred on the
// origin; extent is that union after the move.
void CentreLayers(CObList& layers, RECT& extent);

// A single needle: one row with the letter L, the other rows empty.
void SetSingleNeedleRows(OutputQuiltingPart& q);
