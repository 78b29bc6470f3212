// CTape: an object that holds needle points themselves, as read from machine
// files or cut out of other stitch objects; it has no generator. Its reading
// of machine files, splitting, recognition and needle layers live in
// stitchobjects/tape/.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchcontainer.h"

class CFile;
struct AffineMatrix;
struct DesignInfo;
struct DocOpRequest;
struct OutputParams;
struct DrawContext;
struct DstSequinState;
struct PickRequest;
struct TapeReadReport;
struct TapeRecord;

class CTape : public CObject {
    DECLARE_SERIAL(CTape)
public:
    static constexpr int kTypeCode = 600;
    static constexpr int kStoredVersion = 0;

    CTape();
    // A default tape holding the block; bounds nonzero also bounds it (rect,
    // centre and handle).
    CTape(CNeedleStitch* block, BOOL bounds);
    ~CTape() override;
    CTape(const CTape&) = delete;
    CTape& operator=(const CTape&) = delete;

    // Version word, header, link-line and compensation records, stitches and
    // the flag byte. A version other than 0 fails the load.
    void Serialize(CArchive& ar) override;

    // Same header, link-line and compensation records, a copy of the
    // stitches and the sequin convention.
    CTape* Clone() const;
    void CopyFrom(const CTape* source);
    void CopyCompensation(const CTape* source);
    // Bounds from the stitches into the header, the centre from them, and
    // with withHandle the handle point at the integer centre; the bounds.
    RECT UpdateBounds(int withHandle);
    // The stitches' bounds as they stand (set by a reader that kept them)
    // into the header, with the centre and handle as UpdateBounds sets them.
    RECT TakeStitchBounds(int withHandle);
    // Nonzero empties the bounds; 0 recomputes them with the handle.
    int SetVisibleState(int flag);
    void SetSelected(int selected) { m_bSelected = selected ? 1 : 0; }
    // First and last stitch or jump; 0 when there is none.
    int GetEndPoints(POINT* first, POINT* last) const;
    // Counts the tape in its pair (not as a stitch object) and lets the
    // stitches widen the extent; 1.
    int AddToStatistics(DesignInfo& info) const;
    // Points and blocks in reverse order, colour changes kept between the
    // colours; 1.
    int ReverseStitches();

    // A pure translation moves by whole units; any other matrix transforms
    // the points and bounds afresh. The handle becomes (x, y) with
    // useGivenHandle, else it is carried by the matrix.
    void Transform(const AffineMatrix& m, int x, int y, int useGivenHandle);
    void Offset(double dx, double dy);

    // Drawing: the stitches, or only the drawing state when the tape lies
    // outside the paint area.
    void Draw(DrawContext& context);

    // Selection by mode (0 set, 1 keep, 2 toggle, -1 only test); the flag
    // after the update, the bounds in rectOut while selected.
    int UpdateSelection(int hit, RECT* rectOut, int mode);
    int HitTestPoint(int x, int y, RECT* rectOut, int mode, PickRequest* request);
    // Whether the point lies inside the area its needle points enclose.
    int PtInside(int x, int y) const;
    int HitTestBounds(int x, int y, RECT* rectOut, int mode);
    int HitTestRect(const RECT& area, RECT* rectOut, int mode, PickRequest* request);
    // Selected by mode when the outline of its needle points lies in the
    // lasso (lasso data: the crossing switch first).
    int SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode);

    // The find, replace and batch-modify requests; the tape (or what replaces
    // it) when it handled the request, else null.
    CObject* ApplyDocOp(DocOpRequest& request, int testOnly);

    // ---- machine files (stitchobjects/tape/tapeimport.cpp) ----
    // Each reads a buffer into this empty tape: raw 0 skips the file's
    // header; x, y and colour give the entry position and colour and
    // receive the last ones. 1 when the tape holds a block afterwards.
    // report, when given, tells where and why the reading stopped.
    int ImportTapeDST(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeDSB(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeDSZ(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeEXP(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeREC(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeARC(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeE80(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    int ImportTapeE00(const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                      TapeReadReport* report = nullptr);
    // The reader of a format code (2200 to 2210); 0 for other codes.
    int ImportTape(int format, const BYTE* buffer, int length, int* x, int* y, int* colour, int raw,
                   TapeReadReport* report = nullptr);
    // Schiffli (2100 to 2112) and NC (2000) files read from a path.
    int ImportSchiffliFile(const char* path, int format, int* x, int* y, int* colour, OutputParams* params);
    // The same from a file already open (a file on a machine floppy).
    int ImportSchiffliFile(CFile& file, int format, int* x, int* y, int* colour, OutputParams* params);
    int ImportPathFile(const char* path, int format, int* x, int* y, int* colour);

    // Clean-up after every reader: empty stitches and jumps before the first
    // needle point go, a start point at (x0, y0) comes before it, empty
    // stitches inside become stitches; stops and pauses at the end go.
    // A reader passes how many empty stitches it made (negative: not known)
    // so that the walk that looks for them ends at the last one.
    void TrimLeadingCodes(int x0, int y0, int emptyStitches = -1);
    void TrimTrailingCodes();
    // The AB sequins of a DST design in the open block.
    static void MarkAbSequins(CNeedleStitch& block);

    // ---- splitting and recognition (stitchobjects/tape/tapesplit.cpp) ----
    // Empties the tape into new tapes appended to out, one per block and
    // one more at every run of n jumps; 0 when it holds no block.
    int SplitTapeAtTrims(CObList& out, int n);
    // The object that replaces the tape (one recognised object or a group
    // of them), or null.
    CObject* Recognize();
    // The name the machine paths use for the same.
    CObject* RecognizeStitches() { return Recognize(); }

    DrawObjectHeader m_header;
    LinkLineParams m_link;
    CompensationParams m_compensation;
    int m_bEditing = 0;
    int m_bSelected = 0;
    CStitch m_stitch;
    BYTE m_byTapeFlag = 0;  // stored and written back unchanged
    CObList m_recognised;   // owned sub-objects; never stored
    int m_nSequinCodeMode = 0;  // the DST sequin convention of an import
    int m_bSequinSeen = 0;      // an import is inside a sequin run
    CObList m_history;          // CUndoRecord steps (owned)
};

// How a machine-file reading ended.
enum TapeStop : int {
    kTapeStopEndOfData = 0,  // every record was read
    kTapeStopEndCommand,     // the format's end command
    kTapeStopCutOff,         // a record was cut off by the end of the data
    kTapeStopInvalid,        // bytes that are no record of the format
    kTapeStopTooShort,       // no room for the header
};

struct TapeReadReport {
    TapeStop stop = kTapeStopEndOfData;
    int offset = 0;    // where the reading stopped
    int records = 0;   // records read
    int endMark = 0;   // an end-mark record was read
    // The reader set the stitches' bounds to what a walk over the points
    // would find (it kept them while reading), so the walk can be left out.
    int boundsKnown = 0;
};
